#!/usr/bin/env bash
# Runs every benchmark program and prints each figure against its budget,
# then one summary line. Always exits 0: budgets are reported, not enforced.
set -uo pipefail
bin="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
within=0; over=0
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
