#!/usr/bin/env bash
# CPU the game uses while it waits on the battle screen: first idle, before a
# new game (no music, only the 200 ms label refresh; target: under 0.3 % of
# one core), then with the battle music playing after Gra -> Nowa (about 3 %).
# Starts the real game from its folder under a private Xvfb of 1024x768 with
# SDL's silent audio driver, drives it with xdotool (START, 1024x768 and OK in
# the resolution dialog), lets it settle, and reads the process's CPU ticks
# (utime + stime in /proc/PID/stat) over each window; it also prints each
# thread's share.
#
#   bench/idle_cpu.sh [-b BUILD_DIR] [-d DISPLAY] [-w SECONDS] [-r RUNS] [-s DIR]
#
# SECONDS is the length of each window (default 20); RUNS repeats the whole
# run (default 1); -s saves a screenshot at the end of each window in DIR
# (idle.png, music.png). BUILD_DIR defaults to build/default and needs
# run/kordevan with its assets. Needs Xvfb and xdotool (and ImageMagick's
# import for -s).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/default"
display=:96
seconds=20
runs=1
shots=""
while [ $# -gt 0 ]; do
    case "$1" in
        -b) build=$2; shift 2 ;;
        -d) display=$2; shift 2 ;;
        -w) seconds=$2; shift 2 ;;
        -r) runs=$2; shift 2 ;;
        -s) shots=$(mkdir -p "$2" && cd "$2" && pwd); shift 2 ;;
        *) sed -n '2,17p' "$0" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
rundir="$build/run"
[ -x "$rundir/kordevan" ] || { echo "no $rundir/kordevan: build kordevan and kordevan_assets" >&2; exit 1; }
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
hz=$(getconf CLK_TCK)

# Ticks of the whole process, then "name ticks" for each thread.
process_ticks() { awk '{ print $14 + $15 }' "/proc/$game/stat"; }
thread_ticks() {
    local task
    for task in /proc/"$game"/task/*; do
        # The thread's name is in parentheses and may hold spaces.
        sed 's/^[0-9]* (\(.*\)) [A-Z] \(.*\)/\1|\2/' "$task/stat" 2>/dev/null \
            | awk -F'|' -v id="${task##*/}" '{ split($2, f, " "); gsub(/ /, "_", $1); printf "%s/%s %d\n", $1, id, f[11] + f[12] }'
    done | sort
}

# measure LABEL SHOT: one window of $seconds; prints the process's figure and
# the threads that used any CPU meanwhile; with -s, then takes the screenshot.
measure() {
    local label=$1 shot=$2 before after
    thread_ticks >"$work/threads.before"
    before=$(process_ticks)
    sleep "$seconds"
    after=$(process_ticks)
    thread_ticks >"$work/threads.after"
    kill -0 "$game" 2>/dev/null || game_fail "the game ended early"
    awk -v t="$((after - before))" -v hz="$hz" -v s="$seconds" -v l="$label" \
        'BEGIN { printf "%s: %d ticks in %s s = %.0f ms of CPU (%.2f %% of one core)\n", l, t, s, t * 1000 / hz, t * 100 / hz / s }'
    join -a 2 "$work/threads.before" "$work/threads.after" \
        | awk '{ d = (NF == 3 ? $3 - $2 : $2) } d > 0 { printf "    %-28s %d\n", $1, d }'
    [ -z "$shots" ] || import -display "$display" -window root "$shots/$shot"
}

for run in $(seq "$runs"); do
    [ "$runs" -gt 1 ] && echo "run $run"
    game_start "$rundir"
    title=$(game_window 'KORDEVAN  ' 518x438)
    game_click "$title" 452 407                 # START; its cue plays for ~0.9 s
    dialog=$(game_window 'Rozdzielczosc' 390x225)
    game_click "$dialog" 40 80                  # RadioButton1: 1024x768
    game_click "$dialog" 333 180                # OK
    battle=$(game_window 'KORDEVAN' 1024x768)   # after the loading screen
    xdotool mousemove 1000 740                  # out of the way of every button
    sleep 3                                     # the last cue and the loading are over
    measure "battle screen before a new game (idle; target under 0.3 %)" idle.png
    game_click "$battle" 20 8                   # Gra
    sleep 0.5
    game_click "$battle" 50 29                  # Nowa: armies set out, music starts
    xdotool mousemove 1000 740
    sleep 1
    measure "battle screen with the music playing (about 3 %)" music.png
    game_end
done
