#!/usr/bin/env bash
# The throwaway server starts, answers and leaves nothing behind when the build folder sits in a
# private (0700) folder, as a clone in root's home does: run as root, the server's own user
# cannot enter that folder.
set -euo pipefail
fixture="$(cd "$(dirname "$0")" && pwd)/postgres-fixture.sh"
private=$(mktemp -d)
folder="$private/build/gamecenter-postgres"
trap '"$fixture" stop "$folder" || true; rm -rf "$private"' EXIT
chmod 700 "$private"
"$fixture" start "$folder"
place=$(readlink -f "$folder")
answer=$(psql "postgresql:///postgres?host=$folder&user=postgres" -tAc 'select 6 * 7')
if [ "$answer" != 42 ]; then
  echo "the server did not answer through $folder (got '$answer')" >&2
  exit 1
fi
"$fixture" stop "$folder"
if [ -e "$folder" ] || [ -e "$place" ]; then
  echo "the fixture left $folder or $place behind" >&2
  exit 1
fi
echo "the server ran in $place and was removed"
