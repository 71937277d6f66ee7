#!/usr/bin/env bash
# page_hashes.sh BIN OUT
#
# Makes a fixed installation with BIN/livrocaixa-admin (init + demo with the
# clock pinned), writes the cash book of three periods (a year with a balance
# brought forward, the first months with none, a month after the last entry)
# and both terms as PDFs, then closes the period through the end of 2025
# and writes that half-year's book (its last page names the seal), and
# prints one line per PDF page:
#
#   <pdf> page <n> content <sha256 of the decoded content streams> render <sha256 of a 72 dpi render>
#
# to standard output and to OUT/pages.sha256. "Byte-identical page content
# before and after" is then:  diff before/pages.sha256 after/pages.sha256
#
# Content hash: every content stream of the page (qpdf --show-pages lists
# them), decoded with qpdf --filtered-stream-data, concatenated in order.
# Render hash: pdftoppm -r 72 -gray of the page (fonts and images included).
# The command outputs (summaries with page counts and totals, paths
# normalised) go to OUT/commands.txt, also worth a diff.
#
# Needs: qpdf, faketime, poppler-utils (pdftoppm), sha256sum.
# Environment: BASELINE_TODAY (default 2026-06-15 12:00:00) is the pinned
# clock, BASELINE_FROM/BASELINE_TO the book's period (default the year up to
# the pinned day, so the book brings a balance forward and ends on today).
# BASELINE_PDFA=1 writes every file as PDF/A-1b (--pdfa): the renders of a
# plain and a PDF/A run are then the same, page for page, while the content
# hashes differ by the names the writer gives the fonts.
# BASELINE_CLOSE (DD/MM/AAAA), when set, closes the period up to that day
# before the books are written, so the books of a closed period carry its
# seal.
set -euo pipefail

if [ $# -ne 2 ] || [ ! -x "$1/livrocaixa-admin" ]; then
    echo "usage: $0 BIN OUT   (BIN holds livrocaixa-admin; OUT is created)" >&2
    exit 2
fi
for tool in qpdf faketime pdftoppm pdfinfo sha256sum; do
    command -v "$tool" >/dev/null || { echo "$0: $tool is missing (apt-get install qpdf faketime poppler-utils)" >&2; exit 2; }
done

bin=$(cd "$1" && pwd)
mkdir -p "$2"
out=$(cd "$2" && pwd)
today=${BASELINE_TODAY:-2026-06-15 12:00:00}
form=()
[ "${BASELINE_PDFA:-0}" = 1 ] && form=(--pdfa)
from=${BASELINE_FROM:-01/07/2025}
to=${BASELINE_TO:-15/06/2026}

work=$(mktemp -d /tmp/page-hashes.XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/config" "$work/run"
chmod 700 "$work/run"
rm -f "$out"/*.pdf "$out/pages.sha256" "$out/commands.txt"

# A user of its own (its own table password setting), one time zone, one
# locale, no display; every command runs at the same pinned moment.
admin() {
    env -i PATH="$PATH" HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_CONFIG_HOME="$work/home/config" TZ=UTC LANG=C.UTF-8 LC_ALL=C.UTF-8 \
        QT_QPA_PLATFORM=offscreen FAKETIME_DONT_RESET=1 \
        faketime -f "@$today" "$bin/livrocaixa-admin" "$@"
}
# Runs one admin command with standard input `input`; what it printed goes
# to commands.txt (the scratch paths made the same for every run, Qt's
# start-up notes left out); a failure stops the script and shows it.
step() {
    local input=$1 said rc=0
    shift
    said=$(printf '%s' "$input" | admin "$@" 2>&1) || rc=$?
    said=$(printf '%s\n' "$said" | grep -v '^QStandardPaths:' | sed -e "s#$work#WORK#g" -e "s#$out#OUT#g")
    printf '%s\n' "$said" >>"$out/commands.txt"
    if [ "$rc" -ne 0 ]; then
        printf '%s: livrocaixa-admin %s failed (exit %s):\n%s\n' "$0" "$1" "$rc" "$said" >&2
        exit 1
    fi
}

inst="$work/inst"
step $'primeira senha\n' init "$inst"
step '' demo "$inst"
if [ -n "${BASELINE_CLOSE:-}" ]; then
    step $'primeira senha\n' close "$inst" --ate "$BASELINE_CLOSE"
fi
step '' book "$inst" --de "$from" --ate "$to" --pdf "$out/book.pdf" --folha 1 "${form[@]}"
# The period that begins before the first entry (nothing brought forward),
# and one after the last (no entries).
step '' book "$inst" --de 01/06/2023 --ate 31/07/2023 --pdf "$out/book-first.pdf" --folha 1 "${form[@]}"
step '' book "$inst" --de 01/07/2026 --ate 31/07/2026 --pdf "$out/book-empty.pdf" --folha 1 "${form[@]}"
step '' term abertura "$inst" --pdf "$out/term-abertura.pdf" --ordem 1 --folhas 1-200 --data 01/01/2026 "${form[@]}"
step '' term encerramento "$inst" --pdf "$out/term-encerramento.pdf" --ordem 1 --folhas 1-200 --data 31/12/2026 "${form[@]}"
# A closed period: its book names the closing's seal below the totals of
# its last page (and in the file's metadata).
step $'primeira senha\n' close "$inst" --ate 31/12/2025
step '' book "$inst" --de 01/07/2025 --ate 31/12/2025 --pdf "$out/book-closed.pdf" --folha 1 "${form[@]}"

# The content streams of page `page` of `pdf`, decoded, in order.
page_content() {
    local pdf=$1 page=$2 ids id
    ids=$(qpdf --show-pages "$pdf" | awk -v p="page $page:" '
        index($0, p) == 1 { on = 1; next }
        /^page [0-9]+:/ { on = 0 }
        on && /content:/ { want = 1; next }
        on && want && /^ +[0-9]+ [0-9]+ R/ { print $1 }
    ')
    [ -n "$ids" ] || { echo "$0: no content stream on page $page of $pdf" >&2; exit 1; }
    for id in $ids; do
        qpdf --show-object="$id" --filtered-stream-data "$pdf"
    done
}

for pdf in book.pdf book-first.pdf book-empty.pdf term-abertura.pdf term-encerramento.pdf book-closed.pdf; do
    [ -s "$out/$pdf" ] || { echo "$0: $pdf was not written (see $out/commands.txt)" >&2; exit 1; }
    # The document's title (the book's names its period) beside the summaries.
    echo "$pdf $(pdfinfo "$out/$pdf" | grep '^Title:' | tr -s ' ')" >>"$out/commands.txt"
    pages=$(qpdf --show-npages "$out/$pdf")
    for ((page = 1; page <= pages; page++)); do
        content=$(page_content "$out/$pdf" "$page" | sha256sum | cut -d' ' -f1)
        render=$(pdftoppm -r 72 -gray -f "$page" -l "$page" "$out/$pdf" | sha256sum | cut -d' ' -f1)
        echo "$pdf page $page content $content render $render"
    done
done | tee "$out/pages.sha256"
