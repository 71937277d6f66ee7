# The session every run of the real program under a window manager
# (openbox) starts the same way, sourced after x_session.sh: an output
# folder with a home of its own, openbox, the program in Portuguese, the
# login, and out through the exit dialog. A run calls start_session first,
# and sets `caption` (the program's window title, a regular expression)
# when it looks for the program's windows; the helpers then keep `out`,
# `shots`, `program_pid`, `wm_pid` and `step` (what the run is doing, told
# when it fails).

readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'
# A run that cannot be had on this machine (no accessibility bus) ends with
# this status: skipped, not failed.
readonly skipped=77

step="start"
program_pid="" wm_pid=""
# Further processes of the run, ended with it.
session_pids=()

# However the run ends: on a failure, the step, the screen, the program's
# windows and its output; then the program, openbox and the run's own
# processes end.
end_session() {
  local rc=$? pid
  if [ $rc -ne 0 ] && [ $rc -ne $skipped ]; then
    echo "FAILED at step: $step" >&2
    import -window root "$shots/failure.png" 2>/dev/null || true
    echo "--- the program's windows:" >&2
    xwininfo -root -tree 2>/dev/null | grep -E 'livrocaixa|Alvorenta' >&2 || true
    if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then echo "(running)" >&2; fi
    echo "--- program output:" >&2
    cat "$out/program.log" >&2 2>/dev/null || true
  fi
  for pid in "$program_pid" "$wm_pid" "${session_pids[@]}"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
}

# Empties the output folder $1 and gives the run there a home, a runtime
# folder and a folder for its screenshots, nothing of the machine's
# desktop read or written. Sets out and shots.
start_session() {
  out=$1
  case "$out" in
    "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
  esac
  rm -rf "$out"
  mkdir -p "$out/home/.config" "$out/runtime" "$out/shots"
  chmod 700 "$out/runtime"
  export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
  export LC_ALL=C.UTF-8 # for xdotool's typing
  shots="$out/shots"
  trap end_session EXIT
  set -E
  trap 'echo "command failed (line $LINENO): $BASH_COMMAND" >&2' ERR
}

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# A program built with a sanitizer reports into its output; such a report
# fails the run.
no_sanitizer_report() {
  if grep -qE 'Sanitizer|runtime error:' "$out/program.log"; then
    fail "a sanitizer reported: $(grep -m1 -E 'Sanitizer|runtime error:' "$out/program.log")"
  fi
}

# Starts openbox, its output into $out/openbox.log, and waits until it
# manages windows: it runs its start command then, and a window mapped while
# it is still starting would stay unmapped. Sets wm_pid.
start_openbox() {
  local ready="$out/openbox.ready"
  rm -f "$ready"
  openbox --startup "touch $ready" >"$out/openbox.log" 2>&1 &
  wm_pid=$!
  poll 20 test -e "$ready" || fail "openbox did not start"
}

# Starts the program ("$@": its file and arguments) in Portuguese on the X
# display, its output into $out/program.log. Sets program_pid.
start_program() {
  LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$@" >"$out/program.log" 2>&1 &
  program_pid=$!
}

# The visible windows with the program's caption, one id a line; menus,
# which carry the caption too, left out.
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "$caption" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$id"
  done
  return 0
}

# Waits for a new visible window with the caption; prints its id.
wait_new_window() {
  local what=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit)) id
  while true; do
    for id in $(program_windows); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    program_running || fail "the program ended while waiting for $what"
    [ "$SECONDS" -lt "$end" ] || fail "no $what within ${limit}s"
    sleep 0.1
  done
}

shot() {
  settle
  import -window root "$shots/$1.png"
  note "screenshot $1.png"
}

key() { xdotool key --delay 60 "$@"; settle; }
activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "window $1 did not become active"; }

# The password $1 typed into the login window, shown within $2 seconds, and
# confirmed: the login window goes. A command after them ("$@" from the
# third on) runs first, with the login window active and its id in `login`.
log_in() {
  local typed=$1 limit=$2
  shift 2
  login=$(first_window "$login_title" "$limit") || fail "no login window within ${limit}s"
  activate "$login"
  [ $# -eq 0 ] || "$@"
  type_text "$typed"
  key Return
  poll 20 window_gone "$login" || fail "the login window stayed"
}

# "Empresa", "Sair" in the main window (its id in `main`): the exit dialog,
# waited for; prints its id. The arguments are the ids of the program's
# other windows on show.
open_exit_dialog() {
  activate "$main"
  key alt+e s
  wait_new_window "exit dialog" 60 "$main" "$@"
}

# Confirma in the exit dialog $1, with its first option: the program ends
# within $2 seconds with status 0.
confirm_exit() {
  local status=0
  activate "$1"
  key Return
  poll "$2" eval '! program_running' || fail "the program was still running $2 s after Confirma"
  wait "$program_pid" || status=$?
  program_pid=""
  [ "$status" -eq 0 ] || fail "the program ended with status $status"
}
