#!/usr/bin/env bash
# Installs the Debian packages the project needs. As root it installs what
# is missing; otherwise it prints the command to run.
#   scripts/deps.sh run    what building and running the program needs
#   scripts/deps.sh test   that, and what the tests and benchmarks need (the default)
set -euo pipefail
what="${1:-test}"

# The program at run time: Qt's libraries and platform plugins (X11 and
# Wayland, the desktop's theme), the table engine, the office server's
# client (libpq), the password hashing, the Paradox reader of the import,
# the print server's client, the PDF reader and OpenSSL of the signatures,
# and the report fonts.
runtime=(
  libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6dbus6
  qt6-qpa-plugins qt6-wayland qt6-gtk-platformtheme qt6-translations-l10n
  libsqlcipher0 libpq5 libsodium23 pxlib1 libcups2 libofx7 libqt6charts6 libssl3 libqpdf29
  fonts-liberation fonts-dejavu-core
)
# Building it.
build=(
  build-essential cmake pkg-config
  qt6-base-dev libgl-dev
  libsqlcipher-dev libpq-dev libsodium-dev pxlib-dev libcups2-dev
  libofx-dev qt6-charts-dev libqt6opengl6-dev libssl-dev libqpdf-dev
)
# Only the tests and the benchmarks: the test frameworks, the fuzzer's
# compiler, the virtual display and what drives and photographs it, the
# PDF reader, the fault injector, the validators of the installed files,
# the CPU load of the repeated suite run (scripts/stress_tests.sh), a print
# server of the tests' own with a queue that prints to a file, a FUSE
# file system to mount (bindfs), and what compares the book's pages before
# and after a change (qpdf for their content, faketime for the demo's date),
# a desktop theme tool to look at the windows under (qt6ct), what reads
# the windows as a screen reader does (AT-SPI), and the PostgreSQL server
# whose private clusters the tests of the office storage start.
tests=(
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-apps x11-utils xdotool openbox imagemagick poppler-utils
  sqlcipher strace desktop-file-utils appstream shared-mime-info man-db clang-format
  python3 stress-ng bindfs fuse3 qpdf faketime
  cups cups-daemon cups-client printer-driver-cups-pdf
  qt6ct at-spi2-core python3-pyatspi
  postgresql-15
)

case "$what" in
  run) packages=("${runtime[@]}" "${build[@]}") ;;
  test) packages=("${runtime[@]}" "${build[@]}" "${tests[@]}") ;;
  *) echo "uso: scripts/deps.sh [run|test]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

[ ${#missing[@]} -eq 0 ] && exit 0

# The line a user who is not root runs: the same install as below, with
# sudo where it is installed, else with su (a bare Debian has no sudo).
if [ "$(id -u)" -ne 0 ]; then
  install="apt-get update && apt-get install -y --no-install-recommends ${missing[*]}"
  echo "Faltam pacotes. Instale-os com:" >&2
  if command -v sudo >/dev/null 2>&1; then
    echo "  sudo sh -c '$install'" >&2
  else
    echo "  su -c '$install'" >&2
  fi
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
