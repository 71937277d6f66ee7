#!/usr/bin/env bash
# One run of the real program on an X display, driven as a person drives it:
# log in, open the entries, add an entry, show the balances, preview the cash
# book for the entry's month, close the preview and leave through the exit
# dialog. Then the entry as stored in the table file is checked: its texts as
# typed and the balance the balances tab computed.
#
#   run_program.sh LIVROCAIXA LIVROCAIXA_ADMIN PRINT_ENTRIES OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh). OUTPUT_DIR is emptied first; it then holds the installation, the
# program's output and a screenshot of every main step (shots/*.png), and on a
# failure shots/failure.png. Every wait has a time limit; a step that runs out
# of time says what it waited for.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN PRINT_ENTRIES OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2 print_entries=$3 out=$4
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac

readonly password='senha do teste e2e'
readonly history='Recebimento de serviço à vista'
readonly document='NF 123'
# Typed as a Brazilian user types them; stored as 1500.75 - 250.3.
readonly date_typed='15032024' amount_in='1500,75' amount_out='250,30'
readonly expected_entry="1|15/03/2024|$history|$document|1500.75|250.3|1250.45"
readonly caption='^Alvorenta - Livro Caixa     Ver 1\.0$'
# xdotool matches the legacy title property, whose encoding follows the C
# library's locale; the machine need not have the Brazilian one, so the
# accented letters of a title are matched by any character.
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/installation" "$out/shots"
chmod 700 "$out/runtime"
# Nothing of the user's own configuration is read or written.
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export LC_ALL=C.UTF-8 # for xdotool's typing of accented letters
installation="$out/installation"
shots="$out/shots"

step="start"
program_pid=""
shot_number=0

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

