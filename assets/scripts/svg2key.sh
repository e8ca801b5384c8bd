#!/bin/sh
# svg2key.sh SVG OUT.bmp WIDTH HEIGHT KEY
# Renders an SVG sprite onto a flat key colour as a 24-bit BMP. The game draws
# the colour of the bottom-left pixel transparent, so the edge must not leave
# a fringe of near-key colours: pixels the figure covers well keep their colour
# (mixed over a dark ink, so the rim reads as an outline), the rest become key.
set -eu
svg=$1 out=$2 w=$3 h=$4 key=$5
ink='#241c14'
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rsvg-convert -w "$w" -h "$h" "$svg" -o "$tmp/a.png"
convert -size "${w}x${h}" "xc:$key" \
  \( "$tmp/a.png" -background "$ink" -alpha remove -alpha off \
     -fuzz 18% -fill '#b0306a' -opaque "$key" \) \
  \( "$tmp/a.png" -alpha extract -threshold 40% \) \
  -composite -alpha off -type TrueColor -define bmp:format=bmp3 "BMP3:$out"
