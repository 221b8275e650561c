#!/usr/bin/env bash
# scripts/bin/node and scripts/bin/npm hand every node they start the
# system's trusted authorities (NODE_EXTRA_CA_CERTS) when the caller has not
# set the variable, and keep the caller's value, empty included. A stand-in
# node and npm on the PATH print what they were given.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/../.." && pwd -P)
almacen=/etc/ssl/certs/ca-certificates.crt
falso=$(mktemp -d)
trap 'rm -rf "$falso"' EXIT
cat > "$falso/node" <<'FIN'
#!/bin/sh
[ "$1" = --version ] && { echo v22.0.0; exit 0; }
printf '%s' "${NODE_EXTRA_CA_CERTS-(sin valor)}"
FIN
cp "$falso/node" "$falso/npm"
chmod +x "$falso/node" "$falso/npm"

fallos=0
comprobar() {  # $1: program, $2: what it must see, then the environment to run it with
  local programa=$1 esperado=$2 visto
  shift 2
  visto=$(env "$@" PATH="$falso:$PATH" "$raiz/scripts/bin/$programa")
  if [ "$visto" != "$esperado" ]; then
    echo "FALLO: $programa con ${*:-nada}: vio «$visto», debía ver «$esperado»" >&2
    fallos=1
  fi
}
if [ -r "$almacen" ]; then sistema=$almacen; else sistema='(sin valor)'; fi
for programa in node npm; do
  comprobar "$programa" "$sistema" -u NODE_EXTRA_CA_CERTS
  comprobar "$programa" /otro/ca.pem NODE_EXTRA_CA_CERTS=/otro/ca.pem
  comprobar "$programa" '' NODE_EXTRA_CA_CERTS=
done
exit "$fallos"
