#!/bin/sh
# The desktop entry and the AppStream metadata as desktops and software
# centres read them: any error, warning or hint fails. Skipped (77) where the
# validators are not installed.
#   check_metadata.sh DESKTOP_FILE METAINFO_FILE
desktop=$1
metainfo=$2
for tool in desktop-file-validate appstreamcli; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done

status=0
# desktop-file-validate exits 0 on warnings and hints: any output fails.
report=$(desktop-file-validate "$desktop" 2>&1) || status=1
if [ -n "$report" ]; then
    echo "$report"
    status=1
fi
# --strict: infos fail too; --no-net: the screenshots are not fetched.
appstreamcli validate --strict --no-net --explain "$metainfo" || status=1
[ "$status" -eq 0 ] && echo "desktop entry and metadata: valid"
exit "$status"
