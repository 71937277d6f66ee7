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
program=$1 admin=$2 out=$3
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac

readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'
readonly error_title='^Alvorenta - Erro$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/a" "$out/b" "$out/shots"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export LC_ALL=C.UTF-8
shots="$out/shots"

step="start"
program_pid="" wm_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"

on_exit() {
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAILED at step: $step" >&2
    import -window root "$shots/failure.png" 2>/dev/null || true
    echo "--- program output:" >&2
    cat "$out/program.log" >&2 2>/dev/null || true
  fi
  for pid in "$program_pid" "$wm_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
}
trap on_exit EXIT
set -E
trap 'echo "command failed (line $LINENO): $BASH_COMMAND" >&2' ERR

locked() { [ -f "$1/.livrocaixa.lock" ]; }

# Types the password into the window that asks for it, and confirms.
log_in() {
  local window
  window=$(first_window "$login_title" 40) || fail "no password window for $1"
  activate "$window"
  type_text "$2"
  key Return
  poll 20 window_gone "$window" || fail "the password window for $1 stayed"
}

step="prepare the two companies"
for c in a b; do
  { printf 'senha %s\n' "$c" | "$admin" init "$out/$c" && "$admin" demo "$out/$c"; } >"$out/admin-$c.log" 2>&1 ||
    fail "livrocaixa-admin failed: $(cat "$out/admin-$c.log")"
done
start_openbox "$out/openbox.log"

step="a folder that does not exist is said in a box"
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$out/nao-existe" >"$out/program.log" 2>&1 &
program_pid=$!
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
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$out/a/Movtos.DB" >"$out/program.log" 2>&1 &
program_pid=$!
log_in A 'senha a'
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
log_in B 'senha b'
poll 10 eval '! locked "$out/a"' || fail "A's lock stayed"
locked "$out/b" || fail "B is not locked"
shot company-b

step="the Empresa menu goes back to A"
activate "$main"
key alt+e
shot empresa-menu
key 1
log_in A 'senha a'
poll 10 eval '! locked "$out/b"' || fail "B's lock stayed"
locked "$out/a" || fail "A is not locked again"

step="leave through the exit dialog"
activate "$main"
key alt+e s
exit_dialog=$(wait_new_window "exit dialog" 20 "$main")
activate "$exit_dialog"
key Return
poll 20 eval '! program_running' || fail "the program was still running 20 s after Confirma"
status=0
wait "$program_pid" || status=$?
program_pid=""
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "company run passed in ${SECONDS}s"
