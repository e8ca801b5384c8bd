#!/bin/sh
# Installs the build into a fresh prefix whose name has a space, moves the
# whole tree elsewhere, and checks that it still is a working game:
#  - every data file of the run folder is seen, unchanged, beside the
#    installed program, through relative links into the data folder;
#  - the launcher, the desktop entry and the metadata name no absolute path;
#    the metadata's launchable is the installed desktop entry (appstreamcli
#    validate-tree), whose icon is there in every size, of that size;
#  - started through the launcher on the PATH (a link to it) from another
#    folder, the real game runs in its own folder and shows its title screen
#    (this part needs Xvfb and xdotool, and is skipped without them).
#   check_install_tree.sh BUILD_DIR RUN_DIR GAMESBINDIR PROGRAMDIR GAMEDATADIR
set -eu
build=$1
run=$2
bindir=$3
progdir=$4
datadir=$5

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
    for pid in $game_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cmake --install "$build" --prefix "$work/first prefix" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
mv "$work/first prefix" "$work/moved tree"
prefix="$work/moved tree"
launcher="$prefix/$bindir/kordevan"
program_dir="$prefix/$progdir"

[ -x "$launcher" ] || fail "no launcher at $bindir/kordevan"
[ -x "$program_dir/kordevan" ] || fail "no program at $progdir/kordevan"

for folder in system menu instr; do
    [ -L "$program_dir/$folder" ] || fail "$progdir/$folder is not a link"
    case $(readlink "$program_dir/$folder") in
        /*) fail "$progdir/$folder is an absolute link" ;;
    esac
    [ -d "$prefix/$datadir/$folder" ] || fail "no $datadir/$folder"
done

count=0
# Every file of the run folder's data folders: a new kind of file that the
# install rules do not know yet fails here.
for file in $(cd "$run" && find system menu instr -type f | sort); do
    cmp -s "$run/$file" "$program_dir/$file" || fail "$file is not seen beside the installed program"
    count=$((count + 1))
done
# The cue of the title screen, the tune the battle screen opens at start and
# the manual: without them the run folder itself would be incomplete.
for file in system/wav/rh25.wav system/dumka.mid instr/index.html menu/start/ok1.bmp; do
    [ -f "$program_dir/$file" ] || fail "$file missing"
done

for file in "$launcher" "$prefix"/share/applications/*.desktop "$prefix"/share/metainfo/*.xml; do
    if grep -qF -e "$work" -e "$build" "$file"; then
        fail "$file names an absolute path of the build or the install"
    fi
done
echo "layout: $count data files beside the program, relative links, launcher and metadata relocatable"
# The desktop entry and the metadata as installed, together.
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --strict --no-net "$prefix" || fail "appstreamcli validate-tree"
fi
icon=$(sed -n 's/^Icon=//p' "$prefix"/share/applications/*.desktop)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon.svg"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    # A PNG's width and height: big-endian words at bytes 16 and 20.
    set -- $(od -An -tu1 -j16 -N8 "$png")
    [ $(($1 * 16777216 + $2 * 65536 + $3 * 256 + $4))x$(($5 * 16777216 + $6 * 65536 + $7 * 256 + $8)) = "${size}x${size}" ] ||
        fail "the ${size}x${size} icon has another size"
done

if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "Xvfb or xdotool is not installed: the start of the installed game is skipped"
    exit 77
fi

# A private X server on a free display.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log"; fail "Xvfb did not start"; }
    sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb gave no display"
DISPLAY=":$(cat "$work/display")"
export DISPLAY

mkdir -p "$work/bin" "$work/elsewhere" "$work/xdg"
chmod 700 "$work/xdg"
ln -s "$launcher" "$work/bin/kordevan"
(
    cd "$work/elsewhere"
    PATH="$work/bin:$PATH" XDG_RUNTIME_DIR="$work/xdg" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy \
        exec kordevan
) >"$work/game.log" 2>&1 &
game_pid=$!

# The title screen's caption is "KORDEVAN" in capitals; an error at start
# shows a message box captioned "Kordevan" instead (xdotool matches names
# without regard to case, so the name is compared here).
title="" title_name=""
for _ in $(seq 600); do
    for window in $(xdotool search --onlyvisible --name '^kordevan' 2>/dev/null); do
        name=$(xdotool getwindowname "$window" 2>/dev/null) || continue
        case $name in
            KORDEVAN*) title=$window title_name=$name ;;
            *) fail "the installed game shows a message instead of its title screen: $name" ;;
        esac
    done
    [ -n "$title" ] && break
    kill -0 "$game_pid" 2>/dev/null || { cat "$work/game.log"; fail "the game ended at start"; }
    sleep 0.1
done
[ -n "$title" ] || { cat "$work/game.log"; fail "no title screen from the installed game"; }
# The task bar shows the screen's caption as it is, two spaces and all.
[ "$title_name" = "KORDEVAN  " ] || fail "the title screen's window is called '$title_name', not 'KORDEVAN  '"
kill -0 "$game_pid" 2>/dev/null || fail "the game ended"
[ "$(readlink "/proc/$game_pid/cwd")" = "$(readlink -f "$program_dir")" ] ||
    fail "the game runs in $(readlink "/proc/$game_pid/cwd"), not in its folder"
[ "$(readlink "/proc/$game_pid/exe")" = "$(readlink -f "$program_dir/kordevan")" ] ||
    fail "the process is $(readlink "/proc/$game_pid/exe"), not the installed program"
echo "installed game: title screen 'KORDEVAN  ' shown, started from another folder, running in its own folder"
