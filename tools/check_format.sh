#!/usr/bin/env bash
# Checks that every tracked C++ file of src/, tools/, tests/ and bench/ is laid out as
# .clang-format says. Prints each difference and fails when there is one.
# To fix a file: clang-format -i FILE
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}

mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tools/*.cpp' 'tools/*.h' \
                                      'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if ((${#files[@]} == 0)); then
    echo "check_format: no C++ files found" >&2
    exit 1
fi
if ! printf '%s\0' "${files[@]}" | xargs -0 -P2 -n16 "$clang_format" --dry-run -Werror; then
    echo "check_format: files differ from .clang-format (see above)" >&2
    exit 1
fi
echo "check_format: ${#files[@]} files follow .clang-format"
