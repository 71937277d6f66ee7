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
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
source "$(dirname "${BASH_SOURCE[0]}")/x_session.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wm_session.sh"

# A session bus of its own, so that nothing of the machine's desktop is read
# or disturbed: the script runs itself again inside one.
if [ -z "${LC_PRIVATE_SESSION_BUS:-}" ]; then
  command -v dbus-run-session >/dev/null || { echo "SKIP: no dbus-run-session here" >&2; exit $skipped; }
  LC_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
[ -x "$launcher" ] || { echo "SKIP: no $launcher (at-spi2-core) here" >&2; exit $skipped; }
"$python" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: no pyatspi for $python" >&2; exit $skipped; }

program=$1 admin=$2
readonly password='senha do leitor de tela'
readonly caption='^Alvorenta - Livro Caixa +Ver ?1\.0$'

start_session "$3"
installation="$out/installation"
mkdir "$installation" "$HOME/.config/livrocaixa"
# The printer chosen in an earlier session: a PDF file, whose print offers
# the signature dialog.
printf '[Impressora]\nArquivo=%s\n' "$out/livro.pdf" >"$HOME/.config/livrocaixa/livrocaixa.conf"

step="start the accessibility bus"
"$launcher" --launch-immediately >"$out/at-spi.log" 2>&1 &
session_pids+=($!)
# The registry answers once the bus is up; a bus that never comes is this
# machine's lack, not the program's.
if ! poll 10 "$python" -c 'import pyatspi; pyatspi.Registry.getDesktop(0).childCount' 2>/dev/null; then
  echo "SKIP: the accessibility bus did not start: $(cat "$out/at-spi.log")" >&2
  exit $skipped
fi

step="prepare the installation"
printf '%s\n' "$password" | "$admin" init "$installation" >"$out/admin.log" 2>&1 ||
  fail "livrocaixa-admin init failed: $(cat "$out/admin.log")"
cp "$program" "$installation/livrocaixa"

close_window() {
  activate "$1"
  key alt+F4
  poll 10 window_gone "$1" || fail "$2 did not close"
}

step="start openbox and the program"
start_openbox
# The program's accessibility on, as a screen reader's desktop turns it on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_program "$installation/livrocaixa"

checker="$(dirname "${BASH_SOURCE[0]}")/accessible_names.py"
# The login window read before the password is typed.
login_window_named() {
  printf '%s\n' 'password text|Digite a Senha' 'push button|Confirma' 'push button|Cancela' >"$out/expected-login.txt"
  "$python" "$checker" livrocaixa "$out/expected-login.txt" >"$out/tree-login.txt" ||
    fail "$(printf 'the login window is not named (tree in %s)' "$out/tree-login.txt")"
}
step="log in"
log_in "$password" 40 login_window_named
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
preview=$(wait_new_window "preview window" 30 "$main" "$entries" "$period")

step="the book printed to a PDF file, and the signature dialog"
activate "$preview"
sleep 1 # the book is built
key ctrl+p
poll 20 test -s "$out/livro.pdf" || fail "the print wrote no PDF"
first_window '^Alvorenta - Confirma' 20 >/dev/null || fail "no offer to close the period"
key Escape
offer=$(first_window '^Alvorenta - Informa' 20) || fail "no box telling the PDF was written"
activate "$offer"
key shift+Tab space # "Assinar digitalmente..."
first_window '^Assinar digitalmente$' 20 >/dev/null || fail "no signature dialog"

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
text|Certificado (A1, .p12 ou .pfx)
password text|Senha do certificado
push button|Escolher...
push button|Assinar
NAMES
"$python" "$checker" livrocaixa "$out/expected.txt" >"$out/tree.txt" ||
  fail "$(printf 'what a screen reader finds is not named (tree in %s):' "$out/tree.txt")"
note "every control named ($(grep -c . "$out/tree.txt") nodes read)"
