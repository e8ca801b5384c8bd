#!/usr/bin/env bash
# Takes a screenshot of the battle a few turns in, on a headless weston of
# 1920x1080: natively on Wayland (docs/wayland.png) or, with --xwayland,
# through XWayland.
#   tools/screenshot_wayland.sh [--xwayland] [BUILD_DIR] [OUTPUT]
# Needs weston (and xwayland for --xwayland).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
xwayland=""
if [ "${1:-}" = --xwayland ]; then xwayland=1; shift; fi
build=$(cd "${1:-$top/build/default}" && pwd)
output=$(realpath -m "${2:-$top/docs/wayland.png}")

work=$(mktemp -d)
weston=""
cleanup() {
  if [ -n "$weston" ]; then kill "$weston" 2>/dev/null || true; wait "$weston" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$work/xdg
mkdir -m 700 "$XDG_RUNTIME_DIR"
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --use-pixman --socket=kordevan-shot --width=1920 --height=1080 \
  --idle-time=0 --debug ${xwayland:+--xwayland} >"$work/weston.log" 2>&1 &
weston=$!
for _ in $(seq 200); do
  [ -S "$XDG_RUNTIME_DIR/kordevan-shot" ] &&
    { [ -z "$xwayland" ] || grep -q 'xserver listening on display' "$work/weston.log"; } && break
  sleep 0.05
done

if [ -n "$xwayland" ]; then
  client=(env -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
    DISPLAY="$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" | head -1)")
else
  client=(env WAYLAND_DISPLAY=kordevan-shot QT_QPA_PLATFORM=wayland)
fi

# START, "1024 768" and OK (refused natively, answered but not done through
# XWayland), a new game and two turns; then the screen is held still while
# the picture is taken.
cat >"$work/shot.script" <<'EOF'
click Image4
select RadioButton1
click BitBtn1
advance 1000
menu &Nowa
click BitBtn1
click Image1
click Image14
click Image42
menu &Nastepna tura
click Image1
click Image20
click Image39
menu &Nastepna tura
click Image1
click Image14
wait 1500
mark shot
wait 4000
close
EOF

(cd "$work" && "${client[@]}" SDL_AUDIODRIVER=dummy "$build/run/kordevan-drive" --native --dir "$build/run" \
  "$work/shot.script" 2>"$work/errors" || true) | while IFS= read -r line; do
  if [ "$line" = "mark shot" ]; then
    (cd "$work" && WAYLAND_DISPLAY=kordevan-shot weston-screenshooter >/dev/null 2>&1)
  fi
done
shot=$(find "$work" -maxdepth 1 -name "wayland-screenshot-*.png" | head -1)
[ -n "$shot" ] || { echo "no screenshot was taken"; cat "$work/errors" "$work/weston.log"; exit 1; }
cat "$work/errors" >&2
cp "$shot" "$output"
echo "$output"
