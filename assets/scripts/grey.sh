#!/bin/sh
# grey.sh IN.bmp OUT.bmp
# The disabled twin of a glyph: the figure greyed and lightened, the key colour
# (bottom-left pixel) left as it is.
set -eu
in=$1 out=$2
key=$(convert "$in" -gravity southwest -crop 1x1+0+0 +repage -format '%[pixel:p{0,0}]' info:)
convert \( "$in" -colorspace Gray -level -70%,100% -colorspace sRGB \) "$in" \
  \( "$in" -fill black +opaque "$key" -fill white -opaque "$key" \) \
  -composite -alpha off -type TrueColor -define bmp:format=bmp3 "BMP3:$out"
