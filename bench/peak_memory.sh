#!/usr/bin/env bash
# Peak memory of the game at the battle screen with the music playing
# (target: under 45 MB). Starts the real game from its folder under a private
# Xvfb of 1024x768 (so the display change to 1024x768 succeeds without
# changing anything) with SDL's silent audio driver, and plays it with
# xdotool: START on the title screen, 1024x768 and OK in the resolution
# dialog, then Gra -> Nowa on the battle screen, which sets out the armies and
# starts the music. After a few seconds of music it reads VmHWM (peak
# resident) and VmRSS from /proc, saves a screenshot and ends the game with
# SIGTERM. --floor then runs bench/memory_floor_probe on the same display for
# as long: a plain window of the battle screen's size playing the battle's
# tune through the game's own sound output, with nothing else of the game.
# What the game holds above that is what its screens and pictures cost.
#
#   bench/peak_memory.sh [-b BUILD_DIR] [-d DISPLAY] [-w SECONDS] [-s SHOT.png] [--floor]
#
# BUILD_DIR defaults to build/default and needs run/kordevan with its assets
# (and bench/memory_floor_probe for --floor).
# Needs Xvfb, xdotool and ImageMagick's import (for the screenshot).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/default"
display=:98
music_seconds=5
shot=""
floor=0
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=$2; shift 2 ;;
        -d) display=$2; shift 2 ;;
        -w) music_seconds=$2; shift 2 ;;
        -s) shot=$2; shift 2 ;;
        --floor) floor=1; shift ;;
        *) sed -n '2,19p' "$0" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
rundir="$build/run"
[ -x "$rundir/kordevan" ] || { echo "no $rundir/kordevan: build kordevan and kordevan_assets" >&2; exit 1; }
probe="$build/bench/memory_floor_probe"
[ "$floor" = 0 ] || [ -x "$probe" ] || { echo "no $probe: build memory_floor_probe" >&2; exit 1; }
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool not found" >&2; exit 1; }
done

. "$here/../tools/xvfb_session.sh"
. "$here/game_session.sh"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cleanup() {
    game_end
    xvfb_session_end
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_session "$display" 1024x768

game_start "$rundir"
title=$(game_window 'KORDEVAN  ' 518x438)
game_click "$title" 452 407                  # START (392,383 120x49); its cue plays for ~0.9 s
dialog=$(game_window 'Rozdzielczosc' 390x225)
game_click "$dialog" 40 80                   # RadioButton1: 1024x768
game_click "$dialog" 333 180                 # OK (296,168 75x25)
battle=$(game_window 'KORDEVAN' 1024x768)    # after the loading screen
sleep 0.5
game_click "$battle" 20 8                    # Gra
sleep 0.5
game_click "$battle" 50 29                   # Nowa: armies set out, music starts
# The synths render in the audio callback even on the silent driver, so the
# game's CPU time while it waits shows the music is playing.
ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
before=$(ticks)
sleep "$music_seconds"
after=$(ticks)

kill -0 "$game" 2>/dev/null || game_fail "the game ended early"
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$game/status")
rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$game/status")
if [ -n "$shot" ] && command -v import >/dev/null; then
    import -display "$display" -window root "$shot"
fi
kill -TERM "$game"
status=0
wait "$game" || status=$?
game=""

printf 'battle screen, %s s of music: VmHWM %d kB (%.1f MB), VmRSS %d kB (%.1f MB); target: peak under 45 MB\n' \
    "$music_seconds" "$hwm" "$(echo "$hwm" | awk '{ print $1 / 1024 }')" "$rss" "$(echo "$rss" | awk '{ print $1 / 1024 }')"
awk -v t="$((after - before))" -v hz="$(getconf CLK_TCK)" -v s="$music_seconds" \
    'BEGIN { printf "CPU used by the game during the music: %.0f ms in %s s (%.1f %% of one core)\n", t * 1000 / hz, s, t * 100 / hz / s }'
echo "game ended by SIGTERM with status $status"
[ -n "$shot" ] && echo "screenshot: $shot"
if [ "$floor" = 1 ]; then
    line=$(cd "$rundir" && "$probe" "$music_seconds" 2>/dev/null)
    echo "$line"
    floor_hwm=$(echo "$line" | sed -n 's/.*VmHWM \([0-9]*\) kB.*/\1/p')
    [ -n "$floor_hwm" ] && echo "$line" | grep -q 'playing yes' || { echo "the floor probe did not play its tune" >&2; exit 1; }
    awk -v g="$hwm" -v f="$floor_hwm" \
        'BEGIN { printf "the game above that floor: %d kB (%.1f MB)\n", g - f, (g - f) / 1024 }'
fi
exit 0
