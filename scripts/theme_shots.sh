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
bin=$2 out=$3 setting=$4
readonly password='senha das capturas'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'
rm -rf "$out"
mkdir -p "$out/home/.config/qt6ct" "$out/runtime" "$out/installation"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime" LC_ALL=C.UTF-8
unset QT_QPA_PLATFORMTHEME QT_STYLE_OVERRIDE QT_SCALE_FACTOR
case "$setting" in
  dark)
    export QT_QPA_PLATFORMTHEME=qt6ct
    printf '[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\ncustom_palette=true\nstyle=Fusion\n' \
      >"$out/home/.config/qt6ct/qt6ct.conf" ;;
  qt6ct-14px)
    export QT_QPA_PLATFORMTHEME=qt6ct
    printf '[Appearance]\ncustom_palette=false\nstyle=Fusion\n[Fonts]\n%s\n%s\n' \
      'general="DejaVu Sans,-1,14,5,400,0,0,0,0,0,0,0,0,0,0,1"' \
      'fixed="DejaVu Sans Mono,-1,14,5,400,0,0,0,0,0,0,0,0,0,0,1"' >"$out/home/.config/qt6ct/qt6ct.conf" ;;
  scale-1.5) export QT_SCALE_FACTOR=1.5 ;;
esac

source "$root/tests/e2e/x_session.sh"
program_pid="" wm_pid=""
trap 'for p in $program_pid $wm_pid; do kill "$p" 2>/dev/null || true; done' EXIT
printf '%s\n' "$password" | "$bin/livrocaixa-admin" init "$out/installation" >/dev/null
cp "$bin/livrocaixa" "$out/installation/livrocaixa"
openbox >/dev/null 2>&1 &
wm_pid=$!
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window'
LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$out/installation/livrocaixa" >"$out/program.log" 2>&1 &
program_pid=$!

shot() { settle; import -window root "$out/$1.png"; echo "$out/$1.png"; }
key() { xdotool key --delay 60 "$@"; settle; }
activate() { timeout 10 xdotool windowactivate --sync "$1"; }
newest() { sleep 1; xdotool search --onlyvisible --name "$caption" 2>/dev/null | tail -n 1; }

login=$(first_window "$login_title" 40)
activate "$login"
shot login
type_text "$password"
key Return
sleep 2
main=$(first_window "$caption" 20)
activate "$main"
key alt+l l
entries=$(newest)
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
key alt+p
key ctrl+f
type_text mercadorias
key Return
sleep 1
shot find
key Escape
activate "$main"
key alt+r g
charts=$(newest)
activate "$charts"
key ctrl+a
type_text 2024
key Tab
sleep 1
shot charts
activate "$main"
key alt+u s
sleep 1
shot about
