#!/usr/bin/env bash
# A throwaway PostgreSQL server for the store's PostgreSQL cases: initdb in a folder, Unix
# socket only (no TCP), started and stopped by ctest's fixture. initdb refuses to run as root,
# so as root the server runs as the user postgres.
#   postgres-fixture.sh start|stop FOLDER
set -euo pipefail
action=$1
folder=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ]; then
  echo "postgres-fixture: no PostgreSQL server installed (scripts/setup installs it)" >&2
  exit 1
fi
as_server() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$action" in
  start)
    if [ -f "$folder/data/postmaster.pid" ]; then as_server "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$folder"
    mkdir -p "$folder"
    if [ "$(id -u)" -eq 0 ]; then chown postgres "$folder"; fi
    as_server "$bin/initdb" -D "$folder/data" -U postgres -A trust --no-sync >"$folder/initdb.log" 2>&1 ||
      { cat "$folder/initdb.log" >&2; exit 1; }
    as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w \
      -o "-c listen_addresses='' -k $folder -c fsync=off -c max_connections=40" start >/dev/null ||
      { cat "$folder/server.log" >&2; exit 1; }
    ;;
  stop)
    if [ -d "$folder/data" ]; then as_server "$bin/pg_ctl" -D "$folder/data" -m immediate stop >/dev/null 2>&1 || true; fi
    rm -rf "$folder"
    ;;
esac
