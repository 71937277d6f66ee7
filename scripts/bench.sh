#!/usr/bin/env bash
# Runs every benchmark program and prints each figure against its budget,
# then one summary line. Always exits 0: budgets are reported, not enforced.
#
# The 10,000,000-entry tier: with BENCH_10M=1 the programs also measure at
# ten million entries, each figure with its floor and a growth line from its
# 1,000,000-entry figure (bench/support/ten_million.h, reportGrowth in
# bench/support/budget.h). The installation they measure (~1.7 GB) is made
# once, by ten_million_installation below, in BENCH_10M_DIR (default
# /tmp/livrocaixa-bench-10m), kept for later runs, and named to every
# program in LC_BENCH_10M; remove the folder to free the disk. A program
# with figures at 10M reads LC_BENCH_10M itself: nothing to add here.
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
within=0; over=0

# Makes the tier's installation unless a whole one is there, and names it
# to the programs; a failed or stopped making leaves no folder taken for
# whole (the mark beside it comes last).
ten_million_installation() {
    local tier=${BENCH_10M_DIR:-/tmp/livrocaixa-bench-10m}
    if [ ! -f "$tier/installation.whole" ]; then
        rm -rf "$tier/installation"
        mkdir -p "$tier"
        echo "making the 10,000,000-entry installation in $tier (once; a few minutes, ~1.7 GB)"
        "$bin/bench_cash_book" --make-installation 10000000 "$tier/installation" || return 1
        touch "$tier/installation.whole"
    fi
    export LC_BENCH_10M="$tier/installation"
}
if [ "${BENCH_10M:-0}" = 1 ]; then
    ten_million_installation || echo "the 10,000,000-entry installation could not be made: tier left out"
fi

for b in "$bin"/bench_*; do
  [ -x "$b" ] || continue
  while IFS= read -r line; do
    echo "$line"
    case "$line" in
      *"(budget"*) if [[ "$line" == *"OVER"* ]]; then over=$((over+1)); else within=$((within+1)); fi ;;
    esac
  done < <("$b" "$work" 2>&1)
done
echo "bench: $within within budget, $over over"
exit 0
