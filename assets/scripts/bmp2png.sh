#!/bin/sh
# bmp2png.sh IN.bmp OUT.png PERCENT
# A picture for the manual, made from the game's own file: the key colour
# (bottom-left pixel) becomes transparent; no date chunks, for repeatable bytes.
set -eu
in=$1 out=$2 scale=$3
key=$(convert "$in" -gravity southwest -crop 1x1+0+0 +repage -format '%[pixel:p{0,0}]' info:)
convert "$in" -alpha set -fuzz 0 -transparent "$key" -filter point -resize "$scale%" \
  -strip -define png:exclude-chunks=date,time "PNG32:$out"
