#!/usr/bin/env bash
# The real program under a window manager (openbox) turning from one company
# to another, as an accounting office does it:
#   1. a folder that does not exist, given on the command line, is said in a
#      box (not only on the standard error) and the program ends with 1;
#   2. started on a file of company A (its Movtos.DB, as a file manager hands
#      it over), the program opens A's folder;
#   3. "Abrir outra empresa..." (Ctrl+O) with B's folder typed into the
#      folder dialog asks for B's password, then shows B: A's lock is given
#      up and B's taken;
#   4. the "Empresa" menu lists A first, and picking it goes back to A after
#      A's password.
#
#   company_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. OUTPUT_DIR is
# emptied first; it then holds the installations, the program's output and
# the screenshots (shots/*.png), and on a failure shots/failure.png.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2

readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
readonly error_title='^Alvorenta - Erro$'

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"
start_session "$3"
mkdir "$out/a" "$out/b"

locked() { [ -f "$1/.livrocaixa.lock" ]; }

step="prepare the two companies"
for c in a b; do
  { printf 'senha %s\n' "$c" | "$admin" init "$out/$c" && "$admin" demo "$out/$c"; } >"$out/admin-$c.log" 2>&1 ||
    fail "livrocaixa-admin failed: $(cat "$out/admin-$c.log")"
done
start_openbox

step="a folder that does not exist is said in a box"
start_program "$program" "$out/nao-existe"
box=$(first_window "$error_title" 20) || fail "no box for a folder that does not exist"
shot missing-folder-box
grep -q 'não existe' "$out/program.log" || fail "the standard error does not say it"
activate "$box"
key Return
poll 10 eval '! program_running' || fail "the program did not end after the box"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"

step="a file of company A opens A"
start_program "$program" "$out/a/Movtos.DB"
log_in 'senha a' 40
main=$(wait_new_window "main window" 20)
locked "$out/a" || fail "A is not locked"

step="Ctrl+O opens company B"
activate "$main"
key ctrl+o
dialog=$(first_window '^Abrir outra empresa$' 20) || fail "no folder dialog"
activate "$dialog"
shot folder-dialog
key ctrl+a
type_text "$out/b"
key Return
step="B's password, and B open in place of A"
log_in 'senha b' 40
poll 10 eval '! locked "$out/a"' || fail "A's lock stayed"
locked "$out/b" || fail "B is not locked"
shot company-b

step="the Empresa menu goes back to A"
activate "$main"
key alt+e
shot empresa-menu
key 1
step="A's password again, and A open in place of B"
log_in 'senha a' 40
poll 10 eval '! locked "$out/b"' || fail "B's lock stayed"
locked "$out/a" || fail "A is not locked again"

step="leave through the exit dialog"
exit_dialog=$(open_exit_dialog)
confirm_exit "$exit_dialog" 20
echo "company run passed in ${SECONDS}s"
