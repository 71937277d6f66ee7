#!/usr/bin/env bash
# The virtual display of its own outlives each of its clients: what one
# client leaves on the root window is there after many others came and went,
# and none of them is refused.
set -uo pipefail

display=$(cd "$(dirname "$0")" && pwd)/on_own_display.sh
output=$("$display" bash -c '
  xprop -root -f LC_MARCA 8s -set LC_MARCA deixada || exit 3
  refused=0
  for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 || refused=$((refused + 1)); done
  echo "recusados: $refused"
  xprop -root LC_MARCA
' 2>&1)
status=$?
if [ "$status" -ne 0 ] || ! grep -qx "recusados: 0" <<<"$output" ||
  ! grep -qF 'LC_MARCA(STRING) = "deixada"' <<<"$output"; then
  printf 'FAIL the display did not outlive its clients (status %s):\n%s\n' "$status" "$output"
  exit 1
fi
echo "ok   the display outlives its clients"
