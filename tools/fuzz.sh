#!/usr/bin/env bash
# Builds the fuzz targets with clang (preset fuzz) and runs each one for a
# while, seeded from the public corpora and from every finding we keep.
#   tools/fuzz.sh [SECONDS] [TARGET...]    SECONDS per target, default 60;
#                                          targets: bmp jpeg midi_check midi_player cue;
#                                          FUZZ_JOBS=N runs N targets at once
# Without clang it says so and does nothing. A finding (crash, hang, leak,
# a check that disagrees with the synthesizer) is written to
# build/fuzz/findings/TARGET/ and makes the script fail: minimise it, keep it
# under tests/fuzz/regressions/TARGET/ and mend the fault.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(bmp jpeg midi_check midi_player cue)

if ! command -v clang++ >/dev/null; then
  echo "fuzz: clang is not installed, no fuzzing"
  exit 0
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

testdata=${KORDEVAN_TESTDATA:-$PWD/../shared/testdata}
seeds() {
  case $1 in
    bmp) echo bmpsuite ;;
    jpeg) echo jpeg ;;
    midi_check | midi_player) echo midi found/midi-silent ;;
    cue) echo wav found/wav ;;
  esac
}

# fuzz_one TARGET: one run of TARGET; its log is build/fuzz/TARGET.log.
fuzz_one() {
  local target=$1 work=build/fuzz/corpus/$1 findings=build/fuzz/findings/$1
  mkdir -p "$work" "$findings"
  local dirs=("$work" "tests/fuzz/regressions/$target")
  for dir in $(seeds "$target"); do
    if [ -d "$testdata/$dir" ]; then dirs+=("$testdata/$dir"); fi
  done
  # The largest allocation a decoder may make is a 4096x4096 picture (64 MB).
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -print_final_stats=1 -artifact_prefix="$findings/" "${dirs[@]}" \
    >"build/fuzz/$target.log" 2>&1
}

# FUZZ_JOBS targets run at once (default 1), each for the whole SECONDS.
jobs=${FUZZ_JOBS:-1}
declare -A pid_of
failed=()
finish() {
  local target=$1
  if ! wait "${pid_of[$target]}"; then
    failed+=("$target")
    tail -n 40 "build/fuzz/$target.log"
  fi
  grep -E '^stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "build/fuzz/$target.log" \
    | sed "s/^/fuzz: $target /" || true
}
running=()
for target in "${targets[@]}"; do
  if [ ${#running[@]} -ge "$jobs" ]; then
    finish "${running[0]}"
    running=("${running[@]:1}")
  fi
  echo "fuzz: $target for ${seconds} s"
  fuzz_one "$target" &
  pid_of[$target]=$!
  running+=("$target")
done
for target in "${running[@]}"; do
  finish "$target"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings in ${failed[*]} (see build/fuzz/findings/)"
  exit 1
fi
