#!/usr/bin/env bash
# Runs one driver scenario and compares its output with the expected one.
#   run_scenario.sh DRIVER RUN_DIR SCRIPT EXPECTED [--record]
# With --record the output is written to EXPECTED instead: read it through
# before committing it.
# With KORDEVAN_SCENARIO_SCREEN=WxH the driver's screen has that size: the
# screens are drawn larger, and the output must not change. With
# KORDEVAN_SCENARIO_NATIVE=1 the driver runs on the display Qt finds, with the
# real display back-end (wayland/run_under_weston.sh).
# The run folder's path is written as $RUN in the expected output. A script
# line "#! remove PATH" runs the game in a copy of the run folder without
# that file; "#! put FILE PATH" in a copy where PATH holds FILE (a file beside
# the scripts) instead; "#! commands OTHER.script" plays the commands
# of another scenario (under this script's directives); "#! exit N" expects
# the driver to end with status N. Standard error must hold exactly the
# lines of the "#! stderr TEXT" directives, in order: nothing for a clean run.
set -euo pipefail
driver=$1 run_dir=$2 script=$3 expected=$4 record=${5:-}

dir=$run_dir
tmp=""
cleanup() { if [ -n "$tmp" ]; then rm -rf "$tmp"; fi; }
trap cleanup EXIT
here=$(cd "$(dirname "$script")" && pwd)
removals=$(sed -n 's/^#! remove //p' "$script")
replacements=$(sed -n 's/^#! put //p' "$script")
if [ -n "$removals$replacements" ]; then
  tmp=$(mktemp -d)
  cp -rs "$(cd "$run_dir" && pwd)/." "$tmp/run"
  if [ -n "$removals" ]; then
    while IFS= read -r path; do rm -f "$tmp/run/$path"; done <<<"$removals"
  fi
  if [ -n "$replacements" ]; then
    while read -r file path; do
      mkdir -p "$(dirname "$tmp/run/$path")"
      rm -f "$tmp/run/$path"
      cp "$here/$file" "$tmp/run/$path"
    done <<<"$replacements"
  fi
  dir=$tmp/run
fi
commands=$(sed -n 's/^#! commands //p' "$script")
commands=${commands:+$here/$commands}
want_status=$(sed -n 's/^#! exit //p' "$script"); want_status=${want_status:-0}
want_errors=$(sed -n 's/^#! stderr //p' "$script")

errors=$(mktemp)
set +e
actual=$("$driver" --dir "$dir" ${KORDEVAN_SCENARIO_SCREEN:+--screen "$KORDEVAN_SCENARIO_SCREEN"} \
  ${KORDEVAN_SCENARIO_NATIVE:+--native} "${commands:-$script}" 2>"$errors")
status=$?
set -e
actual_errors=$(cat "$errors")
rm -f "$errors"
abs=$(cd "$dir" && pwd)
actual=${actual//"$abs/"/'$RUN/'}
actual_errors=${actual_errors//"$abs/"/'$RUN/'}

if [ "$status" != "$want_status" ]; then
  printf 'driver ended with status %s, expected %s\n%s\n' "$status" "$want_status" "$actual"
  if [ -n "$actual_errors" ]; then printf -- '--- standard error:\n%s\n' "$actual_errors"; fi
  exit 1
fi
if [ "$actual_errors" != "$want_errors" ]; then
  echo "standard error differs from the script's \"#! stderr\" lines:"
  diff -u --label expected --label actual <(printf '%s' "${want_errors:+$want_errors$'\n'}") \
    <(printf '%s' "${actual_errors:+$actual_errors$'\n'}") || true
  exit 1
fi
if [ "$record" = --record ]; then
  printf '%s\n' "$actual" >"$expected"
  exit 0
fi
if ! diff -u "$expected" <(printf '%s\n' "$actual"); then
  echo "scenario output differs from $expected"
  exit 1
fi
