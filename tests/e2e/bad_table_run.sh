#!/usr/bin/env bash
# The real program started, under a window manager (openbox), on an
# installation one of whose tables is damaged or missing: one error box
# names the table and what to do, no login window ever shows (the box
# outlives the splash's 8 seconds untouched), and after OK the program ends
# with status 1, its lock removed and no automatic backup made.
#
#   bad_table_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR damaged|missing TABLE
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. OUTPUT_DIR is
# emptied first; it then holds the installation, the program's output and the
# screenshots (shots/*.png), and on a failure shots/failure.png. A program
# built with a sanitizer reports into the output too, and such a report fails
# the run.
set -euo pipefail

if [ $# -ne 5 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR damaged|missing TABLE" >&2
  exit 2
fi
program=$1 admin=$2 out=$3 fault=$4 table=$5
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac
case "$fault" in
  damaged | missing) ;;
  *) echo "unknown fault: $fault" >&2; exit 2 ;;
esac

readonly error_title='^Alvorenta - Erro$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/installation" "$out/shots"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export XDG_DATA_HOME="$out/home/.local/share"
export LC_ALL=C.UTF-8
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
    echo "--- the program's windows:" >&2
    xwininfo -root -tree 2>/dev/null | grep -E 'livrocaixa|Alvorenta' >&2 || true
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then echo "(running)" >&2; fi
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
no_login_window() {
  if xdotool search --onlyvisible --name "$login_title" >/dev/null 2>&1; then
    fail "a login window is up"
  fi
}
shot() {
  settle
  import -window root "$shots/$1.png"
  note "screenshot $1.png"
}
no_sanitizer_report() {
  if grep -qE 'Sanitizer|runtime error:' "$out/program.log"; then
    fail "a sanitizer reported: $(grep -m1 -E 'Sanitizer|runtime error:' "$out/program.log")"
  fi
}

step="prepare the installation"
printf 'senha do teste\n' | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
"$admin" demo "$installation" >>"$out/admin.log" 2>&1 || fail "livrocaixa-admin demo failed: $(cat "$out/admin.log")"
[ -f "$installation/$table" ] || fail "the installation has no $table"
if [ "$fault" = damaged ]; then
  # Bytes 4096 to 6095, the start of the second page, overwritten with "Z".
  head -c 2000 /dev/zero | tr '\0' 'Z' | dd of="$installation/$table" bs=1 seek=4096 conv=notrunc status=none
  expected="A tabela $table está danificada"
  advice=("livrocaixa-admin check $installation" "livrocaixa-admin restore ARQUIVO $installation")
else
  rm "$installation/$table"
  expected="Falta a tabela $table em $installation."
  advice=("livrocaixa-admin restore ARQUIVO $installation" "livrocaixa-admin init $installation")
fi

step="start openbox and the program"
# Openbox runs its start command once it manages windows; a window mapped
# while it is still starting would stay unmapped.
openbox --startup "touch $out/openbox-ready" >"$out/openbox.log" 2>&1 &
wm_pid=$!
poll 20 test -e "$out/openbox-ready" || fail "openbox did not start"
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$program" "$installation" >"$out/program.log" 2>&1 &
program_pid=$!
started=$SECONDS

step="wait for the error box"
box=$(first_window "$error_title" 60) || fail "no error box within 60 s"
note "error box $box"
no_login_window
shot error-box

step="leave the box untouched past the splash's 8 seconds"
while [ $((SECONDS - started)) -lt 11 ]; do
  program_running || fail "the program ended with the box unanswered"
  no_login_window
  sleep 0.2
done
window_shown "$box" || fail "the error box went unanswered"
shot error-box-after-8s

step="answer the box"
timeout 10 xdotool windowactivate --sync "$box" || fail "the error box did not become active"
xdotool key Return

step="wait for the program to end"
poll 30 eval '! program_running' || fail "the program was still running 30 s after OK"
status=0
wait "$program_pid" || status=$?
program_pid=""
note "the program ended with status $status"
no_sanitizer_report
[ "$status" -eq 1 ] || fail "the program ended with status $status, not 1"

step="check what the program said and left"
grep -qF "livrocaixa: $expected" "$out/program.log" || fail "the program did not say \"$expected\""
for line in "${advice[@]}"; do
  grep -qF "    $line" "$out/program.log" || fail "the program did not advise \"$line\""
done
[ "$(grep -c '^livrocaixa: ' "$out/program.log")" -eq 1 ] || fail "more than one message"
[ ! -e "$installation/.livrocaixa.lock" ] || fail "the lock was left behind"
if compgen -G "$installation/backups/*" >/dev/null; then
  fail "an automatic backup was made: $(ls "$installation/backups")"
fi
echo "$fault $table: one box, status 1, lock removed, no backup (${SECONDS}s)"
