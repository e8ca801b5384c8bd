#!/bin/bash
# check_repeatable.sh BUILD_DIR
# Builds the assets twice from scratch and compares every byte: the asset
# build must not depend on the time, the machine's state or a random seed.
set -euo pipefail
b=$1
files() { find "$b/run/system" "$b/run/menu" "$b/run/instr" "$b/screen_pictures" -type f | sort; }
sums() { files | xargs sha256sum; }
ninja -C "$b" -j2 kordevan_assets kordevan_screen_pictures >/dev/null
first=$(sums)
files | xargs rm -f
ninja -C "$b" -j2 kordevan_assets kordevan_screen_pictures >/dev/null
second=$(sums)
if [ "$first" = "$second" ]; then
  echo "identical: $(echo "$first" | wc -l) files"
else
  diff <(echo "$first") <(echo "$second")
  exit 1
fi
