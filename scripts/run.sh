#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvik. When no database server
# is configured, a private MariaDB server is started on a data folder under
# ~/.local/share/orvik/mariadb and kept running for later starts.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/packages.sh"
"$root/scripts/build.sh"
if [ -z "${ORVIK_DB_SOCKET:-}" ]; then
  dbdir=${ORVIK_PRIVATE_DB:-${XDG_DATA_HOME:-$HOME/.local/share}/orvik/mariadb}
  eval "$("$root/scripts/mariadb.sh" start "$dbdir")"
fi
exec "${ORVIK_BUILD_DIR:-$root/build}/src/app/orvik" "$@"
