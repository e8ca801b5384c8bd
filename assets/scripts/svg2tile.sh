#!/bin/sh
# svg2tile.sh MOTIF.svg OUT.jpg MOTIF_W MOTIF_H WIDTH HEIGHT
# Repeats a small motif over a frame tile. Every frame tile lies on a multiple
# of 8 pixels, so a motif 8 pixels high (and 8 wide for the top and bottom
# tiles) meets itself wherever two tiles touch or overlap. 4:4:4 sampling
# keeps the JPEG blocks on the same 8-pixel grid.
set -eu
svg=$1 out=$2 mw=$3 mh=$4 w=$5 h=$6
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w "$mw" -h "$mh" "$svg" -o "$tmp/m.png"
convert "$tmp/m.png" -background black -alpha remove -alpha off "$tmp/m2.png"
convert -size "${w}x${h}" "tile:$tmp/m2.png" -strip -interlace none \
  -sampling-factor 1x1 -quality 95 "JPEG:$out"
