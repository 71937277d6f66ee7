#!/usr/bin/env bash
# Starts the program built in the given folder on the user's data folder,
# never on the build tree (a clean build would delete the books). On first
# use the tables are created there and the first login password is asked for.
set -euo pipefail
bin="$1"
data="${XDG_DATA_HOME:-$HOME/.local/share}/livrocaixa"
if [ ! -f "$data/TabSenha.DB" ]; then
  echo "Primeira execução: criando as tabelas em $data"
  "$bin/livrocaixa-admin" init "$data"
fi
echo "Tabelas em $data"
exec "$bin/livrocaixa" -- "$data"
