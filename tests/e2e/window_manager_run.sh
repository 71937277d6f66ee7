#!/usr/bin/env bash
# The real program under a window manager (openbox), as a user meets it on a
# desktop: the sub-windows stay above the main window they disable, its
# close box does nothing meanwhile, and the grids, title panels and term
# windows are shot for a person to look at.
#
#   window_manager_run.sh LIVROCAIXA LIVROCAIXA_ADMIN PRINT_ENTRIES OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. OUTPUT_DIR is emptied first; it then holds
# the installation, the program's output and the screenshots (shots/*.png),
# and on a failure shots/failure.png.
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN PRINT_ENTRIES OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2 print_entries=$3

readonly password='senha do teste openbox'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$' # the closing term has "Ver1.0"
# Typed as a Brazilian user types them; the second brings the balance to
# -99.999.999.999,99, the widest amount the grids show whole.
readonly expected_entries="1|01/03/2024|Aluguel|||1850|-1850
2|02/03/2024|Fornecedor|||99999998149.99|-99999999999.99"

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"
start_session "$4"
installation="$out/installation"
mkdir "$installation"

# The window ids from the bottom of the window manager's stacking order to
# its top, in decimal.
stacking() {
  xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //' | tr ',' '\n' | while read -r id; do printf '%d\n' "$id"; done
}
# Whether window $1 stands above window $2.
above() { stacking | awk -v a="$1" -v b="$2" '$1 == a { ia = NR } $1 == b { ib = NR } END { exit !(ia > ib) }'; }

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
cp "$program" "$installation/livrocaixa"

step="start openbox and the program"
start_openbox
start_program "$installation/livrocaixa"

step="log in"
log_in "$password" 40
main=$(wait_new_window "main window" 20)
note "main window $main"

step="the company window stays above the main window it disables"
activate "$main"
key alt+e c
company=$(wait_new_window "company window" 20 "$main")
[[ "$(xprop -id "$company" WM_TRANSIENT_FOR)" == *"$(printf '0x%x' "$main")" ]] ||
  fail "the company window is not kept above the main window: $(xprop -id "$company" WM_TRANSIENT_FOR)"
# A click on the disabled main window, far from the company window.
xdotool mousemove --sync 1200 900 click 1
settle
above "$company" "$main" || fail "a click on the main window raised it over the company window"
shot company-after-click-on-main

step="the main window's close box does nothing while it is disabled"
activate "$main" # openbox gives it the focus even though it takes no input
key alt+F4
sleep 1
window_shown "$main" || fail "the main window closed while the company window disabled it"
[ "$(program_windows | wc -l)" -eq 2 ] || fail "a window opened on the close box: $(program_windows | tr '\n' ' ')"
above "$company" "$main" || fail "the company window went under the main window"

step="the title panel of the company window, then close it"
activate "$company"
shot company-window
key alt+F4
poll 10 window_gone "$company" || fail "the company window did not close"

step="two entries typed with the keyboard"
activate "$main"
key alt+l l
entries=$(wait_new_window "entries window" 20 "$main")
activate "$entries"
entry() {
  key Insert
  type_text "$1"; key Return
  type_text "$2"; key Return Return Return
  type_text "$3"
  key ctrl+s
}
entry 01032024 Aluguel 1850
entry 02032024 Fornecedor 99999998149,99
shot search-grid
key alt+s
shot balances-grid
key alt+t
shot totals-grid

step="the Reindexa boxes, their titles whole"
activate "$main"
key alt+u r
poll 10 eval '[ -n "$(xdotool search --onlyvisible --name "^Alvorenta - Confirma" 2>/dev/null)" ]' ||
  fail "no Reindexa question"
shot reindexa-question
key Escape # Não
poll 10 eval '[ -n "$(xdotool search --onlyvisible --name "^Alvorenta - Informa" 2>/dev/null)" ]' ||
  fail "no Reindexa answer"
shot reindexa-not-done
key Return
poll 10 eval '[ -z "$(xdotool search --onlyvisible --name "^Alvorenta - Informa" 2>/dev/null)" ]' ||
  fail "the Reindexa answer stayed"

step="the term and period windows"
for menu in a e l; do
  activate "$main"
  key alt+r "$menu"
  window=$(wait_new_window "window of Relatórios $menu" 20 "$main" "$entries")
  shot "reports-$menu"
  activate "$window"
  key alt+F4
  poll 10 window_gone "$window" || fail "the window of Relatórios $menu did not close"
done

step="leave through the exit dialog"
exit_dialog=$(open_exit_dialog "$entries")
above "$exit_dialog" "$main" || fail "the exit dialog is under the main window"
confirm_exit "$exit_dialog" 20

step="check the entries stored"
stored=$("$print_entries" "$installation") || fail "print_entries could not read the tables"
[ "$stored" = "$expected_entries" ] || fail "$(printf 'stored entries:\n%s\nexpected:\n%s' "$stored" "$expected_entries")"
echo "window manager run passed in ${SECONDS}s"
