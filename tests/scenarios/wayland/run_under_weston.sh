#!/usr/bin/env bash
# Runs a driver script on a headless weston, natively with Qt's Wayland
# platform or, with --xwayland, as an X client of weston's XWayland, and
# compares the output with the expected one (--record writes it instead).
#   run_under_weston.sh [--xwayland] DRIVER RUN_DIR SCRIPT EXPECTED [--record]
# Answers 77 (skipped) where weston, XWayland or Qt's Wayland plugin is
# not installed.
set -euo pipefail
xwayland=""
if [ "${1:-}" = --xwayland ]; then xwayland=1; shift; fi
driver=$1 run_dir=$2 script=$3 expected=$4 record=${5:-}
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
if [ -n "$xwayland" ]; then
  command -v Xwayland >/dev/null || { echo "skipped: XWayland (xwayland) is not installed"; exit 77; }
else
  [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -1)" ] ||
    { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
fi

work=$(mktemp -d)
weston=""
cleanup() {
  if [ -n "$weston" ]; then kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=headless-backend.so --use-pixman --socket=kordevan --width=1280 --height=1024 --idle-time=0 \
  ${xwayland:+--xwayland} >"$work/weston.log" 2>&1 &
weston=$!
ready() {
  [ -S "$XDG_RUNTIME_DIR/kordevan" ] || return 1
  [ -z "$xwayland" ] || grep -q 'xserver listening on display' "$work/weston.log"
}
for _ in $(seq 200); do
  ready && break
  kill -0 "$weston" 2>/dev/null || { cat "$work/weston.log"; exit 1; }
  sleep 0.05
done
ready || { echo "weston did not come up"; cat "$work/weston.log"; exit 1; }

if [ -n "$xwayland" ]; then
  # weston starts XWayland on the first X client of the display it names.
  client=(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
    DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)")
else
  client=(env WAYLAND_DISPLAY=kordevan QT_QPA_PLATFORM=wayland)
fi

set +e
actual=$("${client[@]}" "$driver" --native --dir "$run_dir" "$script" 2>"$work/errors")
status=$?
set -e
[ -s "$work/errors" ] && { echo "--- standard error:"; cat "$work/errors"; }
abs=$(cd "$run_dir" && pwd)
actual=${actual//"$abs/"/'$RUN/'}
if [ "$status" != 0 ]; then
  printf 'driver ended with status %s\n%s\n' "$status" "$actual"
  exit 1
fi
if [ "$record" = --record ]; then
  printf '%s\n' "$actual" >"$expected"
  exit 0
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "output differs from $expected"
  exit 1
fi
