#!/usr/bin/env bash
# Every chapter of the manual the program names (F1 in a window, the
# "Ajuda" menu: "livro.html#visualizacao") is a page of share/doc/manual,
# and its anchor, when it has one, an id on that page: a name that leads
# nowhere would open the manual on an empty page.
#
#   chapters_named_test.sh SOURCE_ROOT
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 SOURCE_ROOT" >&2; exit 2; }
root=$1
manual="$root/share/doc/manual"
[ -d "$manual" ] || { echo "no manual at $manual" >&2; exit 1; }

bad=0 named=0
while IFS= read -r chapter; do
  named=$((named + 1))
  page=${chapter%%#*}
  if [ ! -f "$manual/$page" ]; then
    echo "no page $page for \"$chapter\"" >&2
    bad=1
  elif [[ $chapter == *"#"* ]] && ! grep -qF "id=\"${chapter#*#}\"" "$manual/$page"; then
    echo "no anchor ${chapter#*#} on $page for \"$chapter\"" >&2
    bad=1
  fi
done < <(grep -rhoE --include='*.cpp' '"[a-z-]+\.html(#[a-z-]+)?"' "$root/src" | tr -d '"' | sort -u)
[ "$named" -gt 0 ] || { echo "the program names no chapter" >&2; exit 1; }
[ "$bad" -eq 0 ] || exit 1
echo "$named chapters named, every one in the manual"
