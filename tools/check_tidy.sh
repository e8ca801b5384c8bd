#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) over the C++ sources of src/ and tools/ with the
# compile commands of a configured build, and fails on any finding.
# Usage: tools/check_tidy.sh [BUILD_DIR]   (default: build/default, configured and built,
# since some sources include headers the build generates)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${JOBS:-2}
clang_tidy=${CLANG_TIDY:-clang-tidy}

if [[ ! -f $build/compile_commands.json ]]; then
    echo "check_tidy: no $build/compile_commands.json; run: cmake --preset default && cmake --build --preset default" >&2
    exit 1
fi
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'tools/*.cpp')
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# clang-tidy exits 0 on warnings, so its output decides; a non-zero exit means a file
# did not compile for it.
status=0
printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n4 "$clang_tidy" -p "$build" --quiet >"$out" 2>"$err" || status=$?
if ((status != 0)) || grep -qE '(warning|error):' "$out"; then
    cat "$out"
    grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings' "$err" >&2 || true
    echo "check_tidy: $(grep -cE '(warning|error):' "$out") findings in src/ and tools/" >&2
    exit 1
fi
echo "check_tidy: ${#files[@]} files clean"
