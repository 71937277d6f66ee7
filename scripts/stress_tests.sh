#!/usr/bin/env bash
# Runs the whole test suite of a build many times in a row while stress-ng
# keeps CPUs busy, to bring out tests that pass only on an idle machine.
# Stops at the first run with a failure and shows what failed and its output.
#   scripts/stress_tests.sh [BUILD [RUNS]]    (build/test, 20 runs)
# LOAD_CPUS workers load the CPUs (4 by default), ctest runs JOBS tests at once (6).
set -euo pipefail
build="${1:-build/test}"
runs="${2:-20}"
load_cpus="${LOAD_CPUS:-4}"
jobs="${JOBS:-6}"

if ! command -v stress-ng >/dev/null; then
  echo "Falta o stress-ng: rode scripts/deps.sh como root." >&2
  exit 2
fi
[ -f "$build/CTestTestfile.cmake" ] || { echo "$build não tem testes: rode make testbuild." >&2; exit 2; }

# Each background job in a process group of its own, so that an interrupted
# run takes the suite's tests down with ctest.
set -m
stress-ng --cpu "$load_cpus" --quiet </dev/null &
load_pid=$!
suite_pid=""
stop() {
  [ -z "$suite_pid" ] || kill -- -"$suite_pid" 2>/dev/null || true
  kill -- -"$load_pid" 2>/dev/null || true
  wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM

log="$(mktemp "${TMPDIR:-/tmp}/stress-tests-XXXXXX.log")"
for ((run = 1; run <= runs; run++)); do
  started=$SECONDS
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" -j "$jobs" --output-on-failure --no-tests=error </dev/null >"$log" 2>&1 &
  suite_pid=$!
  status=0
  wait "$suite_pid" || status=$?
  suite_pid=""
  if [ "$status" -eq 0 ]; then
    echo "rodada $run de $runs: verde ($((SECONDS - started)) s)"
    continue
  fi
  echo "rodada $run de $runs: FALHOU ($((SECONDS - started)) s); registro completo em $log"
  # Each failed test's line and the output ctest prints under it, up to the next test's line.
  awk '/^ *[0-9]+\/[0-9]+ Test +#/ { shown = /\*\*\*|Not Run/ } /^ *Start +[0-9]+: |^[0-9]+% tests passed/ { shown = 0 } shown' "$log"
  sed -n '/The following tests FAILED:/,$p' "$log"
  echo "$((run - 1)) de $runs verdes"
  exit 1
done
rm -f "$log"
echo "$runs de $runs verdes"
