# The helpers the end-to-end runs drive the X display with; sourced by
# every run on a display of its own (and scripts/theme_shots.sh), which set `set -euo pipefail`.

note() { printf '[%3ds] %s\n' "$SECONDS" "$*"; }

fail() {
  echo "$*" >&2
  exit 1
}

# Runs the command every 0.1 s until it succeeds, for at most LIMIT seconds.
poll() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

# The first visible window whose name matches $1, waited for up to $2
# seconds. xdotool's own --sync wait fails outright (BadWindow) when a window
# it is looking at goes meanwhile, as the splash does; each try here may fail.
first_window() {
  local title=$1 end=$((SECONDS + $2)) id
  while true; do
    id=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    [ "$SECONDS" -lt "$end" ] || return 1
    sleep 0.1
  done
}

window_shown() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
window_gone() { ! window_shown "$1"; }

# A window that goes while the screen is read fails the read: the screen is
# still changing then.
screen_digest() { xwd -root -silent 2>/dev/null | md5sum || echo "changing $SECONDS"; }

# Waits until the screen has not changed for a moment, at most 5 s. The
# moment is short, so that it fits between two blinks of a text cursor.
settle() {
  local previous="" current end=$((SECONDS + 5))
  while [ "$SECONDS" -lt "$end" ]; do
    current=$(screen_digest)
    [ "$current" = "$previous" ] && return 0
    previous=$current
    sleep 0.15
  done
}

# xdotool's typing. A letter the keyboard map lacks (ç, à) is mapped onto a
# spare key for its one stroke; the program reads the map anew when it
# changes, so such a letter goes slowly and alone, or on a loaded machine the
# map is back before the program has read it and the letter is lost.
type_text() {
  local text=$1 plain="" letter i
  for ((i = 0; i < ${#text}; i++)); do
    letter=${text:i:1}
    if [[ $letter == [[:ascii:]] ]]; then
      plain+=$letter
      continue
    fi
    [ -z "$plain" ] || xdotool type --delay 60 -- "$plain"
    plain=""
    xdotool type --delay 300 -- "$letter"
    sleep 0.2
  done
  [ -z "$plain" ] || xdotool type --delay 60 -- "$plain"
}
