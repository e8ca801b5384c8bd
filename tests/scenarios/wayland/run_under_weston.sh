#!/usr/bin/env bash
# Runs a driver script on a headless weston with Qt's Wayland platform, and
# compares the output with the expected one (--record writes it instead).
#   run_under_weston.sh DRIVER RUN_DIR SCRIPT EXPECTED [--record]
# Answers 77 (skipped) where weston or Qt's Wayland plugin is not installed.
set -euo pipefail
driver=$1 run_dir=$2 script=$3 expected=$4 record=${5:-}
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
[ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -1)" ] ||
  { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }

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
  >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/kordevan" ] && break
  kill -0 "$weston" 2>/dev/null || { cat "$work/weston.log"; exit 1; }
  sleep 0.05
done

set +e
actual=$(WAYLAND_DISPLAY=kordevan QT_QPA_PLATFORM=wayland "$driver" --native --dir "$run_dir" "$script" 2>"$work/errors")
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
