#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy's checks) over the C++ sources of src/ and tools/ with the
# compile commands of a configured build, and fails on any finding.
# Usage: tools/check_tidy.sh [BUILD_DIR]   (default: build/default, configured and built,
# since some sources include headers the build generates)
# In a unity build (KORDEVAN_UNITY) it checks the unity sources that include ours, so
# Qt's headers are read once per library rather than once per source; their findings
# are reported at our sources' own lines. Every source of src/ and tools/ is checked,
# whether through a unity source or on its own.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
jobs=${JOBS:-2}
clang_tidy=${CLANG_TIDY:-clang-tidy}

if [[ ! -f $build/compile_commands.json ]]; then
    echo "check_tidy: no $build/compile_commands.json; run: cmake --preset default && cmake --build --preset default" >&2
    exit 1
fi
# What clang-tidy runs on: the unity sources that include ours first (the longest),
# then each of ours that no unity source includes.
mapfile -t files < <(
    python3 - "$build" <<'EOF'
import json, os, re, subprocess, sys
build = sys.argv[1]
ours = subprocess.run(["git", "ls-files", "--", "src/*.cpp", "tools/*.cpp"], capture_output=True, text=True,
                      check=True).stdout.split()
ours_abs = {os.path.abspath(f): f for f in ours}
unity, included = [], set()
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.normpath(os.path.join(entry["directory"], entry["file"]))
    if "/Unity/unity_" not in path:
        continue
    mine = [ours_abs[i] for i in re.findall(r'#include "([^"]+)"', open(path).read()) if i in ours_abs]
    if mine:
        unity.append((len(mine), path))
        included.update(mine)
for _, path in sorted(unity, reverse=True):
    print(path)
for f in ours:
    if f not in included:
        print(f)
EOF
)
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# clang-tidy exits 0 on warnings, so its output decides; a non-zero exit means a file
# did not compile for it.
status=0
printf '%s\0' "${files[@]}" | xargs -0 -P"$jobs" -n1 "$clang_tidy" -p "$build" --quiet >"$out" 2>"$err" || status=$?
if ((status != 0)) || grep -qE '(warning|error):' "$out"; then
    cat "$out"
    grep -vE '^[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|^Suppressed [0-9]+ warnings' "$err" >&2 || true
    echo "check_tidy: $(grep -cE '(warning|error):' "$out") findings in src/ and tools/" >&2
    exit 1
fi
echo "check_tidy: src/ and tools/ clean (${#files[@]} compilations)"
