# The helpers of the runs under a window manager (openbox), sourced after
# x_session.sh by window_manager_run.sh and keyboard_run.sh. They expect
# `caption` (the program's window title, a regular expression), `program_pid`
# and `shots` (the screenshots' folder).

program_running() { kill -0 "$program_pid" 2>/dev/null; }

# Starts openbox, its output into the file $1, and waits until it manages
# windows: it runs its start command then, and a window mapped while it is
# still starting would stay unmapped. Sets wm_pid.
start_openbox() {
  local ready="$1.ready"
  rm -f "$ready"
  openbox --startup "touch $ready" >"$1" 2>&1 &
  wm_pid=$!
  poll 20 test -e "$ready" || fail "openbox did not start"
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
