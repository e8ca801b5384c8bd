#!/usr/bin/env bash
# Every result code of a display change and of the restore, through the
# driver: the request is made and exactly the message of its row (or none)
# follows it.
set -uo pipefail
driver=$1 run_dir=$2
failures=0

# request  code  message ("-" for none)
cases=$(cat <<'TABLE'
1024 0 -
1024 1 Aby zmiany odniosły skutek należy zrestartować system
1024 -1 Błąd podczas ustawiania trybu
1024 -2 Ten tryb nie jest obsługiwany
1024 -3 Nieznany kod wyniku
1024 -4 Nieznany kod wyniku
1024 5 Nieznany kod wyniku
800 0 -
800 1 Aby zmiany odniosły skutek należy zrestartować systi
800 -1 Błąd podczas ustawiania trybu
800 -2 Ten tryb nie jest obsługiwany
800 -3 -
800 -4 -
800 -7 Nieznany kod wyniku
restore 0 Operacja przebiegła pomyślnie
restore 1 Aby zmiany odniosły skutek należy zrestartować systi
restore -1 Błąd podczas ustawiania trybu
restore -2 Ten tryb nie jest obsługiwany
restore -3 Rejestr nie został zaktualizowany
restore -4 Błędne pole dmFields
restore 2 Nieznany kod wyniku
TABLE
)

while read -r request code message; do
  if [ "$request" = restore ]; then
    script=$(printf 'click Image4\nselect RadioButton1\nclick BitBtn1\nadvance 1000\nmenu &Wyjscie\nanswer-display %s\nclick Image2\n' "$code")
    size="1280x1024"
  else
    radio=RadioButton1; size=1024x768
    [ "$request" = 800 ] && { radio=RadioButton2; size=800x600; }
    script=$(printf 'click Image4\nselect %s\nanswer-display %s\nclick BitBtn1\n' "$radio" "$code")
  fi
  output=$(printf '%s\n' "$script" | "$driver" --dir "$run_dir" 2>&1)
  kind=change; [ "$request" = restore ] && kind=restore
  # The line after the request: the message, or the next effect when there is none.
  after=$(printf '%s\n' "$output" | grep -A1 -x "display $kind $size $code" | tail -n +2)
  if ! printf '%s\n' "$output" | grep -qx "display $kind $size $code"; then
    echo "FAIL $request $code: no 'display $kind $size $code' line"; failures=$((failures + 1)); continue
  fi
  if [ "$message" = - ]; then
    case "$after" in message*) echo "FAIL $request $code: unexpected '$after'"; failures=$((failures + 1)) ;; esac
  elif [ "$after" != "message $message" ]; then
    echo "FAIL $request $code: expected 'message $message', got '$after'"; failures=$((failures + 1))
  fi
done <<<"$cases"

[ "$failures" -eq 0 ] && echo "all display result codes show their messages"
exit "$failures"
