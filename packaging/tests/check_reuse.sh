#!/bin/sh
# The source tree as the REUSE convention wants it: every file has its
# copyright and licence, and every licence named has its text in LICENSES/.
# The statement is packaging/copyright, read through .reuse/dep5, so the
# package and the tree cannot say different things. Skipped (77) where reuse
# is not installed, or outside a git checkout, where reuse cannot tell the
# build's own files from the sources.
#   check_reuse.sh SOURCE_DIR
set -eu
src=$1
if ! command -v reuse >/dev/null 2>&1; then
    echo "reuse is not installed: skipped"
    exit 77
fi
if ! git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    echo "$src is not a git checkout: skipped"
    exit 77
fi
if [ "$(readlink -f "$src/.reuse/dep5")" != "$(readlink -f "$src/packaging/copyright")" ]; then
    echo "FAIL: .reuse/dep5 is not a link to packaging/copyright" >&2
    exit 1
fi
reuse --root "$src" lint
