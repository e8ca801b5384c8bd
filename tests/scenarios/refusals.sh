#!/usr/bin/env bash
# Every kind of line the driver refuses: the lines before it run, nothing
# runs after it, standard error names the line and the reason, and the
# driver ends with status 2.
set -uo pipefail
driver=$1 run_dir=$2
failures=0

# Reaches the battle screen, the active one, with the board shown.
to_battle='click Image4;select RadioButton1;click BitBtn1;advance 1000'

# refused line | message on standard error | lines run before it (";" between)
cases=$(cat <<'TABLE'
frobnicate|unknown command frobnicate|
click Image99|unknown element Image99|
press TForm2.Image3|screen TForm2 is not the active screen|
move TForm12.Image4|unknown screen TForm12|
click|usage: click NAME|
close now|usage: close|
release|release without a pressed button|
press Image4 middle|unknown button middle|
select Image4|unknown radio button Image4|
type Edit1 Jan|unknown edit box Edit1|
menu &Nowa|unknown menu item &Nowa|
advance -5|advance needs a number of milliseconds|
dump TForm0|unknown screen TForm0|
pressat 30 30|screen TForm2 is not the active screen|
pressat 1000 30|board position 1000 30 is not in view|TO_BATTLE
key Insert|unknown key Insert|TO_BATTLE
key|usage: key KEY|
hover Image99|unknown element Image99|
TABLE
)

while IFS='|' read -r line message before; do
  before=${before/TO_BATTLE/$to_battle}
  script=$(printf '%s\n' "$before" | tr ';' '\n' | sed '/^$/d'; echo 'mark the next line is refused'; echo "$line")
  number=$(printf '%s\n' "$script" | wc -l)
  errors=$(mktemp)
  output=$(printf '%s\n' "$script" | "$driver" --dir "$run_dir" 2>"$errors")
  status=$?
  what=$(cat "$errors"); rm -f "$errors"
  last=$(printf '%s\n' "$output" | tail -n 1)
  if [ "$status" != 2 ]; then
    echo "FAIL '$line': status $status, expected 2"; failures=$((failures + 1))
  elif [ "$last" != "mark the next line is refused" ]; then
    echo "FAIL '$line': output went on: '$last'"; failures=$((failures + 1))
  elif [ "$what" != "kordevan-drive: line $number: $message" ]; then
    echo "FAIL '$line': expected 'kordevan-drive: line $number: $message', got '$what'"; failures=$((failures + 1))
  fi
done <<<"$cases"

[ "$failures" -eq 0 ] && echo "every refused line ends the driver with status 2 and its reason"
exit "$failures"
