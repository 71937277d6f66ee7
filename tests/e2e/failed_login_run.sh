#!/usr/bin/env bash
# The real program's login given up on an X display: four wrong passwords
# (each of the first three answered by its message box) end the program
# with exit status 1, without the day's backup and with the folder's lock
# gone; "Cancela" at the login ends it with status 0.
#
#   failed_login_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh). OUTPUT_DIR is emptied first; it then
# holds the installation, the program's output and, on a failure,
# shots/failure.png.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2 out=$3
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac

readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'
readonly error_title='^Alvorenta - Erro$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/shots"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export LC_ALL=C.UTF-8
installation="$out/installation"
step="start"
program_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

on_exit() {
  local rc=$?
  if [ $rc -ne 0 ]; then
    echo "FAILED at step: $step" >&2
    import -window root "$out/shots/failure.png" 2>/dev/null || true
    cat "$out/program.log" >&2 2>/dev/null || true
  fi
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then
    kill "$program_pid" 2>/dev/null || true
  fi
  [ -z "${holder_pid:-}" ] || kill "$holder_pid" 2>/dev/null || true
}
trap on_exit EXIT

# The X server starts afresh when its last client goes, and refuses
# connections meanwhile: a client held for the whole run keeps the display
# up between the program's two runs.
xprop -root -spy >/dev/null 2>&1 &
holder_pid=$!

program_running() { kill -0 "$program_pid" 2>/dev/null; }
focus() { timeout 10 xdotool windowfocus --sync "$1" || fail "window $1 did not take the keyboard focus"; }

step="prepare the installation"
printf 'a senha certa\n' | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"

# Starts the program on the installation and waits for its login window.
start_to_login() {
  QT_QPA_PLATFORM=xcb "$program" "$installation" >"$out/program.log" 2>&1 &
  program_pid=$!
  login=$(first_window "$login_title" 40) || fail "no login window within 40 s"
  focus "$login"
}

# Waits for the program's end; its exit status goes to $status.
wait_for_end() {
  poll 20 eval '! program_running' || fail "the program was still running 20 s later"
  status=0
  wait "$program_pid" || status=$?
  program_pid=""
}

# What a run left in the folder must be: no lock, and backups only when asked.
check_left() {
  local what=$1
  [ ! -e "$installation/.livrocaixa.lock" ] || fail "$what: the lock was left in the folder"
  if [ -n "$(ls -A "$installation/backups" 2>/dev/null)" ]; then
    fail "$what: a backup was made: $(ls "$installation/backups")"
  fi
}

step="four wrong passwords"
start_to_login
for attempt in 1 2 3 4; do
  xdotool type --delay 60 -- "errada $attempt"
  xdotool key Return
  if [ "$attempt" -lt 4 ]; then
    box=$(first_window "$error_title" 20) || fail "no message box after wrong password $attempt"
    focus "$box"
    xdotool key Return
    poll 10 window_gone "$box" || fail "the message box of attempt $attempt did not close"
    focus "$login"
  fi
done
wait_for_end
[ "$status" -eq 1 ] || fail "four wrong passwords ended the program with status $status, not 1"
check_left "four wrong passwords"
note "four wrong passwords: status 1, no backup"

step="Cancela at the login"
start_to_login
xdotool key Escape
wait_for_end
[ "$status" -eq 0 ] || fail "Cancela ended the program with status $status, not 0"
[ ! -e "$installation/.livrocaixa.lock" ] || fail "Cancela: the lock was left in the folder"
note "Cancela: status 0"
echo "failed login run passed in ${SECONDS}s"