on_exit() {
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAILED at step: $step" >&2
    import -window root "$shots/failure.png" 2>/dev/null || true
    echo "--- visible windows:" >&2
    for id in $(xdotool search --onlyvisible --name '.' 2>/dev/null); do
      echo "  $id $(xdotool getwindowname "$id" 2>/dev/null)" >&2
    done
    echo "--- program output:" >&2
    cat "$out/program.log" >&2 2>/dev/null || true
    echo "--- screenshots in $shots" >&2
  fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
}
trap on_exit EXIT
set -E
trap 'echo "command failed (line $LINENO): $BASH_COMMAND" >&2' ERR

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# The first visible window whose title matches, other than the ids given.
new_window() {
  local title=$1 id
  shift
  for id in $(xdotool search --onlyvisible --name "$title" 2>/dev/null); do
    [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
  done
  return 1
}

# Waits for a new visible window with the title; prints its id.
wait_new_window() {
  local what=$1 title=$2 limit=$3
  shift 3
  local end=$((SECONDS + limit)) id
  until id=$(new_window "$title" "$@"); do
    program_running || fail "the program ended while waiting for $what"
    [ "$SECONDS" -lt "$end" ] || fail "no $what (a window titled /$title/) within ${limit}s"
    sleep 0.1
  done
  echo "$id"
}

wait_window_gone() {
  local what=$1 id=$2 limit=$3
  poll "$limit" window_gone "$id" || fail "$what did not close within ${limit}s"
}

# Gives the window the keyboard focus (there is no window manager to do it).
focus() {
  timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 did not take the keyboard focus"
}

# A message box of the program (its errors or the platform's) means the road
# went wrong.
no_message_box() {
  local id
  if id=$(new_window '^(Alvorenta - (Erro|erro|Confirma.+|Informa.+)|livrocaixa)$'); then
    fail "an unexpected message box is up: \"$(xdotool getwindowname "$id")\""
  fi
}

shot() {
  settle
  shot_number=$((shot_number + 1))
  local file
  file=$(printf '%s/%02d-%s.png' "$shots" "$shot_number" "$1")
  import -window root "$file"
  note "screenshot $(basename "$file")"
}

key() { xdotool key --delay 60 "$@"; }

click() {
  local window=$1 x=$2 y=$3
  xdotool mousemove --window "$window" --sync "$x" "$y"
  xdotool click 1
}

# The top of the current tab sheet of the entries window, in the window's
# coordinates: one pixel below the frame line of the page control's pane,
# found in a column right of the tabs. The page control stands at 9, 40.
sheet_top() {
  local window=$1 wx wy
  eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
  wx=$X wy=$Y
  import -window root -crop "1x80+$((wx + 9 + 700))+$((wy + 40))" txt:- |
    awk 'NR == 2 { first = $3 }
         NR > 2 && !found && $3 != first { split($1, at, "[,:]"); print 40 + at[2] + 1; found = 1 }'
}

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
# The program finds its tables beside its executable.
cp "$program" "$installation/livrocaixa"

step="start the program"
# Brazilian number settings, as the program's users have them.
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$installation/livrocaixa" >"$out/program.log" 2>&1 &
program_pid=$!
note "program started (pid $program_pid)"

step="wait for the login window (after the 8 s splash)"
login=$(first_window "$login_title" 40) ||
  fail "no login window within 40 s"
[ -n "$login" ] || fail "no login window within 40 s"
note "login window $login"
shot login
focus "$login"
type_text "$password"
key Return

step="wait for the main window after the password"
wait_window_gone "the login window" "$login" 20
main=$(first_window "$caption" 20) ||
  fail "no main window within 20 s of the password"
note "main window $main"
no_message_box
shot main-window

step="open the entries window: Lançamentos, Lançamentos/Consultas"
focus "$main"
key alt+l
shot entries-menu
key l
entries=$(wait_new_window "entries window" "$caption" 20 "$main")
note "entries window $entries"
focus "$entries"
no_message_box
shot entries-window

step="add an entry: the add button, then date, history, document and amounts"
top=$(sheet_top "$entries")
[ -n "$top" ] || fail "the tab sheet of the entries window was not found on the screen"
# The buttons' panel stands at 8, 468 in the sheet, the buttons at 4 in the
# panel, 25 x 25: add at 200, save at 145. The sheet's left edge is 1 px
# inside the page control at 9.
buttons_y=$((top + 468 + 4 + 12))
click "$entries" $((10 + 8 + 200 + 12)) "$buttons_y"
type_text "$date_typed"
key Return
type_text "$history"
key Return
type_text "$document"
key Return
type_text "$amount_in"
key Return
type_text "$amount_out"
key Return
no_message_box
shot entry-typed

step="save the entry"
click "$entries" $((10 + 8 + 145 + 12)) "$buttons_y"
no_message_box
shot entry-saved

step="show the balances tab (Saldos), which computes every balance"
key alt+s
no_message_box
shot balances

step="open the cash book window: Relatórios, Livro Caixa"
focus "$main"
key alt+r
key l
period=$(wait_new_window "cash book window" "$caption" 20 "$main" "$entries")
note "cash book window $period"
focus "$period"

step="preview the cash book of March 2024"
type_text 01032024
key Return
type_text 31032024
no_message_box
shot cash-book-period
# Enter moves the focus on to the first sheet (kept as proposed), then to
# Visualiza, which takes the third Enter.
key Return
key Return
key Return
preview=$(wait_new_window "preview window" "$caption" 30 "$main" "$entries" "$period")
note "preview window $preview"
wait_window_gone "the cash book window" "$period" 10
no_message_box
shot preview

step="close the preview with its Sair button"
# The button stands at 664, 19 in the panel at 7, 0; 89 x 25.
click "$preview" $((7 + 664 + 44)) $((19 + 12))
wait_window_gone "the preview window" "$preview" 10

step="leave: Empresa, Sair, then Confirma with the first option"
focus "$main"
key alt+e
key s
exit_dialog=$(wait_new_window "exit dialog" "$caption" 20 "$main" "$entries")
note "exit dialog $exit_dialog"
focus "$exit_dialog"
shot exit-dialog
key Return

step="wait for the program to end"
poll 20 eval '! program_running' || fail "the program was still running 20 s after Confirma"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
note "program ended"

step="check the entry stored in Movtos.DB"
entries_text=$("$print_entries" "$installation") || fail "print_entries could not read the tables"
if [ "$entries_text" != "$expected_entry" ]; then
  fail "$(printf 'stored entries:\n%s\nexpected:\n%s' "$entries_text" "$expected_entry")"
fi
note "stored: $entries_text"
echo "end-to-end run passed in ${SECONDS}s"
