# Sourced by the scripts that run the game on a headless weston.
#
#   weston_start WORK SOCKET WxH [--xwayland] [WESTON OPTION...]
# starts weston with a private runtime folder in WORK (its log in
# WORK/weston.log) and, once it and with --xwayland its X display are up,
# exports what the game needs to reach it: natively WAYLAND_DISPLAY and
# QT_QPA_PLATFORM=wayland, through XWayland DISPLAY and QT_QPA_PLATFORM=xcb.
#   weston_stop
# ends it; call it from the script's own EXIT trap.

weston_pid=""

weston_start() {
  local work=$1 socket=$2 size=$3
  shift 3
  local xwayland=""
  [ "${1:-}" = --xwayland ] && xwayland=1
  export XDG_RUNTIME_DIR=$work/xdg
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=headless-backend.so --use-pixman --socket="$socket" --width="${size%x*}" --height="${size#*x}" \
    --idle-time=0 "$@" >"$work/weston.log" 2>&1 &
  weston_pid=$!
  local up=""
  for _ in $(seq 200); do
    if [ -S "$XDG_RUNTIME_DIR/$socket" ] &&
       { [ -z "$xwayland" ] || grep -q 'xserver listening on display' "$work/weston.log"; }; then
      up=1
      break
    fi
    kill -0 "$weston_pid" 2>/dev/null || break
    sleep 0.05
  done
  if [ -z "$up" ]; then
    echo "weston did not come up"
    cat "$work/weston.log"
    return 1
  fi
  if [ -n "$xwayland" ]; then
    # weston starts XWayland on the first X client of the display it names.
    unset WAYLAND_DISPLAY
    DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)
    export DISPLAY QT_QPA_PLATFORM=xcb
  else
    export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  fi
}

weston_stop() {
  if [ -n "$weston_pid" ]; then
    # Its XWayland outlives weston for a moment and still holds the X
    # display's socket, which the next X server may have been given: wait
    # until it has ended (a zombie no one reaps counts as ended).
    local children child
    children=$(ps -o pid= --ppid "$weston_pid" 2>/dev/null || true)
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    for child in $children; do
      for _ in $(seq 100); do
        [ "$(awk '{ print $3 }' "/proc/$child/stat" 2>/dev/null || echo Z)" = Z ] && break
        sleep 0.05
      done
    done
    weston_pid=""
  fi
}
