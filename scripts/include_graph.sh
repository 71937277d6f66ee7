#!/usr/bin/env bash
# The include graph between the program's folders, read from the sources:
# every `#include "..."` line of src/ and tools/ is counted as an edge from
# the folder of the file to the folder of the header it names, and the
# edges are printed with their counts, lowest layer first. The check: a
# folder includes only its own headers and those of the layers below it, so
# no include runs upwards and no two folders include each other.
#
#   scripts/include_graph.sh           the graph of src/ and tools/, checked
#   scripts/include_graph.sh --tests   the same, then the edges of tests/
#                                      (listed only: the tests sit above all)
#   --root DIR                         another tree than this script's own
#
# Exit status: 0 clean, 1 an include against the layers (each one is named
# on standard error with the file and line), 2 wrong use.
set -euo pipefail

# The layers, lowest first. A folder not listed here is an error: a new
# folder is given its place here.
LAYERS="
platform/errors
platform/config
platform/server
platform/table
platform/forms
platform/report
platform/os
signing
passwords
ledger
balances
periods
data
statements
window_behaviours
company
reports
charts
find
entries
statement_window
help
closing_windows
app
admin
"

root=$(cd "$(dirname "$0")/.." && pwd)
with_tests=no
while [ $# -gt 0 ]; do
    case "$1" in
        --tests) with_tests=yes ;;
        --root)
            [ $# -ge 2 ] && [ -d "$2" ] || { echo "include_graph.sh: --root needs a folder" >&2; exit 2; }
            root=$2
            shift
            ;;
        -h | --help)
            sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
            exit 0
            ;;
        *)
            echo "include_graph.sh: unknown argument '$1' (try --help)" >&2
            exit 2
            ;;
    esac
    shift
done

# file:line:text of every quoted include under those of the folders given
# that exist.
includes() {
    local folder
    cd "$root"
    for folder in "$@"; do
        [ -d "$folder" ] || continue
        grep -rHnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$folder" || true
    done
}

# The edges between folders, from the lines of `includes`, checked against
# the layers when told "layers". A path names the folder platform/<part>
# under platform, else its first part.
graph() {
    awk -v layers="$LAYERS" -v check="$1" '
        function folderOf(path,    parts, n) {
            n = split(path, parts, "/")
            if (n < 2) return ""
            if (parts[1] == "platform" && n >= 3) return "platform/" parts[2]
            return parts[1]
        }
        BEGIN {
            n = split(layers, names, "\n")
            for (i = 1; i <= n; i++)
                if (names[i] != "") rank[names[i]] = ++count
            bad = 0
        }
        {
            split($0, f, ":")
            file = f[1]; line = f[2]
            header = $0
            sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
            path = file
            if (check == "tests") {
                sub(/^tests\//, "", path)
                from = "tests/" folderOf(path)
                if (from == "tests/") from = "tests"
                if (index(header, "/") == 0) next   # a helper of the tests
            } else {
                sub(/^(src|tools)\//, "", path)
                from = folderOf(path)
            }
            # A bare name or a relative path stays in the including folder.
            to = (index(header, "/") && header !~ /^\./) ? folderOf(header) : from
            if (check == "layers") {
                if (!(from in rank)) { printf "%s:%s: folder %s has no layer (give it one in LAYERS, scripts/include_graph.sh)\n", file, line, from > "/dev/stderr"; bad = 1; next }
                if (!(to in rank)) { printf "%s:%s: folder %s (of %s) has no layer (give it one in LAYERS, scripts/include_graph.sh)\n", file, line, to, header > "/dev/stderr"; bad = 1; next }
                if (rank[to] > rank[from]) {
                    printf "%s:%s: %s includes %s, a higher layer (%s)\n", file, line, from, to, header > "/dev/stderr"
                    bad = 1
                }
            }
            if (from != to) {
                edges[from " -> " to]++
                pair[from SUBSEP to] = 1
            }
        }
        END {
            # Sorted on the layer of each end (a test folder on its name).
            for (e in edges) {
                split(e, ends, " -> ")
                from = (ends[1] in rank) ? sprintf("%03d", rank[ends[1]]) : ends[1]
                printf "%s\t%03d\t%-44s %5d\n", from, (ends[2] in rank) ? rank[ends[2]] : 999, e, edges[e]
            }
            if (check == "layers")
                for (p in pair) {
                    split(p, ends, SUBSEP)
                    if (ends[1] < ends[2] && ((ends[2] SUBSEP ends[1]) in pair)) {
                        printf "%s and %s include each other\n", ends[1], ends[2] > "/dev/stderr"
                        bad = 1
                    }
                }
            exit bad
        }' | sort -t "$(printf '\t')" -k1,1 -k2,2n | cut -f3
}

echo "Includes between folders (src/, tools/), lowest layer first:"
status=0
includes src tools | graph layers || status=$?
if [ "$with_tests" = yes ]; then
    echo
    echo "Includes of the tests (tests/):"
    includes tests | graph tests
fi
if [ "$status" -ne 0 ]; then
    echo "include_graph.sh: includes against the layers (see above)" >&2
    exit 1
fi
