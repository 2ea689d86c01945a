#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test against a private
# MariaDB server. A server named by ORVIK_DB_PORT/ORVIK_DB_SOCKET is used
# as it is; otherwise one is started in a temporary folder and stopped again.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh"
"$root/scripts/build.sh"

own_server=""
if [ -z "${ORVIK_DB_SOCKET:-}" ]; then
  own_server=$(mktemp -d /tmp/orvik-testdb.XXXXXX)
  trap '"$root/scripts/mariadb.sh" stop "$own_server"; rm -rf "$own_server"' EXIT
  # an assignment keeps the exit status that eval "$(…)" would lose
  dbenv=$(ORVIK_DB_DISPOSABLE=1 "$root/scripts/mariadb.sh" start "$own_server") || exit 1
  eval "$dbenv"
fi
export QT_QPA_PLATFORM=offscreen
cd "${ORVIK_BUILD_DIR:-$root/build}"
ctest --output-on-failure -j "$(nproc)" "$@"
