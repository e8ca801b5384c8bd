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

source "$top/tools/weston_session.sh"
work=$(mktemp -d)
cleanup() { weston_stop; rm -rf "$work"; }
trap cleanup EXIT
# --debug lets weston-screenshooter take the screen.
weston_start "$work" kordevan-shot 1920x1080 ${xwayland:+--xwayland} --debug

# START, "1024 768" and OK (refused natively, answered but not done through
# XWayland), a new game and two turns; then a second of the game's clock, so
# that the strength labels (moved and filled every 200 ms) catch up with
# their units, and the screen is held still while the picture is taken.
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
advance 1000
wait 1500
mark shot
wait 4000
close
EOF

(cd "$work" && SDL_AUDIODRIVER=dummy "$build/run/kordevan-drive" --native --dir "$build/run" \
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
