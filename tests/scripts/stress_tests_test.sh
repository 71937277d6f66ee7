#!/usr/bin/env bash
# The repeated run of the suite under load, on small suites of its own: an
# always green suite runs every round and says so; a suite whose test fails
# on its second run stops there, shows that test's output and counts the
# green rounds before it; a run interrupted takes its running tests down.
set -uo pipefail

script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/stress_tests.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# suite NAME TEST...: a ctest folder whose tests are the given shell lines, run inside it.
suite() {
    local dir="$scratch/$1" line i=0
    shift
    mkdir -p "$dir"
    for line in "$@"; do
        i=$((i + 1))
        printf '%s\n' "$line" >"$dir/t$i.sh"
        printf 'add_test(t%s "/bin/sh" "%s/t%s.sh")\nset_tests_properties(t%s PROPERTIES WORKING_DIRECTORY "%s")\n' \
            "$i" "$dir" "$i" "$i" "$dir" >>"$dir/CTestTestfile.cmake"
    done
}

# check NAME STATUS OUTPUT TEXT...: the run ended with STATUS and its OUTPUT holds every TEXT.
check() {
    local name=$1 status=$2 actual=$3 output=$4 text
    shift 4
    for text in "$@"; do
        if [ "$actual" -ne "$status" ] || ! grep -qF -- "$text" <<<"$output"; then
            printf 'FAIL %s: status %s (expected %s), no "%s" in:\n%s\n' "$name" "$actual" "$status" "$text" "$output"
            failures=$((failures + 1))
            return
        fi
    done
    printf 'ok   %s\n' "$name"
}

suite green 'exit 0' 'echo verde; exit 0'
export TMPDIR=$scratch LOAD_CPUS=1 JOBS=2
output=$("$script" "$scratch/green" 3 2>&1)
check green 0 $? "$output" "rodada 1 de 3: verde" "rodada 3 de 3: verde" "3 de 3 verdes"

suite second 'exit 0' 'n=$(($(cat runs 2>/dev/null || echo 0) + 1)); echo $n >runs; [ $n -lt 2 ] || { echo "a saída da falha"; exit 1; }'
output=$("$script" "$scratch/second" 5 2>&1)
status=$?
check "stops at the failing round" 1 $status "$output" "rodada 1 de 5: verde" "rodada 2 de 5: FALHOU" "1 de 5 verdes"
check "shows the failed test and its output" 1 $status "$output" "Test #2: t2" "a saída da falha" "2 - t2 (Failed)"
if [ "$(cat "$scratch/second/runs")" != 2 ] || grep -qF "rodada 3" <<<"$output"; then
    printf 'FAIL a round ran after the failure:\n%s\n' "$output"
    failures=$((failures + 1))
fi

suite interrupted 'echo $$ >running; exec sleep 300'
"$script" "$scratch/interrupted" 3 >/dev/null 2>&1 &
runner=$!
for _ in $(seq 100); do [ -s "$scratch/interrupted/running" ] && break; sleep 0.1; done
test_pid=$(cat "$scratch/interrupted/running" 2>/dev/null)
kill -TERM "$runner"
wait "$runner"
gone=no
for _ in $(seq 100); do kill -0 "$test_pid" 2>/dev/null || { gone=yes; break; }; sleep 0.1; done
if [ -z "$test_pid" ] || [ "$gone" != yes ]; then
    printf 'FAIL the interrupted run left its test running (pid %s)\n' "${test_pid:-none}"
    [ -z "$test_pid" ] || kill "$test_pid" 2>/dev/null
    failures=$((failures + 1))
else
    printf 'ok   interrupted\n'
fi

exit $((failures > 0))
