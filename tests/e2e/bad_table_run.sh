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
program=$1 admin=$2 fault=$4 table=$5
case "$fault" in
  damaged | missing) ;;
  *) echo "unknown fault: $fault" >&2; exit 2 ;;
esac

readonly error_title='^Alvorenta - Erro$'

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"
start_session "$3"
export XDG_DATA_HOME="$out/home/.local/share"
installation="$out/installation"
mkdir "$installation"

no_login_window() {
  if xdotool search --onlyvisible --name "$login_title" >/dev/null 2>&1; then
    fail "a login window is up"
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
start_openbox
start_program "$program" "$installation"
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
activate "$box"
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
