#!/usr/bin/env bash
# Runs a command on a virtual X display of its own.
#
#   on_own_display.sh COMMAND [ARGUMENT...]
#
# The X server picks a free display number itself and tells it back
# (-displayfd), so runs started side by side never share a display; a shared
# one would go away under the other run when the first one ends. The server
# does not start afresh when its last client goes (-noreset): it would
# refuse connections meanwhile, and a program or a tool starting then could
# not open the display.
set -euo pipefail

[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }

number_file=$(mktemp)
cleanup() {
  if [ -n "${server_pid:-}" ]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
  fi
  rm -f "$number_file"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
server_pid=$!
for _ in $(seq 100); do
  [ -s "$number_file" ] && break
  kill -0 "$server_pid" 2>/dev/null || { echo "the X server did not start" >&2; exit 1; }
  sleep 0.1
done
[ -s "$number_file" ] || { echo "the X server gave no display number" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$number_file")"

set +e
"$@"
status=$?
set -e
exit "$status"
