#!/usr/bin/env bash
# scripts/mariadb.sh on a machine where no host name resolves (as in a fresh
# chroot without /etc/hosts): the private server comes up, answers, keeps its
# temporary tables in its own folder, and stops again.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d /tmp/orvik-mariadbtest.XXXXXX)
trap '"$here/mariadb.sh" stop "$work/db" >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

: > "$work/hosts"
# a mount namespace of its own with an empty hosts file over /etc/hosts
ns=(unshare -m)
[ "$(id -u)" -eq 0 ] || ns=(unshare -rm)
if ! "${ns[@]}" true 2>/dev/null; then
  # no namespaces here: at least the installer must not check the names
  grep -q -- '--skip-name-resolve --force' "$here/mariadb.sh" \
    || fail "mariadb-install-db is called without --force"
  echo "note: no mount namespace available; checked the installer's options only"
  exit 0
fi
"${ns[@]}" bash -c '
  set -euo pipefail
  mount --bind "$1/hosts" /etc/hosts
  if getent hosts localhost >/dev/null; then echo "localhost still resolves" >&2; exit 1; fi
  ORVIK_DB_DISPOSABLE=1 "$2/mariadb.sh" start "$1/db" > "$1/env"
' _ "$work" "$here" || fail "the server did not come up without name resolution"

eval "$(cat "$work/env")"
sql() { mariadb --defaults-file="$work/db/client.cnf" -N -B -e "$1"; }
[ "$(sql 'SELECT 1')" = 1 ] || fail "the server does not answer"
[ "$(sql 'SELECT @@tmpdir')" = "$work/db/tmp" ] || fail "temporary folder is $(sql 'SELECT @@tmpdir'), not $work/db/tmp"
[ "$(sql 'SELECT @@character_set_server')" = utf8mb4 ] || fail "server character set is not utf8mb4"
"$here/mariadb.sh" stop "$work/db"
[ ! -S "$work/db/mysqld.sock" ] || ! mariadb-admin --no-defaults --socket="$work/db/mysqld.sock" ping >/dev/null 2>&1 \
  || fail "the server is still running after stop"
echo "ok"
