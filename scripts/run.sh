#!/usr/bin/env bash
# Starts the program from its build folder. The tables live next to the
# executable; on first use they are created and the first login password
# is asked for.
set -euo pipefail
bin="$1"
if [ ! -f "$bin/TabSenha.DB" ]; then
  echo "Primeira execução: criando as tabelas em $bin"
  "$bin/livrocaixa-admin" init "$bin"
fi
exec "$bin/livrocaixa"
