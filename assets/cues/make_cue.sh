#!/bin/bash
# make_cue.sh NAME OUT.wav
# Every sound cue of the game from a sox recipe. Noise comes from sox's
# repeatable generator (-R), so two builds give the same bytes. Each cue is
# evened out to the same loudness, held below full scale, and faded at both
# ends so it starts and stops without a click.
set -euo pipefail
name=$1 out=$2
rate=44100
t=$(mktemp -d)
trap 'rm -rf "$t"' EXIT
S="sox -R -D"
calc() { awk "BEGIN { printf \"%.6f\", $1 }"; }
gen() { local f=$1; shift; $S -n -r $rate -c 1 -b 16 "$t/$f" "$@"; }

# place FILE AT OUT: FILE delayed by AT seconds
place() { $S "$t/$1" "$t/$3" pad "$2"; }

# mixall OUT IN...: sum without sox's 1/n scaling (levels are set afterwards)
mixall() {
  local o=$1; shift
  local args=()
  for f in "$@"; do args+=(-v 0.3 "$t/$f"); done
  if [ $# -eq 1 ]; then cp "$t/$1" "$t/$o"; else $S -m "${args[@]}" "$t/$o"; fi
}

case $name in
rh25)
  # Greeting: a horn call rising through the chord, last note held.
  i=0; at=0; parts=()
  for n in "392 0.16" "392 0.16" "523.25 0.32" "659.25 0.16" "783.99 1.05"; do
    set -- $n
    gen h$i.wav synth "$2" sawtooth "$1" synth "$2" square mix "$(calc "$1*1.002")" gain -6 \
      lowpass 1700 lowpass 2400 tremolo 5.5 12 fade q 0.025 -0 0.06 vol 0.5
    place h$i.wav "$at" p$i.wav; parts+=(p$i.wav)
    at=$(calc "$at + $2 + 0.02"); i=$((i+1))
  done
  mixall dry.wav "${parts[@]}"
  $S "$t/dry.wav" "$t/raw.wav" gain -n -6 reverb 40 50 70 pad 0 0.5 ;;
rh15)
  # START: one drum stroke under a short full brass chord.
  gen drum.wav synth 0.5 sine 110:38 fade q 0.002 -0 0.45
  gen skin.wav synth 0.08 brownnoise lowpass 900 fade q 0.001 -0 0.07 vol 0.6
  for f in 130.81 196 261.63 329.63 392; do
    gen c$f.wav synth 0.55 sawtooth $f gain -6 lowpass 1500 fade q 0.01 -0 0.3 vol 0.3
  done
  mixall chord.wav c130.81.wav c196.wav c261.63.wav c329.63.wav c392.wav
  mixall dry.wav drum.wav skin.wav chord.wav
  $S "$t/dry.wav" "$t/raw.wav" gain -n -6 reverb 30 50 50 pad 0 0.35 ;;
klik)
  # A soft wooden tick.
  gen a.wav synth 0.06 sine 1150 fade q 0.001 -0 0.055
  gen b.wav synth 0.02 pinknoise bandpass 2500 1500 fade q 0.001 -0 0.018 vol 0.4
  mixall raw.wav a.wav b.wav ;;
jazda)
  # Hoofbeats at a gallop: strides of three hooves on soft ground.
  i=0; parts=()
  for s in 0 1 2 3; do
    for h in "0 95" "0.085 110" "0.17 85"; do
      set -- $h
      at=$(calc "$s*0.40 + $1")
      gen th$i.wav synth 0.09 sine "$2:$(( $2 / 2 ))" fade q 0.002 -0 0.08
      gen cl$i.wav synth 0.035 pinknoise bandpass 1400 900 fade q 0.001 -0 0.03 vol 0.5
      mixall hv$i.wav th$i.wav cl$i.wav
      place hv$i.wav "$at" p$i.wav; parts+=(p$i.wav); i=$((i+1))
    done
  done
  mixall raw.wav "${parts[@]}" ;;
piechota)
  # Marching feet: each step is many boots a few milliseconds apart.
  i=0; parts=()
  for s in 0 1 2 3; do
    for d in 0 0.009 0.021 0.034; do
      at=$(calc "$s*0.40 + $d")
      gen st$i.wav synth 0.11 brownnoise bandpass 420 500 fade q 0.003 -0 0.09
      gen gr$i.wav synth 0.07 pinknoise bandpass 2200 1800 fade q 0.002 -0 0.06 vol 0.35
      mixall bt$i.wav st$i.wav gr$i.wav
      place bt$i.wav "$at" p$i.wav; parts+=(p$i.wav); i=$((i+1))
    done
  done
  mixall raw.wav "${parts[@]}" ;;
walka)
  # Clash of arms: blades ringing on inharmonic partials, three blows.
  i=0; parts=()
  for b in "0 1.00" "0.30 0.93" "0.62 1.07"; do
    set -- $b
    for p in 1240 1870 2710 3650 5200; do
      f=$(calc "$p*$2")
      gen r$i.wav synth 0.5 sine "$f" fade q 0.001 -0 0.49 vol 0.25
      place r$i.wav "$1" p$i.wav; parts+=(p$i.wav); i=$((i+1))
    done
    gen n$i.wav synth 0.04 whitenoise gain -6 highpass 2500 fade q 0.001 -0 0.035 vol 0.7
    place n$i.wav "$1" p$i.wav; parts+=(p$i.wav); i=$((i+1))
  done
  mixall dry.wav "${parts[@]}"
  $S "$t/dry.wav" "$t/raw.wav" gain -n -6 reverb 20 50 40 ;;
smierc)
  # The fall of a unit: a falling low horn, armour striking the ground, a thud.
  gen horn.wav synth 1.1 sawtooth 196:98 gain -6 lowpass 700 tremolo 4 20 fade q 0.05 -0 0.4 vol 0.6
  gen thud.wav synth 0.45 sine 80:35 fade q 0.002 -0 0.4
  gen dirt.wav synth 0.2 brownnoise lowpass 600 fade q 0.002 -0 0.18 vol 0.6
  gen tk1.wav synth 0.12 sine 2300 fade q 0.001 -0 0.11 vol 0.25
  gen tk2.wav synth 0.1 sine 3100 fade q 0.001 -0 0.09 vol 0.2
  place thud.wav 0.55 pt.wav; place dirt.wav 0.55 pd.wav
  place tk1.wav 0.6 p1.wav; place tk2.wav 0.72 p2.wav
  mixall dry.wav horn.wav pt.wav pd.wav p1.wav p2.wav
  $S "$t/dry.wav" "$t/raw.wav" gain -n -6 reverb 25 50 40 ;;
*) echo "unknown cue $name" >&2; exit 1 ;;
esac

# Even loudness: bring the RMS level to the target, unless that would push the
# peak above -1 dBFS.
target=-20
read -r rms peak < <($S "$t/raw.wav" -n stats 2>&1 |
  awk '/^RMS lev dB/ {r=$4} /^Pk lev dB/ {p=$4} END {print r, p}')
gain=$(awk -v r="$rms" -v p="$peak" -v t="$target" \
  'BEGIN { g = t - r; m = -1 - p; if (g > m) g = m; printf "%.3f", g }')
$S "$t/raw.wav" -r $rate -c 1 -b 16 -e signed-integer "$out" gain "$gain" fade h 0.004 -0 0.03
