#!/usr/bin/env bash
# The start-up road of a program built with a sanitizer, each way on an X
# display of its own under openbox: a sound installation to the main window
# and out (start_up_run.sh), a damaged entries table and a missing totals
# table (bad_table_run.sh). A report of the sanitizer fails the run.
#
#   start_up_under_sanitizer.sh address|thread LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
set -euo pipefail

if [ $# -ne 4 ]; then
  echo "usage: $0 address|thread LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
kind=$1 program=$2 admin=$3 out=$4
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
e2e="$here/../e2e"
display="$here/../support/on_own_display.sh"

# A report exits with a status of its own, never the 1 a refused start
# ends with, and the runs look for the report's text besides.
case "$kind" in
  address)
    export ASAN_OPTIONS="exitcode=86:detect_leaks=1"
    export LSAN_OPTIONS="suppressions=$here/leaks.supp:print_suppressions=0"
    export UBSAN_OPTIONS="halt_on_error=1:exitcode=86:print_stacktrace=1"
    ;;
  thread)
    # Qt, the X and font libraries and SQLCipher are not built with the
    # sanitizer: their own memory accesses (Qt's painting threads filling
    # one image, say, synchronised by futexes the sanitizer cannot see) are
    # left out, while their locks still count. Every access of this
    # program's own code is watched.
    export TSAN_OPTIONS="exitcode=86:halt_on_error=0:ignore_noninstrumented_modules=1:second_deadlock_stack=1"
    ;;
  *)
    echo "unknown sanitizer: $kind" >&2
    exit 2
    ;;
esac

rm -rf "$out"
mkdir -p "$out"
"$display" "$e2e/start_up_run.sh" "$program" "$admin" "$out/sound"
"$display" "$e2e/bad_table_run.sh" "$program" "$admin" "$out/damaged" damaged Movtos.DB
"$display" "$e2e/bad_table_run.sh" "$program" "$admin" "$out/missing" missing TabTotais.db
echo "the start-up road under the $kind sanitizer: clean"
