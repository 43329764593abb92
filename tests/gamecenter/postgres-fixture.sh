#!/usr/bin/env bash
# A throwaway PostgreSQL server for the store's PostgreSQL cases: initdb, Unix socket only (no
# TCP), started and stopped by ctest's fixture. "start-tls" starts one that players reach as
# on a shared server: TCP on 127.0.0.1 (a free port, written to FOLDER/port), TLS only, with a
# certificate for localhost signed by a throwaway authority (FOLDER/tls/root.crt), passwords
# (scram-sha-256); the Unix socket, trusted, is the administrator's way in. initdb refuses to run as root, so as root the
# server runs as the user postgres, which may not reach FOLDER at all (a clone in root's 0700
# home). So the server's data, log and socket live in a fresh folder under the temporary folder,
# owned by the server's user and removed at the end, and FOLDER is a link to it: the tests'
# address (host=FOLDER) finds the socket through the link.
#   postgres-fixture.sh start|start-tls|stop FOLDER
set -euo pipefail
action=$1
folder=$2
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
if [ -z "$bin" ]; then
  echo "postgres-fixture: no PostgreSQL server installed (scripts/setup installs it)" >&2
  exit 1
fi
as_root=false
if [ "$(id -u)" -eq 0 ]; then as_root=true; fi
as_server() {
  if $as_root; then runuser -u postgres -- "$@"; else "$@"; fi
}
# Stops the server of a server folder, if one runs there, and removes the folder.
discard() {
  if [ -f "$1/data/postmaster.pid" ]; then as_server "$bin/pg_ctl" -D "$1/data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$1"
}
# Removes FOLDER and the server folder it leads to (left by an interrupted run, or by an older
# build that kept the server in FOLDER itself). Only folders this script made are followed.
remove_folder() {
  if [ -L "$folder" ]; then
    local place
    place=$(readlink "$folder")
    case "$(basename "$place")" in vorlix-postgres.*) discard "$place" ;; esac
    rm -f "$folder"
  elif [ -e "$folder" ]; then
    discard "$folder"
  fi
}
# The authority and the server's certificate, in PLACE/tls.
make_certificates() {
  local tls=$1/tls
  mkdir -p "$tls"
  openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=vorlix test authority" \
    -keyout "$tls/root.key" -out "$tls/root.crt" 2>/dev/null
  openssl req -newkey rsa:2048 -nodes -subj "/CN=localhost" -keyout "$tls/server.key" -out "$tls/server.csr" 2>/dev/null
  printf 'subjectAltName=DNS:localhost,IP:127.0.0.1\n' >"$tls/server.ext"
  openssl x509 -req -days 2 -in "$tls/server.csr" -CA "$tls/root.crt" -CAkey "$tls/root.key" -CAcreateserial \
    -extfile "$tls/server.ext" -out "$tls/server.crt" 2>/dev/null
  chmod 600 "$tls/server.key"
  if $as_root; then chown -R postgres "$tls"; fi
}
free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
case "$action" in
  start|start-tls)
    remove_folder
    # The server's user must reach the folder: root's own TMPDIR may be private.
    if $as_root; then tmp=/tmp; else tmp=${TMPDIR:-/tmp}; fi
    place=$(mktemp -d -p "$tmp" vorlix-postgres.XXXXXX)
    if $as_root; then chown postgres "$place"; fi
    mkdir -p "$(dirname "$folder")"
    ln -s "$place" "$folder"
    as_server "$bin/initdb" -D "$place/data" -U postgres -A trust --no-sync >"$place/initdb.log" 2>&1 ||
      { cat "$place/initdb.log" >&2; exit 1; }
    options="-k $place -c fsync=off -c max_connections=40"
    if [ "$action" = start ]; then
      options="$options -c listen_addresses=''"
    else
      make_certificates "$place"
      port=$(free_port)
      echo "$port" >"$place/port"
      printf 'local all all trust\nhostssl all all 127.0.0.1/32 scram-sha-256\n' >"$place/data/pg_hba.conf"
      options="$options -c listen_addresses=127.0.0.1 -c port=$port -c ssl=on -c ssl_cert_file=$place/tls/server.crt"
      options="$options -c ssl_key_file=$place/tls/server.key -c password_encryption=scram-sha-256"
    fi
    as_server "$bin/pg_ctl" -D "$place/data" -l "$place/server.log" -w -o "$options" start >/dev/null ||
      { cat "$place/server.log" >&2; exit 1; }
    ;;
  stop)
    remove_folder
    ;;
  *)
    echo "usage: postgres-fixture.sh start|start-tls|stop FOLDER" >&2
    exit 2
    ;;
esac
