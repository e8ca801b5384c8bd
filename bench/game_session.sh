# Sourced by the scripts that drive the real game with xdotool on the X
# server that tools/xvfb_session.sh started (and after it: uses $work).
#   game_start RUNDIR          starts RUNDIR/kordevan from its folder; sets $game
#   game_window TITLE WxH      waits (up to 15 s) for that window; prints its id
#   game_click WINDOW X Y      clicks at (X, Y) inside the window
#   game_fail MESSAGE          prints the message and the game's log, exits 1
#   game_end                   ends the game with SIGTERM, if it still runs
game=""

game_start() {
    (cd "$1" && exec ./kordevan) >"$work/game.log" 2>&1 &
    game=$!
}

game_fail() {
    echo "$1" >&2
    [ -s "$work/game.log" ] && sed 's/^/game: /' "$work/game.log" >&2
    exit 1
}

# Titles are compared whole: Qt appends " — Kordevan" to each, and xdotool's
# own name search also matches the window class, which every window of the
# game shares. The window must also have its size, placed where it stays.
game_window() {
    local want=$1 size=$2 id name geometry
    for _ in $(seq 150); do
        kill -0 "$game" 2>/dev/null || game_fail "the game ended early"
        for id in $(xdotool search --onlyvisible --pid "$game" '' 2>/dev/null || true); do
            name=$(xdotool getwindowname "$id" 2>/dev/null || true)
            [ "${name% — Kordevan}" = "$want" ] || continue
            geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')
            [ "$geometry" = "$size" ] || continue
            sleep 0.3 # let it finish placing and painting itself
            echo "$id"
            return
        done
        sleep 0.1
    done
    game_fail "no window '$want' ($size) of the game"
}

game_click() {
    xdotool mousemove --window "$1" "$2" "$3"
    sleep 0.2
    xdotool click 1
}

game_end() {
    if [ -n "$game" ] && kill -0 "$game" 2>/dev/null; then kill -TERM "$game"; wait "$game" 2>/dev/null || true; fi
    game=""
}
