#!/usr/bin/env bash
# Formats every C++ source of the tree with the project's .clang-format.
# With --check it changes nothing and lists the files that would change,
# exiting non-zero when there are any (the test build runs it so).
set -euo pipefail
cd "$(dirname "$0")/.."
tool=$(command -v clang-format-14 || command -v clang-format || true)
if [ -z "$tool" ]; then
  echo "clang-format não encontrado: rode scripts/deps.sh test" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- "*.cpp" "*.h")
if [ "${1:-}" = "--check" ]; then
  bad=0
  for f in "${files[@]}"; do
    if ! "$tool" --style=file "$f" | cmp -s - "$f"; then
      echo "não formatado: $f"
      bad=1
    fi
  done
  exit $bad
fi
"$tool" --style=file -i "${files[@]}"
