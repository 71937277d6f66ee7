#!/usr/bin/env bash
# The real program printing the cash book on a print server's queue, the
# server a cupsd of the run's own (its configuration, spool and socket in a
# temporary folder, its log copied to OUTPUT_DIR; the queue prints into a PDF
# file there):
#   1. the server frozen (SIGSTOP) under "Imprimir.": the progress window
#      stays up and paints (moved, it is drawn anew at its new place), and
#      "Cancela" closes it at once; thawed, the server prints nothing and
#      keeps no job, and no sheet counts;
#   2. the server alive: the book is printed whole on Letter paper, the
#      last printed sheet moves on, and the program offers to close the
#      book's period (declined; the cancelled print offered nothing);
#   3. the queue refusing jobs: a box says so and the sheet stays.
#
#   print_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh). Screenshots go to OUTPUT_DIR/shots.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
program=$1 admin=$2 out=$3
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac

readonly password='senha da impressão'
readonly caption='^Alvorenta - Livro Caixa     Ver 1\.0$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'

rm -rf "$out"
mkdir -p "$out/home/.config/livrocaixa" "$out/runtime" "$out/installation" "$out/shots"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export LC_ALL=C.UTF-8
installation="$out/installation"
shots="$out/shots"
step="start"
program_pid="" cupsd_pid=""

source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

