#!/usr/bin/env bash
# The start-up road of the real program on a sound installation, under a
# window manager (openbox): the splash, its check of the tables, the login
# window after 8 seconds, the password, the main window, and out through the
# exit dialog with status 0, the lock removed and the day's backup made.
#
#   start_up_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. OUTPUT_DIR is
# emptied first; it then holds the installation, the program's output and
# the screenshots (shots/*.png), and on a failure shots/failure.png. A
# program built with a sanitizer reports into the output, and such a report
# fails the run.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2

readonly password='senha do teste'
readonly caption='^Alvorenta - Livro Caixa     Ver 1\.0$'

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"
start_session "$3"
export XDG_DATA_HOME="$out/home/.local/share"
installation="$out/installation"
mkdir "$installation"

# Before the password: no error box is up beside the login window.
no_error_box_beside_login() {
  if xdotool search --onlyvisible --name '^(Alvorenta - Erro|livrocaixa)$' >/dev/null 2>&1; then
    fail "an error box is up"
  fi
  shot login
}

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
"$admin" demo "$installation" >>"$out/admin.log" 2>&1 || fail "livrocaixa-admin demo failed: $(cat "$out/admin.log")"

step="start openbox and the program"
start_openbox
start_program "$program" "$installation"

step="the login window (after the 8 s splash), the password"
log_in "$password" 90 no_error_box_beside_login

step="wait for the main window"
main=$(wait_new_window "main window" 60)
shot main-window

step="leave: Empresa, Sair, then Confirma with the first option"
exit_dialog=$(open_exit_dialog)
activate "$exit_dialog"
shot exit-dialog
confirm_exit "$exit_dialog" 90
no_sanitizer_report
[ ! -e "$installation/.livrocaixa.lock" ] || fail "the lock was left behind"
compgen -G "$installation/backups/livrocaixa-*.tar" >/dev/null || fail "no automatic backup was made"
echo "start-up road: login, main window, exit with status 0 and a backup (${SECONDS}s)"
