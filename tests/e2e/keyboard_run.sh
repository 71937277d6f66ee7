#!/usr/bin/env bash
# The real program under a window manager (openbox), driven from the
# keyboard alone as a desktop user drives it:
#   - every window asks the window manager for the system menu and the close
#     box only (its Motif hints: move, resize, close; border, title, menu),
#     and a window of fixed size is offered no maximising;
#   - Ctrl+Shift+P opens the printer set-up; Esc and Ctrl+W close the
#     company, entries and report windows;
#   - Enter on a focused "Visualiza" shows the report, not "Cancela" (which
#     takes the focus on the way);
#   - after each of several prints to a PDF file (and the box that tells the
#     file was written, left with Esc) the preview still answers
#     its keys (Ctrl+P asks to replace the file, Esc closes the preview),
#     with no switch of windows in between.
#
#   keyboard_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. OUTPUT_DIR is
# emptied first; it then holds the installation, the program's output and
# the screenshots (shots/*.png), and on a failure shots/failure.png.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2

readonly password='senha do teclado'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
readonly replace_title='Confirma'    # "Alvorenta - Confirmação": the file exists
readonly motif_hints='0x3, 0x26, 0x1e' # functions and decorations, flagged
readonly prints=5

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"
start_session "$3"
installation="$out/installation"
mkdir "$installation" "$HOME/.config/livrocaixa"
pdf="$out/livro.pdf"
# The printer chosen in an earlier session: a PDF file.
printf '[Impressora]\nArquivo=%s\n' "$pdf" >"$HOME/.config/livrocaixa/livrocaixa.conf"

# The window asks for the system menu and the close box only; one of fixed
# size is offered no maximising ("fixed" as the second argument).
check_hints() {
  local id=$1 what=$2 hints actions
  hints=$(xprop -id "$id" _MOTIF_WM_HINTS)
  [[ "$hints" == *"= $motif_hints,"* ]] || fail "$what asks for other title-bar buttons: $hints"
  if [ "${3:-}" = fixed ]; then
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    [[ "$actions" != *MAXIMIZE* ]] || fail "$what can be maximised: $actions"
  fi
  note "$what: $hints"
}

box_up() { [ -n "$(xdotool search --onlyvisible --name "$replace_title" 2>/dev/null | head -n 1)" ]; }
# The box that tells a PDF file was written and offers to sign it.
offer_up() { [ -n "$(xdotool search --onlyvisible --name '^Alvorenta - Informa.+o$' 2>/dev/null | head -n 1)" ]; }

# Prints the preview's pages with Ctrl+P into the PDF file, then checks the
# preview still takes its keys: Ctrl+P again asks to replace the file, and
# "Não" (Esc) leaves it. A book of a period ("offers" as $3) is followed, on
# its first print only, by the offer to close the period, declined with Esc.
print_and_check_keys() {
  local preview=$1 what=$2 offers=${3:-} i
  for ((i = 1; i <= prints; i++)); do
    rm -f "$pdf"
    if ((i % 2)); then
      key ctrl+p
    else
      # "Imprimir." with the mouse: the button stands at 520, 19 in the
      # panel at 7, 0; 89 x 25.
      xdotool mousemove --window "$preview" $((7 + 520 + 44)) $((19 + 12))
      sleep 0.3
      xdotool click 1
    fi
    poll 20 test -s "$pdf" || fail "$what: print $i wrote no PDF"
    if [ -n "$offers" ] && ((i == 1)); then
      poll 10 box_up || fail "$what: print 1 did not offer to close the period"
      key Escape
      poll 5 eval '! box_up' || fail "$what: the offer to close the period stayed after Esc"
    fi
    poll 10 offer_up || fail "$what: print $i did not tell the file was written"
    key Escape
    poll 5 eval '! offer_up' || fail "$what: the box of the file written stayed after Esc"
    settle
    key ctrl+p
    poll 5 box_up || fail "$what: after print $i the preview took no keys"
    key Escape
    poll 5 eval '! box_up' || fail "$what: the box stayed after Esc"
  done
  note "$what: $prints prints, the keys answered after each"
}

step="prepare the installation"
{ printf '%s\n' "$password" | "$admin" init "$installation" && "$admin" demo "$installation"; } >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin failed: $(cat "$out/admin.log")"

step="start openbox and the program"
start_openbox
start_program "$program" "$installation"

step="log in"
log_in "$password" 40
main=$(wait_new_window "main window" 20)
check_hints "$main" "the main window"

step="the printer set-up from the keyboard"
activate "$main"
key ctrl+shift+p
poll 10 eval '[ -n "$(xdotool search --onlyvisible --name "^Configurar impressora" 2>/dev/null)" ]' ||
  fail "Ctrl+Shift+P opened no printer set-up"
shot printer-setup
key Escape
poll 10 eval '[ -z "$(xdotool search --onlyvisible --name "^Configurar impressora" 2>/dev/null)" ]' ||
  fail "the printer set-up stayed after Esc"

step="Esc and Ctrl+W close the company and entries windows"
for menu in "e c" "l l"; do
  for close in Escape ctrl+w; do
    activate "$main"
    # shellcheck disable=SC2086 # the menu's two letters
    key alt+$menu
    window=$(wait_new_window "window of alt+$menu" 20 "$main")
    [ "$close" = Escape ] || check_hints "$window" "the window of alt+$menu" "$([ "$menu" = "e c" ] && echo fixed)"
    activate "$window"
    key "$close"
    poll 10 window_gone "$window" || fail "$close did not close the window of alt+$menu"
  done
done

step="Enter on a focused Visualiza shows the book"
activate "$main"
key alt+r l
period=$(wait_new_window "cash book window" 20 "$main")
check_hints "$period" "the cash book window"
activate "$period"
type_text 01012024
key Return
type_text 31032024
key Return Return # past the first sheet to Visualiza
window_shown "$period" || fail "Enter before Visualiza closed the cash book window"
key Return
preview=$(wait_new_window "preview of the book" 30 "$main" "$period")
poll 10 window_gone "$period" || fail "the cash book window stayed"
check_hints "$preview" "the preview"
sleep 2 # the build ends
shot book-preview
print_and_check_keys "$preview" "the book" offers
key ctrl+Home
key Escape
poll 10 window_gone "$preview" || fail "Esc did not close the preview of the book"

step="the opening term: Enter on Visualiza, then prints"
activate "$main"
key alt+r a
term=$(wait_new_window "opening term window" 20 "$main")
check_hints "$term" "the opening term window" fixed
activate "$term"
key Tab Tab Tab Tab # the four boxes, then Visualiza
key Return
preview=$(wait_new_window "preview of the opening term" 30 "$main" "$term")
sleep 1
print_and_check_keys "$preview" "the opening term"
key Escape
poll 10 window_gone "$preview" || fail "Esc did not close the preview of the opening term"

step="Esc and Ctrl+W close the closing term window"
for close in Escape ctrl+w; do
  activate "$main"
  key alt+r e
  term=$(wait_new_window "closing term window" 20 "$main")
  activate "$term"
  key "$close"
  poll 10 window_gone "$term" || fail "$close did not close the closing term window"
done

step="leave through the exit dialog"
exit_dialog=$(open_exit_dialog)
check_hints "$exit_dialog" "the exit dialog"
confirm_exit "$exit_dialog" 20
echo "keyboard run passed in ${SECONDS}s"
