#!/usr/bin/env bash
# Checks that includes between the folders of src/ run one way only:
#   app -> screens -> battle, toolkit, media -> base
#   toolkit -> display -> base  (display: the Qt-free X code)
# Prints every stray include and fails when there is one.
set -euo pipefail
src=${1:-$(dirname "$0")/../src}

# What each folder may include, besides itself.
declare -A allowed=(
  [base]=""
  [battle]="base"
  [display]="base"
  [toolkit]="base display"
  [media]="base"
  [screens]="base battle toolkit media"
  [app]="base battle toolkit media screens"
)
# Generated headers of the asset build that a folder may include.
declare -A generated=(
  [screens]="screen_pictures.h"
)

status=0
for dir in "$src"/*/; do
  layer=$(basename "$dir")
  if [ -z "${allowed[$layer]+set}" ]; then
    echo "src/$layer: a folder with no place in the layers"
    status=1
    continue
  fi
  while IFS=: read -r file line include; do
    target=$(sed -E 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$include")
    case "$target" in
      */*) folder=${target%%/*} ;;
      *)
        # A bare name: a generated header, or a file beside the includer.
        [[ " ${generated[$layer]:-} " == *" $target "* ]] && continue
        [ -e "$(dirname "$file")/$target" ] && continue
        echo "${file#"$src"/}:$line: includes \"$target\", which is neither beside it nor allowed"
        status=1
        continue
        ;;
    esac
    [ "$folder" = "$layer" ] && continue
    [[ " ${allowed[$layer]} " == *" $folder "* ]] && continue
    echo "${file#"$src"/}:$line: $layer includes \"$target\" from $folder"
    status=1
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$dir" || true)
done
exit $status