on_exit() {
  local rc=$?
  [ $rc -eq 0 ] || {
    echo "FAILED at step: $step" >&2
    import -window root "$shots/failure.png" 2>/dev/null || true
    cat "$out/program.log" >&2 2>/dev/null || true
  }
  [ -z "$cupsd_pid" ] || { kill -CONT "$cupsd_pid" && kill "$cupsd_pid" && wait "$cupsd_pid"; } 2>/dev/null || true
  [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
  [ -z "${cups:-}" ] || { cp -r "$cups/log" "$out/cups-log" 2>/dev/null; rm -rf "$cups"; } || true
}
trap on_exit EXIT

shot() { import -window root "$shots/$1.png"; }
last_sheet() { sed -n 's/^UltimaFolha=//p' "$installation/livrocaixa.ini" 2>/dev/null; }
# Number of distinct colours in a part of the screen: 1 where nothing is drawn.
colours_in() { import -window root -crop "$1" txt:- | awk 'NR > 1 { print $3 }' | sort -u | wc -l; }

step="start the print server"
# In a folder of its own under the temporary folder: the filters run as the
# server's user, which (as root, cupsd wants another) must reach the spool.
cups=$(mktemp -d "${TMPDIR:-/tmp}/livrocaixa-cups-XXXXXX")
chmod 755 "$cups"
mkdir -p "$cups"/{spool,cache,state,log,run,printed}
user_lines=""
[ "$(id -u)" -ne 0 ] || user_lines=$'User lp\nGroup lp'
cat >"$cups/cupsd.conf" <<EOF
Listen $cups/run/cups.sock
Browsing No
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
    Allow all
  </Limit>
</Policy>
EOF
cat >"$cups/cups-files.conf" <<EOF
ServerRoot $cups
RequestRoot $cups/spool
TempDir $cups/spool
CacheDir $cups/cache
StateDir $cups/state
AccessLog $cups/log/access_log
ErrorLog $cups/log/error_log
PageLog $cups/log/page_log
Printcap $cups/printcap
FileDevice Yes
$user_lines
EOF
/usr/sbin/cupsd -f -c "$cups/cupsd.conf" -s "$cups/cups-files.conf" &
cupsd_pid=$!
export CUPS_SERVER="$cups/run/cups.sock"
poll 15 eval 'LC_ALL=C lpstat -r 2>/dev/null | grep -q "is running"' || fail "the print server did not answer"
printed="$cups/printed/escritorio.pdf"
lpadmin -p escritorio -E -v "file://$printed" -m lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd 2>/dev/null ||
  fail "the queue could not be made"
# The printer chosen in an earlier session.
printf '[Impressora]\nNome=escritorio\n' >"$HOME/.config/livrocaixa/livrocaixa.conf"

step="prepare the installation"
{ printf '%s\n' "$password" | "$admin" init "$installation" && "$admin" demo "$installation"; } >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin failed: $(cat "$out/admin.log")"
cp "$program" "$installation/livrocaixa"

step="log in"
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$installation/livrocaixa" >"$out/program.log" 2>&1 &
program_pid=$!
login=$(first_window "$login_title" 40) || fail "no login window within 40 s"
xdotool windowfocus --sync "$login"
type_text "$password"
xdotool key Return
main=$(first_window "$caption" 20) || fail "no main window"
poll 20 window_gone "$login" || fail "the login window stayed"

step="preview the cash book of the first quarter of 2024"
xdotool windowfocus --sync "$main"
xdotool key alt+r
sleep 0.3
xdotool key l
others() { xdotool search --onlyvisible --name "$caption" 2>/dev/null | grep -v "^$main\$" | head -n 1; }
poll 20 eval '[ -n "$(others)" ]' || fail "no cash book window"
period=$(others)
xdotool windowfocus --sync "$period"
type_text 01012024
xdotool key Return
type_text 31032024
xdotool key Return Return Return # past the first sheet to Visualiza, which takes the third
poll 30 window_gone "$period" || fail "no preview"
preview=$(others)
[ -n "$preview" ] || fail "no preview window"
sleep 2 # the build ends
imprimir() {
  # The button stands at 520, 19 in the panel at 7, 0; 89 x 25. (No --sync:
  # it waits for a motion that never comes when the pointer is there already.)
  xdotool mousemove --window "$preview" $((7 + 520 + 44)) $((19 + 12))
  sleep 0.3
  xdotool click 1
}

step="print with the server frozen"
kill -STOP "$cupsd_pid"
imprimir
progress=$(first_window '^Impress' 20) || fail "no progress window"
sleep 3
window_shown "$progress" || fail "the progress window went while the server was frozen"
xdotool windowmove --sync "$progress" 700 600 || true
# Drawn anew at its new place: more than the one colour of the bare screen
# (a loaded machine may take a moment).
drawn_at_new_place() {
  eval "$(xdotool getwindowgeometry --shell "$progress" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
  drawn=$(colours_in "${WIDTH}x${HEIGHT}+${X}+${Y}")
  [ "$X" -eq 700 ] && [ "$drawn" -gt 5 ]
}
poll 10 drawn_at_new_place || fail "the progress window was not drawn at its new place ($drawn colours)"
note "progress window at $X,$Y ${WIDTH}x$HEIGHT: $drawn colours"
shot frozen-progress-moved
window_shown "$progress" || fail "the progress window went while the server was frozen"

step="Cancela with the server frozen"
xdotool windowfocus --sync "$progress"
started=$(date +%s%N)
xdotool key Escape
poll 5 window_gone "$progress" || fail "Cancela did not close the progress window"
note "Cancela closed the progress window in $((($(date +%s%N) - started) / 1000000)) ms"
kill -CONT "$cupsd_pid"
# The job the server may make of the request it already had is cancelled as
# soon as it answers.
sleep 2
poll 15 eval '[ -z "$(LC_ALL=C lpstat -o escritorio)" ]' || fail "a job is left: $(LC_ALL=C lpstat -o escritorio)"
[ ! -e "$printed" ] || fail "the cancelled book was printed"
[ -z "$(last_sheet)" ] || fail "a sheet counts after Cancela: $(last_sheet)"
[ -z "$(xdotool search --onlyvisible --name '^Alvorenta - Confirma' 2>/dev/null)" ] ||
  fail "a cancelled print offered to close the period"

step="print with the server alive"
imprimir
poll 30 eval '[ -s "$printed" ] && [ -n "$(last_sheet)" ]' || fail "the book was not printed and counted"
pages=$(pdfinfo "$printed" | sed -n 's/^Pages: *//p')
pdfinfo "$printed" | grep -q 'Page size:.*(letter)' || fail "not on Letter paper: $(pdfinfo "$printed" | grep 'Page size')"
[ "$(last_sheet)" = "$pages" ] || fail "last sheet $(last_sheet), pages printed $pages"
note "printed $pages sheets on Letter; last sheet $(last_sheet)"
# A book printed whole, and only then: the offer to close its period, declined.
offer=$(first_window '^Alvorenta - Confirma' 20) || fail "no offer to close the period after the print"
shot offer-to-close
xdotool windowfocus --sync "$offer"
xdotool key Escape
poll 10 window_gone "$offer" || fail "the offer to close the period stayed after Esc"

step="print on a queue that refuses jobs"
cupsreject escritorio
rm -f "$printed"
imprimir
box=$(first_window '^Alvorenta - Erro$' 20) || fail "no box for the refusal"
shot refused
[ "$(last_sheet)" = "$pages" ] || fail "the refused print moved the sheet to $(last_sheet)"
[ ! -e "$printed" ] || fail "the refused book was printed"
xdotool windowfocus --sync "$box"
xdotool key Return
echo "print run passed in ${SECONDS}s"
