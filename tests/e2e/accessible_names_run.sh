#!/usr/bin/env bash
# The real program as a screen reader meets it: on a session bus of its own
# with the accessibility bus and registry, the program started with its
# accessibility on, every window opened as a user opens them, and the tree
# read through AT-SPI (accessible_names.py): every control a user reaches
# has a name, no box is named only by its group, and the names the program
# is known by are there.
#
#   accessible_names_run.sh LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR
#
# Needs a running X server without a window manager (ctest starts one with
# tests/support/on_own_display.sh); starts openbox on it. Exits 77 (skipped)
# only when the session bus or the accessibility bus cannot be had here.
set -euo pipefail

if [ $# -ne 3 ]; then
  echo "usage: $0 LIVROCAIXA LIVROCAIXA_ADMIN OUTPUT_DIR" >&2
  exit 2
fi
readonly skip=77
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3

# A session bus of its own, so that nothing of the machine's desktop is read
# or disturbed: the script runs itself again inside one.
if [ -z "${LC_PRIVATE_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "SKIP: no dbus-run-session here" >&2; exit $skip; }
  LC_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
[ -x "$launcher" ] || { echo "SKIP: no $launcher (at-spi2-core) here" >&2; exit $skip; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no pyatspi for $python" >&2; exit $skip; }

program=$1 admin=$2 out=$3
case "$out" in
  "" | / | "$HOME" | "$HOME/") echo "refusing to empty $out" >&2; exit 2 ;;
esac
readonly password='senha do leitor de tela'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'
readonly login_title='^Autentica.+o do usu.+rio\.\.\.$'

rm -rf "$out"
mkdir -p "$out/home/.config" "$out/runtime" "$out/installation"
chmod 700 "$out/runtime"
export HOME="$out/home" XDG_CONFIG_HOME="$out/home/.config" XDG_RUNTIME_DIR="$out/runtime"
export LC_ALL=C.UTF-8 # for xdotool's typing
installation="$out/installation"

step="start"
program_pid="" wm_pid="" launcher_pid=""
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"

on_exit() {
  local rc=$?
  if [ $rc -ne 0 ] && [ $rc -ne $skip ]; then
    echo "FAILED at step: $step" >&2
    import -window root "$out/failure.png" 2>/dev/null || true
    echo "--- program output:" >&2
    cat "$out/program.log" >&2 2>/dev/null || true
  fi
  for pid in "$program_pid" "$wm_pid" "$launcher_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
}
trap on_exit EXIT

step="start the accessibility bus"
"$launcher" --launch-immediately >"$out/at-spi.log" 2>&1 &
launcher_pid=$!
# The registry answers once the bus is up; a bus that never comes is this
# machine's lack, not the program's.
if ! poll 10 "$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' 2>/dev/null; then
  echo "SKIP: the accessibility bus did not start: $(cat "$out/at-spi.log")" >&2
  exit $skip
fi

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
cp "$program" "$installation/livrocaixa"

program_running() { kill -0 "$program_pid" 2>/dev/null; }
program_windows() {
  local id
  for id in $(xdotool search --onlyvisible --name "$caption" 2>/dev/null || true); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Override Redirect State: no' && echo "$id"
  done
  return 0
}
# Waits for a new visible window with the caption; prints its id.
wait_new_window() {
  local what=$1 limit=$2
  shift 2
  local end=$((SECONDS + limit)) id
  while true; do
    for id in $(program_windows); do
      [[ " $* " == *" $id "* ]] || { echo "$id"; return 0; }
    done
    program_running || fail "the program ended while waiting for $what"
    [ "$SECONDS" -lt "$end" ] || fail "no $what within ${limit}s"
    sleep 0.1
  done
}
key() { xdotool key --delay 60 "$@"; settle; }
activate() { timeout 10 xdotool windowactivate --sync "$1" || fail "window $1 did not become active"; }
close_window() {
  activate "$1"
  key alt+F4
  poll 10 window_gone "$1" || fail "$2 did not close"
}

step="start openbox and the program"
openbox >"$out/openbox.log" 2>&1 &
wm_pid=$!
poll 10 eval 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window' || fail "openbox did not start"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LC_ALL=pt_BR.UTF-8 QT_QPA_PLATFORM=xcb "$installation/livrocaixa" \
  >"$out/program.log" 2>&1 &
program_pid=$!

checker="$(dirname "${BASH_SOURCE[0]}")/accessible_names.py"
step="log in"
login=$(first_window "$login_title" 40) || fail "no login window"
activate "$login"
printf '%s\n' 'password text|Digite a Senha' 'push button|Confirma' 'push button|Cancela' >"$out/expected-login.txt"
"$python" "$checker" livrocaixa "$out/expected-login.txt" >"$out/tree-login.txt" ||
  fail "$(printf 'the login window is not named (tree in %s)' "$out/tree-login.txt")"
type_text "$password"
key Return
poll 20 window_gone "$login" || fail "the login window stayed"
main=$(wait_new_window "main window" 20)

# Windows closed are kept, hidden, with their controls: the tree read at the
# end holds every window opened on the way.
step="the company window"
activate "$main"
key alt+e c
company=$(wait_new_window "company window" 20 "$main")
close_window "$company" "the company window"

step="the term windows"
for menu in a e; do
  activate "$main"
  key alt+r "$menu"
  window=$(wait_new_window "window of Relatórios $menu" 20 "$main")
  close_window "$window" "the window of Relatórios $menu"
done

step="the entries window and its find"
activate "$main"
key alt+l l
entries=$(wait_new_window "entries window" 20 "$main")
activate "$entries"
key ctrl+f
find=$(wait_new_window "find window" 20 "$main" "$entries")
close_window "$find" "the find window"

step="the charts window"
activate "$main"
key alt+r g
charts=$(wait_new_window "charts window" 20 "$main" "$entries")
close_window "$charts" "the charts window"

step="the cash book of a period, to its preview"
activate "$main"
key alt+r l
period=$(wait_new_window "cash book window" 20 "$main" "$entries")
activate "$period"
type_text 01032024
key Return
type_text 31032024
key Return Return Return
wait_new_window "preview window" 30 "$main" "$entries" "$period" >/dev/null

step="read the program's tree through AT-SPI"
cat >"$out/expected.txt" <<'NAMES'
push button|Configurar impressora
push button|Calculadora
push button|Sair
menu item|Livro Caixa
text|Procurar por
combo box|Ordem da pesquisa
table|Lançamentos
text|Data
text|Histórico
text|Documento
text|Entrada
text|Saida
push button|Vai para o primeiro Lançamento
push button|Primeiro lançamento
push button|Localizar...
text|Data Inicial
text|Data Final
spin button|Folha inicial
text|Histórico contém
table|Lançamentos encontrados
push button|Vai para a primeira página
push button|Vai para a página anterior
push button|Vai para a próxima pagina
push button|Vai para a última página
combo box|Zoom
text|Nome
combo box|UF
text|Número de Ordem
text|Data de Abertura
text|Data Encerramento
spin button|Ano
text|De
text|até
push button|Mostrar
filler|Gráfico de entradas, saídas e saldo por mês
table|Entradas, saídas e saldo por mês
push button|Salvar...
NAMES
"$python" "$checker" livrocaixa "$out/expected.txt" >"$out/tree.txt" ||
  fail "$(printf 'what a screen reader finds is not named (tree in %s):' "$out/tree.txt")"
note "every control named ($(grep -c . "$out/tree.txt") nodes read)"
