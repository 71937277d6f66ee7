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
program=$1 admin=$2 out=$3
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac

readonly password='senha do teste'
readonly caption='^Alvorenta - Livro Caixa     Ver 1\.0$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/installation" "$out/shots"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export XDG_DATA_HOME="$out/home/.local/share"
export LC_ALL=C.UTF-8 # for xdotool's typing
installation="$out/installation"
shots="$out/shots"

step="start"
program_pid="" wm_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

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

program_running() { kill -0 "$program_pid" 2>/dev/null; }
activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "window $1 did not become active"; }
shot() {
  settle
  import -window root "$shots/$1.png"
  note "screenshot $1.png"
}

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
"$admin" demo "$installation" >>"$out/admin.log" 2>&1 || fail "livrocaixa-admin demo failed: $(cat "$out/admin.log")"

step="start openbox and the program"
# Openbox runs its start command once it manages windows; a window mapped
# while it is still starting would stay unmapped.
openbox --startup "touch $out/openbox-ready" >"$out/openbox.log" 2>&1 &
wm_pid=$!
poll 20 test -e "$out/openbox-ready" || fail "openbox did not start"
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$installation" >"$out/program.log" 2>&1 &
program_pid=$!

step="wait for the login window (after the 8 s splash)"
login=$(first_window "$login_title" 90) || fail "no login window within 90 s"
if xdotool search --onlyvisible --name '^(Alvorenta - Erro|livrocaixa)$' >/dev/null 2>&1; then
  fail "an error box is up"
fi
shot login
activate "$login"
type_text "$password"
xdotool key Return

step="wait for the main window"
main=$(first_window "$caption" 60) || fail "no main window within 60 s of the password"
shot main-window

step="leave: Empresa, Sair, then Confirma with the first option"
activate "$main"
xdotool key --delay 100 alt+e s
exit_dialog=""
end=$((SECONDS + 60))
until [ -n "$exit_dialog" ]; do
  for id in $(xdotool search --onlyvisible --name "$caption" 2>/dev/null || true); do
    [ "$id" != "$main" ] && xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' && exit_dialog=$id
  done
  program_running || fail "the program ended while waiting for the exit dialog"
  [ "$SECONDS" -lt "$end" ] || fail "no exit dialog within 60 s"
  sleep 0.2
done
activate "$exit_dialog"
shot exit-dialog
xdotool key Return

step="wait for the program to end"
poll 90 eval '! program_running' || fail "the program was still running 90 s after Confirma"
status=0
wait "$program_pid" || status=$?
program_pid=""
if grep -qE 'Sanitizer|runtime error:' "$out/program.log"; then
  fail "a sanitizer reported: $(grep -m1 -E 'Sanitizer|runtime error:' "$out/program.log")"
fi
[ "$status" -eq 0 ] || fail "the program ended with status $status"
[ ! -e "$installation/.livrocaixa.lock" ] || fail "the lock was left behind"
compgen -G "$installation/backups/livrocaixa-*.tar" >/dev/null || fail "no automatic backup was made"
echo "start-up road: login, main window, exit with status 0 and a backup (${SECONDS}s)"
