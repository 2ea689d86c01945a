#!/usr/bin/env bash
# A private MariaDB server in a folder of its own, on its own socket and a
# loopback port; never the machine's default instance.
#
#   scripts/mariadb.sh start DIR [PORT]   initialise DIR if needed, start, wait
#   scripts/mariadb.sh stop DIR           stop the server started in DIR
#   scripts/mariadb.sh env DIR            print the ORVIK_DB_* variables
#
# The root password is taken from ORVIK_DB_ROOT_PASSWORD (default: a random
# one, kept in DIR/root-password with mode 600). ORVIK_DB_DISPOSABLE=1 is for
# servers whose data may be lost (the test runs): no syncing to disk, which
# makes the many table definitions of the tests much cheaper.
set -euo pipefail

cmd=${1:?usage: mariadb.sh start|stop|env DIR [PORT]}
dir=${2:?usage: mariadb.sh start|stop|env DIR [PORT]}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
data="$dir/data"
sock="$dir/mysqld.sock"
pidf="$dir/mysqld.pid"
portf="$dir/port"
pwf="$dir/root-password"

# Ports below the ephemeral range: an outgoing connection cannot hold them.
# A port is taken when something listens on it; a bind that still fails is
# retried on the next port (see start).
free_port() {
  local p low
  low=$(cut -f1 /proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || echo 32768)
  for p in $(seq "${1:-23306}" $((low - 1))); do
    if ! (echo >/dev/tcp/127.0.0.1/$p) 2>/dev/null; then echo "$p"; return; fi
  done
  echo "no free port" >&2; exit 1
}

running() { [ -f "$pidf" ] && kill -0 "$(cat "$pidf")" 2>/dev/null; }

print_env() {
  echo "export ORVIK_DB_HOST=127.0.0.1"
  echo "export ORVIK_DB_PORT=$(cat "$portf")"
  echo "export ORVIK_DB_SOCKET=$sock"
  echo "export ORVIK_DB_ROOT_USER=root"
  echo "export ORVIK_DB_ROOT_PASSWORD=$(cat "$pwf")"
}

case "$cmd" in
start)
  if running; then print_env; exit 0; fi
  if [ ! -f "$pwf" ]; then
    ( umask 077; printf '%s' "${ORVIK_DB_ROOT_PASSWORD:-$(head -c 18 /dev/urandom | base64 | tr -dc 'A-Za-z0-9')}" > "$pwf" )
  fi
  port=${3:-$(cat "$portf" 2>/dev/null || free_port)}
  fresh=0
  if [ ! -d "$data/mysql" ]; then
    # --skip-name-resolve: a container's host name often resolves to nothing;
    # --force: without it the installer refuses when neither the host name
    # nor "localhost" resolves (a fresh chroot has no /etc/hosts)
    mariadb-install-db --no-defaults --datadir="$data" --user="$(id -un)" \
      --auth-root-authentication-method=normal --skip-test-db --skip-name-resolve --force \
      >"$dir/install.log" 2>&1 \
      || { cat "$dir/install.log" >&2; exit 1; }
    fresh=1
  fi
  durability=(--innodb-flush-log-at-trx-commit=2)
  if [ "${ORVIK_DB_DISPOSABLE:-0}" = 1 ]; then
    durability=(--innodb-flush-log-at-trx-commit=0 --innodb-flush-method=nosync --innodb-doublewrite=0
                --innodb-file-per-table=0)
  fi
  # temporary tables in a folder of the server's own, not the shared /tmp: a
  # starting server removes the "#sql*" files in its temporary folder, so
  # servers sharing /tmp remove each other's temporary tables while in use
  mkdir -p "$dir/tmp"
  up=0
  for attempt in $(seq 1 20); do
    echo "$port" > "$portf"
    : > "$dir/error.log"
    mariadbd --no-defaults --datadir="$data" --socket="$sock" --port="$port" \
      --bind-address=127.0.0.1 --user="$(id -un)" --pid-file="$pidf" \
      --log-error="$dir/error.log" --character-set-server=utf8mb4 \
      --collation-server=utf8mb4_unicode_ci --skip-name-resolve --tmpdir="$dir/tmp" \
      "${durability[@]}" --innodb-buffer-pool-size=256M \
      >/dev/null 2>&1 &
    server_pid=$!
    # ping answers as soon as the server is up, even when access is denied;
    # a server that ended already is not waited for.
    for _ in $(seq 1 300); do
      [ -S "$sock" ] && mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1 && break
      kill -0 "$server_pid" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$server_pid" 2>/dev/null; then up=1; break; fi
    # A port given by the caller is not changed.
    if [ -n "${3:-}" ] || ! grep -q "Address already in use" "$dir/error.log" 2>/dev/null; then break; fi
    port=$(free_port $((port + 1)))
  done
  if [ "$up" != 1 ]; then
    echo "private MariaDB server did not come up ($dir/error.log):" >&2
    tail -n 20 "$dir/error.log" >&2 2>/dev/null || true
    exit 1
  fi
  if [ "$fresh" = 1 ]; then
    # The password goes through standard input, never the command line.
    pw=$(cat "$pwf" | sed "s/'/''/g")
    {
      printf "ALTER USER 'root'@'localhost' IDENTIFIED BY '%s';\n" "$pw"
      for h in 127.0.0.1 ::1; do
        printf "CREATE OR REPLACE USER 'root'@'%s' IDENTIFIED BY '%s';\n" "$h" "$pw"
        printf "GRANT ALL PRIVILEGES ON *.* TO 'root'@'%s' WITH GRANT OPTION;\n" "$h"
      done
      printf "DELETE FROM mysql.global_priv WHERE User='root' AND Host NOT IN ('localhost','127.0.0.1','::1');\n"
      printf "DELETE FROM mysql.global_priv WHERE User='';\nFLUSH PRIVILEGES;\n"
    } \
      | mariadb --no-defaults --socket="$sock" -uroot
  fi
  printf '[client]\nuser=root\npassword=%s\nsocket=%s\n' "$(cat "$pwf")" "$sock" > "$dir/client.cnf"
  chmod 600 "$dir/client.cnf"
  if ! mariadb --defaults-file="$dir/client.cnf" -e 'SELECT 1' >/dev/null; then
    echo "private MariaDB server did not come up ($dir/error.log):" >&2
    tail -n 20 "$dir/error.log" >&2 2>/dev/null || true
    exit 1
  fi
  print_env
  ;;
stop)
  if running; then
    pid=$(cat "$pidf")
    mariadb-admin --defaults-file="$dir/client.cnf" shutdown >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
  fi
  ;;
env)
  print_env
  ;;
*)
  echo "usage: mariadb.sh start|stop|env DIR [PORT]" >&2; exit 2 ;;
esac
