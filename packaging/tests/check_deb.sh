#!/bin/sh
# Makes the Debian package from the build and checks it: the dependencies
# computed from the program plus the soundfont and fonts, the layout of the
# game, and lintian with no error and no warning (its info tags are shown).
# Skipped (77) where lintian or dpkg-shlibdeps are not installed.
#   check_deb.sh CPACK_CONFIG
set -eu
config=$1
for tool in lintian dpkg-shlibdeps cpack; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipped"
        exit 77
    fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack -G DEB --config "$config" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/kordevan_*.deb)

depends=$(dpkg-deb --field "$deb" Depends)
echo "Depends: $depends"
for package in timgm6mb-soundfont fonts-dejavu-core fonts-liberation libqt6widgets6 libsdl2-2.0-0 libfluidsynth3; do
    case ", $depends," in
        *", $package "* | *", $package,"*) ;;
        *) fail "no dependency on $package" ;;
    esac
done

dpkg-deb --contents "$deb" | awk '{ print $6 }' >"$work/contents"
for path in ./usr/games/kordevan ./usr/lib/games/kordevan/kordevan ./usr/lib/games/kordevan/system \
        ./usr/share/games/kordevan/system/wav/rh25.wav ./usr/share/applications/org.example.kordevan.desktop \
        ./usr/share/metainfo/org.example.kordevan.metainfo.xml ./usr/share/man/man6/kordevan.6.gz \
        ./usr/share/icons/hicolor/48x48/apps/kordevan.png ./usr/share/doc/kordevan/copyright; do
    grep -qx -e "$path" -e "$path/" "$work/contents" || fail "$path is not in the package"
done
if grep -q kordevan-drive "$work/contents"; then
    fail "the driver is in the package"
fi

status=0
lintian --fail-on error,warning --display-info "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings"
echo "package $(basename "$deb"): dependencies, layout and lintian as expected"
