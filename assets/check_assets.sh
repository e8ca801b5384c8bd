#!/bin/bash
# check_assets.sh RUN_DIR SCREEN_PICTURES_DIR KEY_COLOUR
# Checks every generated asset: present under its exact name, in its format
# and size; key-colour pictures keyed at the bottom-left pixel with no
# near-key fringe; tunes at least a minute long; cues short 16-bit PCM.
set -u
run=$1 screens=$2 key=$3
here=$(cd "$(dirname "$0")" && pwd)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# picture FILE FORMAT WIDTH HEIGHT KEYED
picture() {
  local f=$1 fmt=$2 w=$3 h=$4 keyed=$5
  [ -f "$f" ] || { fail "$f missing"; return; }
  local info
  info=$(identify -format '%m %w %h' "$f" 2>/dev/null) || { fail "$f unreadable"; return; }
  [ "$info" = "$fmt $w $h" ] || fail "$f is '$info', want '$fmt $w $h'"
  if [ "$fmt" = BMP3 ]; then
    # uncompressed 24-bit: bits per pixel at offset 28, compression at 30
    local bpp comp
    bpp=$(od -An -tu2 -j28 -N2 "$f" | tr -d ' ')
    comp=$(od -An -tu4 -j30 -N4 "$f" | tr -d ' ')
    [ "$bpp" = 24 ] && [ "$comp" = 0 ] || fail "$f is not 24-bit uncompressed ($bpp bpp, compression $comp)"
  fi
  if [ "$fmt" = JPEG ]; then
    # baseline: a SOF0 marker and no progressive SOF2
    od -An -tx1 -v "$f" | tr -d ' \n' | grep -q 'ffc0' || fail "$f has no baseline frame"
    identify -verbose "$f" | grep -q 'Interlace: None' || fail "$f is progressive"
  fi
  if [ "$keyed" = keyed ]; then
    local corner
    corner=$(convert "$f" -gravity southwest -crop 1x1+0+0 +repage -format '%[hex:p{0,0}]' info:)
    [ "#${corner,,}" = "${key,,}" ] || fail "$f bottom-left pixel is #$corner, not the key colour $key"
    # pixels close to the key but not the key itself would show as a fringe
    local near exact
    near=$(convert "$f" -fill black -fuzz 20% +opaque "$key" -fill white -opaque "$key" \
           -format '%[fx:mean*w*h]' info:)
    exact=$(convert "$f" -fill black -fuzz 0 +opaque "$key" -fill white -opaque "$key" \
           -format '%[fx:mean*w*h]' info:)
    [ "$near" = "$exact" ] || fail "$f has $((${near%.*} - ${exact%.*})) near-key fringe pixels"
  fi
}

sys=$run/system
for n in jazda10 kon Jazda11 macko10 tatar1 Pik2 Krzyzak1 Hexfill atak Atak2 dol; do
  picture "$sys/$n.bmp" BMP3 60 60 keyed
done
picture "$sys/tura1.bmp" BMP3 400 160 keyed
picture "$sys/tura2.bmp" BMP3 400 160 keyed
picture "$sys/tlo.jpg" JPEG 134 100 plain
picture "$sys/tlo1.jpg" JPEG 19 100 plain
picture "$sys/tlo2.jpg" JPEG 19 100 plain
picture "$run/menu/start/ok1.bmp" BMP3 120 49 keyed
picture "$run/menu/start/ok2.bmp" BMP3 120 49 keyed

picture "$screens/board.jpg" JPEG 1000 550 plain
picture "$screens/title.jpg" JPEG 539 440 plain
picture "$screens/start.bmp" BMP3 120 49 keyed
picture "$screens/exit_question.bmp" BMP3 456 337 keyed
picture "$screens/exit_yes.bmp" BMP3 99 54 keyed
picture "$screens/exit_no.bmp" BMP3 84 54 keyed
picture "$screens/victory.bmp" BMP3 375 250 plain
picture "$screens/about.bmp" BMP3 400 250 keyed
picture "$screens/options.bmp" BMP3 657 324 keyed
picture "$screens/hourglass.bmp" BMP3 24 24 keyed
picture "$screens/hourglass_disabled.bmp" BMP3 24 24 keyed

# The two turn banners, like the START looks, must differ.
cmp -s "$sys/tura1.bmp" "$sys/tura2.bmp" && fail "tura1.bmp and tura2.bmp are the same picture"
cmp -s "$run/menu/start/ok1.bmp" "$run/menu/start/ok2.bmp" && fail "ok1.bmp and ok2.bmp are the same picture"

for t in dumka Titanic velmar Dilast1b polonez x_files4; do
  f=$sys/$t.mid
  [ -f "$f" ] || { fail "$f missing"; continue; }
  secs=$("${PYTHON:-python3}" "$here/scripts/midi_seconds.py" "$f" 2>/dev/null) || { fail "$f is not a readable MIDI file"; continue; }
  awk -v s="$secs" 'BEGIN { exit !(s >= 60) }' || fail "$f lasts $secs s, under 60 s"
done

for c in rh25 rh15 klik jazda piechota walka smierc; do
  f=$sys/wav/$c.wav
  [ -f "$f" ] || { fail "$f missing"; continue; }
  enc=$(soxi -e "$f") bits=$(soxi -b "$f") rate=$(soxi -r "$f") dur=$(soxi -D "$f")
  [ "$enc" = "Signed Integer PCM" ] && [ "$bits" = 16 ] || fail "$f is $enc $bits-bit"
  [ "$rate" = 44100 ] || [ "$rate" = 22050 ] || fail "$f rate $rate"
  awk -v d="$dur" 'BEGIN { exit !(d > 0 && d <= 3) }' || fail "$f lasts $dur s"
  # plain PCM header: format tag 1 at offset 20
  [ "$(od -An -tu2 -j20 -N2 "$f" | tr -d ' ')" = 1 ] || fail "$f is not a plain PCM WAVE"
  # peak below full scale, and silence-level ends (faded)
  pk=$(sox "$f" -n stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
  awk -v p="$pk" 'BEGIN { exit !(p < -0.5) }' || fail "$f peaks at $pk dBFS"
  # the first and the last few samples must be near silence (faded)
  for end in start end; do
    rev=; [ $end = end ] && rev=reverse
    edge=$(sox "$f" -n $rev trim 0 8s stats 2>&1 | awk '/^Pk lev dB/ {print $4}')
    awk -v p="$edge" 'BEGIN { exit !(p == "-inf" || p < -30) }' ||
      fail "$f has a click at its $end ($edge dBFS)"
  done
done
rh15=$(soxi -D "$sys/wav/rh15.wav" 2>/dev/null || echo 99)
awk -v d="$rh15" 'BEGIN { exit !(d < 1.5) }' || fail "rh15.wav lasts $rh15 s, not under 1.5 s"

grep -q '<html lang="pl"' "$run/instr/index.html" 2>/dev/null || fail "instr/index.html missing or not Polish"
# every picture the manual shows is there, and it links nowhere outside itself
for img in $(grep -o 'src="[^"]*"' "$run/instr/index.html" 2>/dev/null | sed 's/src="//; s/"$//'); do
  [ -f "$run/instr/$img" ] || fail "instr/index.html shows $img, which is missing"
done
grep -Eq '(src|href)="(https?:|//)' "$run/instr/index.html" && fail "instr/index.html links outside itself"

[ $failures -eq 0 ] && echo "all assets present and well-formed"
[ $failures -eq 0 ]
