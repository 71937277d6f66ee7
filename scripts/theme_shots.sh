#!/usr/bin/env bash
# Screenshots of the program's windows under the desktop settings users run
# it with, for a person to look at side by side: the default look, a dark
# palette (qt6ct's "darker" scheme, Fusion), qt6ct with a 14 px font, and a
# 1.5x scale. Each run has an X display, openbox and an installation of its
# own, with two entries typed, one bringing the balance to -12.345.678,90.
#
#   scripts/theme_shots.sh BIN_FOLDER OUTPUT_FOLDER
#
# BIN_FOLDER holds livrocaixa and livrocaixa-admin (build/test/bin); the
# shots go to OUTPUT_FOLDER/<setting>/*.png.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)

# Each setting runs on a display of its own: the script again, with --one.
if [ "${1:-}" != "--one" ]; then
  [ $# -eq 2 ] || { echo "usage: $0 BIN_FOLDER OUTPUT_FOLDER" >&2; exit 2; }
  bin=$(cd "$1" && pwd)
  out=$2
  mkdir -p "$out"
  out=$(cd "$out" && pwd)
  for setting in default dark qt6ct-14px scale-1.5; do
    echo "== $setting"
    "$root/tests/support/on_own_display.sh" "$0" --one "$bin" "$out/$setting" "$setting"
  done
  echo "shots in $out"
  exit 0
fi
bin=$2 setting=$4
readonly password='senha das capturas'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
source "$root/tests/e2e/x_session.sh"
source "$root/tests/e2e/wm_session.sh"
start_session "$3"
mkdir -p "$HOME/.config/qt6ct" "$HOME/.config/livrocaixa" "$out/installation"
# The printer chosen in an earlier session: a PDF file, so that a print
# offers its signature.
printf '[Impressora]\nArquivo=%s\n' "$out/livro.pdf" >"$HOME/.config/livrocaixa/livrocaixa.conf"
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR
case "$setting" in
  dark)
    export QT_QPA_PLATFORMTHEME=qt6ct
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
      >"$HOME/.config/qt6ct/qt6ct.conf" ;;
  qt6ct-14px)
    export QT_QPA_PLATFORMTHEME=qt6ct
    printf '[Appearance]\ncustom_palette=false\nstyle=Fusion\n[Fonts]\n%s\n%s\n' \
      'general="DejaVu Sans,-1,14,5,400,0,0,0,0,0,0,0,0,0,0,1"' \
      'fixed="DejaVu Sans Mono,-1,14,5,400,0,0,0,0,0,0,0,0,0,0,1"' >"$HOME/.config/qt6ct/qt6ct.conf" ;;
  scale-1.5) export QT_SCALE_FACTOR=1.5 ;;
esac

printf '%s\n' "$password" | "$bin/livrocaixa-admin" init "$out/installation" >/dev/null
cp "$bin/livrocaixa" "$out/installation/livrocaixa"
start_openbox
start_program "$out/installation/livrocaixa"

# The shots go into the setting's folder itself.
shots=$out
box_named() { first_window "$1" 20 || fail "no box $1"; }

step="the login"
log_in "$password" 40 shot login
main=$(wait_new_window "main window" 20)
activate "$main"
shot main

step="the company window"
key alt+e c
company=$(wait_new_window "company window" 20 "$main")
activate "$company"
shot company
key Escape

step="the entries window"
activate "$main"
key alt+l l
entries=$(wait_new_window "entries window" 20 "$main")
activate "$entries"
# Date, history, document, amount in, amount out.
entry() {
  key Insert
  type_text "$1"; key Return
  type_text "$2"; key Return
  type_text "$3"; key Return
  type_text "$4"; key Return
  type_text "$5"
  key ctrl+s
}
entry 01032024 "Aluguel da loja" "REC 12" "" 1850
entry 02032024 "Fornecedor de mercadorias" "NF 8833" "" 12343828,90
shot search-tab
key alt+s
shot balances-tab
key alt+t
shot totals-tab
key alt+p

step="the find window"
key ctrl+f
find=$(wait_new_window "find window" 20 "$main" "$entries")
type_text mercadorias
key Return
sleep 1
shot find
key Escape

step="the charts window"
activate "$main"
key alt+r g
charts=$(wait_new_window "charts window" 20 "$main" "$entries" "$find")
activate "$charts"
key ctrl+a
type_text 2024
key Tab
sleep 1
shot charts
key Escape

step="the about window"
activate "$main"
key alt+u s
sleep 1
shot about
key Escape

step="the period window, its preview, a print and its signature"
activate "$main"
key alt+r l
period=$(wait_new_window "cash book window" 20 "$main" "$entries" "$find" "$charts")
activate "$period"
type_text 01032024
key Return
type_text 31032024
key Return
shot period
key Return Return
preview=$(wait_new_window "preview" 30 "$main" "$entries" "$find" "$charts" "$period")
activate "$preview"
sleep 2 # the book is built
shot preview
key ctrl+p
poll 20 test -s "$out/livro.pdf" || fail "the print wrote no PDF"
box_named '^Alvorenta - Confirma' >/dev/null # the offer to close the period
key Escape
offer=$(box_named '^Alvorenta - Informa')
activate "$offer"
shot print-written
key shift+Tab space # "Assinar digitalmente..."
signature=$(box_named '^Assinar digitalmente$')
activate "$signature"
shot signature
key Escape
