#!/bin/sh
# svg2jpg.sh SVG OUT.jpg WIDTH HEIGHT
# Baseline JPEG, colour at half resolution (quicker to decode, where the game
# starts), fixed quality and no metadata, so
# two builds give the same bytes.
set -eu
svg=$1 out=$2 w=$3 h=$4
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w "$w" -h "$h" "$svg" -o "$tmp/a.png"
convert "$tmp/a.png" -background black -alpha remove -alpha off -strip \
  -interlace none -sampling-factor 2x2,1x1,1x1 -quality 92 "JPEG:$out"
