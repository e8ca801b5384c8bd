#!/usr/bin/env bash
# Runs a driver scenario on a headless weston, natively with Qt's Wayland
# platform or, with --xwayland, as an X client of weston's XWayland, with
# the real display back-end (the driver's --native).
#   run_under_weston.sh [--xwayland] DRIVER RUN_DIR SCRIPT EXPECTED [--record]
# The rest is run_scenario.sh's. Answers 77 (skipped) where weston, XWayland
# or Qt's Wayland plugin is not installed.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
xwayland=""
if [ "${1:-}" = --xwayland ]; then xwayland=1; shift; fi
command -v weston >/dev/null || { echo "skipped: weston is not installed"; exit 77; }
if [ -n "$xwayland" ]; then
  command -v Xwayland >/dev/null || { echo "skipped: XWayland (xwayland) is not installed"; exit 77; }
else
  [ -n "$(find /usr/lib -path '*qt6/plugins/platforms/libqwayland*' 2>/dev/null | head -1)" ] ||
    { echo "skipped: Qt's Wayland platform (qt6-wayland) is not installed"; exit 77; }
fi

source "$here/../../../tools/weston_session.sh"
work=$(mktemp -d)
cleanup() { weston_stop; rm -rf "$work"; }
trap cleanup EXIT
weston_start "$work" kordevan 1280x1024 ${xwayland:+--xwayland}
KORDEVAN_SCENARIO_NATIVE=1 bash "$here/../run_scenario.sh" "$@"
