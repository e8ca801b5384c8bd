# Sourced by the scripts that run the game on a private X server.
#   xvfb_session DISPLAY WxH   starts Xvfb, waits for it, exports DISPLAY;
#                              also gives a private XDG_RUNTIME_DIR in $work.
# On exit (the caller's trap calls xvfb_session_end) the server and $work go.
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/xdg"
mkdir -m 700 "$XDG_RUNTIME_DIR"
xvfb=""

xvfb_session() {
    # -noreset: the scripts start clients one by one, and the server need not
    # start afresh each time the last of them leaves.
    Xvfb "$1" -screen 0 "$2x24" -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
    xvfb=$!
    for _ in $(seq 100); do
        [ -e "/tmp/.X11-unix/X${1#:}" ] && break
        kill -0 "$xvfb" 2>/dev/null || { cat "$work/xvfb.log" >&2; exit 1; }
        sleep 0.05
    done
    export DISPLAY=$1
}

xvfb_session_end() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    xvfb=""
}
