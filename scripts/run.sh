#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvik. When no database server
# is configured, a private MariaDB server is started on a data folder under
# ~/.local/share/orvik/mariadb and kept running for later starts, and on the
# first start the installation ini ("Zeq/ZeqServer.ini" beside the program)
# is written for it, so that Orvik sets up its account and databases itself.
# An existing installation ini is never touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVIK_BUILD_DIR:-$root/build}
"$root/scripts/packages.sh"
# only the programs, not the tests and benchmarks
"$root/scripts/build.sh" --target orvik orvik-zeqini
if cmake --build "$build" --target help | grep -q '^telvar:'; then
  cmake --build "$build" --target telvar
fi
if [ -z "${ORVIK_DB_SOCKET:-}" ]; then
  dbdir=${ORVIK_PRIVATE_DB:-${XDG_DATA_HOME:-$HOME/.local/share}/orvik/mariadb}
  dbenv=$("$root/scripts/mariadb.sh" start "$dbdir") || exit 1
  eval "$dbenv"
  # the root password goes through standard input and is stored encrypted
  "$build/src/app/orvik-zeqini" "$build/src/app/orvik" "$ORVIK_DB_HOST" "$ORVIK_DB_PORT" \
    "${ORVIK_SCHULNUMMER:-99999}" <<<"$ORVIK_DB_ROOT_PASSWORD" >/dev/null
fi
exec "$build/src/app/orvik" "$@"
