#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvik. When no database server
# is configured, a private MariaDB server is started on a data folder under
# ~/.local/share/orvik/mariadb and kept running for later starts, and on the
# first start the installation ini ("Zeq/ZeqServer.ini" beside the program)
# is written for it, so that Orvik sets up its account and databases itself.
# An existing installation ini is never touched; when it names another
# server (another user's private one, the school's), run.sh says which and
# starts none of its own.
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
  # One installation ini serves every user of this program: when it names a
  # server other than this user's private one, Orvik connects to that server.
  if ini=$("$build/src/app/orvik-zeqini" "$build/src/app/orvik"); then
    { read -r ini_path; read -r ini_owner; read -r ini_server; } <<<"$ini"
    own="127.0.0.1:$(cat "$dbdir/port" 2>/dev/null || echo -)"
    if [ "$ini_owner" != "$(id -un)" ] || [ "$ini_server" != "$own" ]; then
      echo "Orvik verbindet sich mit dem Server ${ini_server/#\?/(nicht lesbar)}, den die Installations-Ini" >&2
      echo "  $ini_path (von $ini_owner) nennt; ein eigener privater Server wird nicht gestartet." >&2
      echo "  Eigener Server: eigenes Build-Verzeichnis (ORVIK_BUILD_DIR=... scripts/run.sh)." >&2
      exec "$build/src/app/orvik" "$@"
    fi
  fi
  dbenv=$("$root/scripts/mariadb.sh" start "$dbdir") || exit 1
  eval "$dbenv"
  # the root password goes through standard input and is stored encrypted
  "$build/src/app/orvik-zeqini" "$build/src/app/orvik" "$ORVIK_DB_HOST" "$ORVIK_DB_PORT" \
    "${ORVIK_SCHULNUMMER:-99999}" <<<"$ORVIK_DB_ROOT_PASSWORD" >/dev/null
fi
exec "$build/src/app/orvik" "$@"
