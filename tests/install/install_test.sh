#!/usr/bin/env bash
# The installed program: `cmake --install` into a staging prefix puts the two
# programs, the desktop entry, the icons, the AppStream metainfo and the man
# pages in place; the desktop entry and the metainfo pass their validators;
# the staged program starts on a virtual display with its tables in the
# user's data folder and comes to its login window. Run on a virtual display
# (tests/support/on_own_display.sh); the screenshot is left in OUT.
set -euo pipefail
build="$1"
out="$2"
app=org.livrocaixa.LivroCaixa

fail() { echo "FALHOU: $*" >&2; exit 1; }

rm -rf "$out"
mkdir -p "$out"
stage="$out/staging"
cmake --install "$build" --prefix "$stage" >"$out/install.log"

expected=(
  bin/livrocaixa bin/livrocaixa-admin
  "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml" "share/mime/packages/$app.xml"
  "share/icons/hicolor/scalable/apps/$app.svg"
  share/man/man1/livrocaixa.1 share/man/man1/livrocaixa-admin.1
  share/doc/livrocaixa/manual/index.html share/doc/livrocaixa/manual/empresa.html
  share/doc/livrocaixa/manual/linha-de-comando.html
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for f in "${expected[@]}"; do
  [ -f "$stage/$f" ] || fail "cmake --install não instalou $f"
done
[ -x "$stage/bin/livrocaixa" ] || fail "bin/livrocaixa não é executável"

desktop-file-validate "$stage/share/applications/$app.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$stage/share/metainfo/$app.metainfo.xml" >"$out/appstream.log" 2>&1 \
  || { cat "$out/appstream.log" >&2; fail "appstreamcli validate"; }
# A file manager knows the entries table by its name, and offers the program
# for it.
update-mime-database "$stage/share/mime" >"$out/mime.log" 2>&1 || { cat "$out/mime.log" >&2; fail "update-mime-database"; }
grep -q ':application/x-livrocaixa-lancamentos:Movtos.DB:cs' "$stage/share/mime/globs2" ||
  fail "Movtos.DB não tem o tipo do programa: $(cat "$stage/share/mime/globs2")"
grep -q '^MimeType=application/x-livrocaixa-lancamentos;' "$stage/share/applications/$app.desktop" ||
  fail "a entrada do programa não abre a tabela de lançamentos"
for page in livrocaixa livrocaixa-admin; do
  man --warnings -l "$stage/share/man/man1/$page.1" 2>&1 >/dev/null | grep . && fail "man $page: avisos"
done

# A user of the installed program: the tables go to the XDG data folder.
export HOME="$out/home"
export XDG_DATA_HOME="$HOME/dados"
export XDG_CONFIG_HOME="$HOME/config"
mkdir -p "$HOME"
data="$XDG_DATA_HOME/livrocaixa"
echo "primeira" | "$stage/bin/livrocaixa-admin" init "$data" >"$out/admin.log" 2>&1 \
  || fail "livrocaixa-admin init: $(cat "$out/admin.log")"

QT_QPA_PLATFORM=xcb "$stage/bin/livrocaixa" >"$out/program.log" 2>&1 &
program=$!
trap 'kill -9 $program 2>/dev/null || true' EXIT
for _ in $(seq 100); do
  [ -f "$data/.livrocaixa.lock" ] && break
  sleep 0.1
done
[ -f "$data/.livrocaixa.lock" ] || fail "o programa instalado não abriu $data: $(cat "$out/program.log")"
# The login window comes after the splash: the staged program read its
# password table from the data folder.
login=$(timeout 40 xdotool search --sync --onlyvisible --name '^Autentica.+o do usu.+rio\.\.\.$' | head -n 1) \
  || fail "o programa instalado não mostrou a janela de autenticação: $(cat "$out/program.log")"
sleep 0.5
import -window root "$out/staged-program.png"
kill -0 "$program" || fail "o programa instalado terminou: $(cat "$out/program.log")"
grep -qF "$data/" "$XDG_CONFIG_HOME/livrocaixa/engine.cfg" \
  || fail "o alias não aponta para $data: $(cat "$XDG_CONFIG_HOME/livrocaixa/engine.cfg")"
echo "ok: instalado em $stage, tabelas em $data"
