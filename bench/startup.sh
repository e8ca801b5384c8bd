#!/usr/bin/env bash
# Start-up of the game to its painted title screen against a bare Qt window,
# both timed as whole processes in the same run, interleaved; each process
# leaves at once when its window has been painted (--quick-exit), so the
# figure is what a player waits for, not the program's teardown,
# under a private Xvfb with SDL's silent audio driver. Prints the medians of
# each mode and their ratio (target: game within 1.1x of bare).
#
#   bench/startup.sh [-n RUNS] [-b BUILD_DIR] [-d DISPLAY] [--callgrind]
#
# BUILD_DIR defaults to build/default; it needs bench/startup_probe and the
# game's folder run/ (ninja startup_probe kordevan_assets). --callgrind also
# counts the instructions of one run of each mode under valgrind on Qt's
# offscreen platform: slower, but the same on a busy machine.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build="$here/../build/default"
runs=20
display=:97
callgrind=0
while [ $# -gt 0 ]; do
    case "$1" in
        -n) runs=$2; shift 2 ;;
        -b) build=$2; shift 2 ;;
        -d) display=$2; shift 2 ;;
        --callgrind) callgrind=1; shift ;;
        *) sed -n '2,12p' "$0" >&2; exit 2 ;;
    esac
done
build=$(cd "$build" && pwd)
probe="$build/bench/startup_probe"
rundir="$build/run"
[ -x "$probe" ] || { echo "no $probe: build the startup_probe target" >&2; exit 1; }
[ -d "$rundir/system" ] || { echo "no game folder $rundir: build kordevan_assets" >&2; exit 1; }

. "$here/../tools/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy
cleanup() {
    xvfb_session_end
    rm -rf "$work"
}
trap cleanup EXIT
xvfb_session "$display" 1280x1024

now_ns() { date +%s%N; }

# One whole-process run; appends the wall time (ms) to $work/<mode>.wall and
# the probe's own figures to $work/<mode>.probe.
run_once() {
    local mode=$1 t0 t1 out
    t0=$(now_ns)
    out=$(cd "$rundir" && "$probe" "--$mode" --quick-exit)
    t1=$(now_ns)
    echo "$(( (t1 - t0) / 1000 ))" | awk '{ printf "%.1f\n", $1 / 1000 }' >>"$work/$mode.wall"
    echo "$out" >>"$work/$mode.probe"
}

median() { sort -g "$1" | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else printf "%.1f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
field() { sed -n "s/.*$2=\([0-9.]*\).*/\1/p" "$1"; }

# One untimed run of each to fill the page cache.
(cd "$rundir" && "$probe" --bare >/dev/null && "$probe" --game >/dev/null)
for _ in $(seq "$runs"); do
    run_once bare
    run_once game
done

for mode in bare game; do
    field "$work/$mode.probe" painted_ms >"$work/$mode.painted"
    field "$work/$mode.probe" exit_ms >"$work/$mode.exit"
    printf '%s: whole process median %s ms (min %s, max %s); painted at %s ms, exit at %s ms after main (medians)\n' \
        "$mode" "$(median "$work/$mode.wall")" "$(sort -g "$work/$mode.wall" | head -1)" \
        "$(sort -g "$work/$mode.wall" | tail -1)" "$(median "$work/$mode.painted")" "$(median "$work/$mode.exit")"
done
bare=$(median "$work/bare.wall")
game=$(median "$work/game.wall")
awk -v b="$bare" -v g="$game" -v n="$runs" \
    'BEGIN { printf "ratio game/bare over %d interleaved runs: %.2fx (target: within 1.1x)\n", n, g / b }'

if [ "$callgrind" = 1 ]; then
    command -v valgrind >/dev/null || { echo "valgrind not found" >&2; exit 1; }
    for mode in bare game; do
        (cd "$rundir" && QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --separate-threads=yes \
            --callgrind-out-file="$work/callgrind.$mode" "$probe" "--$mode" >/dev/null 2>"$work/$mode.valgrind")
        # One file per thread: -01 is the main thread; the others are the
        # audio start-up thread and SDL's, whose share varies with timing.
        main=$(sed -n 's/^totals: //p' "$work/callgrind.$mode-01")
        all=$(cat "$work/callgrind.$mode"-* | sed -n 's/^totals: //p' | awk '{ s += $1 } END { print s }')
        echo "$main $all" >"$work/$mode.ir"
        printf '%s: %s instructions in the main thread, %s in all threads (callgrind, offscreen)\n' "$mode" "$main" "$all"
    done
    read -r bmain ball <"$work/bare.ir"
    read -r gmain gall <"$work/game.ir"
    awk -v bm="$bmain" -v ba="$ball" -v gm="$gmain" -v ga="$gall" \
        'BEGIN { printf "instruction ratio game/bare: %.2fx main thread, %.2fx all threads\n", gm / bm, ga / ba }'
fi
