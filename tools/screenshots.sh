#!/usr/bin/env bash
# Takes the screenshots in docs/ from the real game under Xvfb: the title
# screen, the resolution dialog, the loading screen, the battle screen after a
# new game at 1024x768 and at 800x600, the options dialog, the about screen,
# the turn banner, the board with markers after a few turns, the exit screen,
# and the victory screen at the end of a whole game.
#   tools/screenshots.sh [BUILD_DIR]      (default build/default)
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build/default}" && pwd)
out=$top/docs
. "$top/tools/xvfb_session.sh"
export SDL_AUDIODRIVER=dummy
game=""
stop() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; wait "$game" 2>/dev/null || true; fi
  game=""
  xvfb_session_end
}
trap 'stop; rm -rf "$work"' EXIT

# start WIDTH HEIGHT: one run of the game on a screen of that size.
start() {
  local w=$1 h=$2
  xvfb_session :93 "${w}x${h}"
  (cd "$build/run" && exec ./kordevan) >/dev/null 2>&1 &
  game=$!
  sleep 2
  # Screens are centred: the title 518x438, the resolution dialog 390x225,
  # the options dialog 657x324, the about screen 400x250.
  tx=$(( (w - 518) / 2 )) ty=$(( (h - 438) / 2 ))
  dx=$(( (w - 390) / 2 )) dy=$(( (h - 225) / 2 ))
  ox=$(( (w - 657) / 2 )) oy=$(( (h - 324) / 2 ))
  ax=$(( (w - 400) / 2 )) ay=$(( (h - 250) / 2 ))
}
click() { xdotool mousemove "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { import -window root "$out/$1"; }
crop() { import -window root -crop "$2" +repage "$out/$1"; }
# Board cells in the 1024x768 layout: a sprite at board (L, T) has its centre
# on the screen at (L + 38, T + 90).
cell() { click $(( $1 + 38 )) $(( $2 + 90 )) "${3:-0.6}"; }

start 1024 768
crop title.png 518x438+$tx+$ty
click $(( tx + 452 )) $(( ty + 407 )) 2.5          # START (waits for its cue)
crop resolution.png 390x225+$dx+$dy
click $(( dx + 40 )) $(( dy + 80 )) 0.3            # 1024 x 768
xdotool mousemove $(( dx + 333 )) $(( dy + 180 )) click 1
sleep 0.15
shot loading.png
sleep 1.5
click 20 8 0.4; click 50 29 1                      # Gra, Nowa
shot battle.png
click 60 8 0.4; click 75 29 1                      # Opcje, Gra
xdotool mousemove $(( ox + 430 )) $(( oy + 62 ))   # point at Titanic
sleep 0.5
crop options.png 657x324+$ox+$oy
click $(( ox + 613 )) $(( oy + 300 )) 0.6          # OK
click 115 8 0.4; click 140 51 1                    # Pomoc, O Autorze
crop about.png 440x290+$(( ax - 20 ))+$(( ay - 20 ))
click $(( ax + 208 )) $(( ay + 232 )) 0.6          # Ok
turn() { click 16 35 1; click 512 384 1; }         # end of turn, then the banner's click
click 16 35 1                                      # the Union's turn is announced
shot banner.png
click 512 384 1
# A few turns: the Mongol infantry (Image14) crosses the field and the Order's
# cavalry (Image20) comes to meet it; then Image14 attacks and is clicked
# again, showing move, attack and pit markers together.
cell 240 270; cell 330 225; turn                   # Image14 two cells on
cell 690 225; cell 630 225; turn                   # Image20 one cell left
cell 330 225; cell 420 270; turn
cell 630 225; cell 570 225; turn
cell 420 270; cell 510 225                         # Image14 next to Image20
cell 510 225; cell 570 225                         # its attack marker, then the attack
turn; turn
cell 510 225 1
shot battle-markers.png
click 20 8 0.4; click 50 73 1                      # Gra, Wyjscie
shot exit.png
stop

start 800 600
click $(( tx + 452 )) $(( ty + 407 )) 2.5
click $(( dx + 40 )) $(( dy + 120 )) 0.3           # 800 x 600
click $(( dx + 333 )) $(( dy + 180 )) 2
click 20 8 0.4; click 50 29 1
shot battle-800x600.png
stop
# A whole game to the victory screen: planned through the driver, replayed
# on the real game (the Order wins after about sixteen turns).
python3 "$top/tools/play_to_victory.py" "$build/run/kordevan-drive" "$build/run" "$work/victory.script" "$work/victory.steps" >/dev/null
start 1024 768
click $(( tx + 452 )) $(( ty + 407 )) 2.5
click $(( dx + 40 )) $(( dy + 80 )) 0.3
click $(( dx + 333 )) $(( dy + 180 )) 2
click 20 8 0.4; click 50 29 1
while read -r step a b; do
  case $step in
    turn) click 16 35 0.6; click 512 384 0.6 ;;
    cell) cell "$a" "$b" 0.3 ;;
    tick) sleep 1.2 ;;
    victory) sleep 1 ;;
  esac
done <"$work/victory.steps"
crop victory.png 375x250+$(( (1024 - 375) / 2 ))+$(( (768 - 250) / 2 ))
stop
echo "screenshots in $out"
