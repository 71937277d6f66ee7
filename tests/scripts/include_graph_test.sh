#!/usr/bin/env bash
# The include-graph check on small trees: a clean tree passes and prints its
# edges; an include upwards, a pair of folders that include each other and
# a folder without a layer each fail, naming what is wrong.
set -uo pipefail

script=$(cd "$(dirname "$0")/../.." && pwd)/scripts/include_graph.sh
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

# check NAME STATUS TEXT FILE=INCLUDE...: builds a tree where each FILE holds
# the one include line given (none when empty), runs the check on it, and
# expects the exit status and TEXT somewhere in what it prints.
check() {
    local name=$1 status=$2 text=$3 tree="$scratch/$1" spec file header output actual
    shift 3
    for spec in "$@"; do
        file=${spec%%=*}
        header=${spec#*=}
        mkdir -p "$tree/$(dirname "$file")"
        if [ -n "$header" ]; then
            printf '#include "%s"\n' "$header" >>"$tree/$file"
        else
            : >>"$tree/$file"
        fi
    done
    output=$("$script" --root "$tree" 2>&1)
    actual=$?
    if [ "$actual" -ne "$status" ] || ! grep -qF -- "$text" <<<"$output"; then
        printf 'FAIL %s: status %s (expected %s), output:\n%s\n' "$name" "$actual" "$status" "$output"
        failures=$((failures + 1))
    else
        printf 'ok   %s\n' "$name"
    fi
}

check clean 0 "data -> platform/table" \
    src/platform/table/table.h= \
    src/data/tabelas.cpp=platform/table/table.h \
    src/data/tabelas.h=tabelas.h \
    src/data/other.cpp=../data/tabelas.h \
    tools/admin/main.cpp=admin_command.h \
    tools/admin/init.cpp=app/main_window.h
check upwards 1 "src/platform/table/table.cpp:1: platform/table includes data, a higher layer (data/tabelas.h)" \
    src/platform/table/table.cpp=data/tabelas.h \
    src/data/tabelas.h=
check shell-includes-admin 1 "app includes admin, a higher layer" \
    src/app/main.cpp=admin/admin_command.h \
    tools/admin/admin_command.h=
check mutual 1 "entries and reports include each other" \
    src/entries/window.cpp=reports/book.h \
    src/reports/book.cpp=entries/window.h
check no-layer 1 "folder gadgets has no layer" \
    src/gadgets/gadget.cpp=data/tabelas.h \
    src/data/tabelas.h=
check no-layer-included 1 "folder gadgets (of gadgets/gadget.h) has no layer" \
    src/data/tabelas.cpp=gadgets/gadget.h

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
