# Sourced by scripts/bin/node and scripts/bin/npm, and by the set-up: picks,
# at each call, the Node.js every build and test step runs. The first node on
# the PATH if it is 20.19 or newer (what Vite, vitest and the WebAssembly
# module's loader need), otherwise the one the set-up installs from the npm
# registry into tools/node/. Nothing is cached: putting another node on the
# PATH takes effect at the next call.

VELINDOR_NODE_MINIMO=20.19
velindor_bin=$(cd "$(dirname "${BASH_SOURCE[0]}")/bin" && pwd -P)
velindor_tools_node="$(dirname "$(dirname "$velindor_bin")")/tools/node"

# Succeeds when the node given runs and is at least VELINDOR_NODE_MINIMO.
node_suficiente() {
  local v a b
  v=$("$1" --version 2>/dev/null) || return 1
  v=${v#v}; a=${v%%.*}; v=${v#*.}; b=${v%%.*}
  [[ $a =~ ^[0-9]+$ && $b =~ ^[0-9]+$ ]] || return 1
  (( a > ${VELINDOR_NODE_MINIMO%.*} || (a == ${VELINDOR_NODE_MINIMO%.*} && b >= ${VELINDOR_NODE_MINIMO#*.}) ))
}

# The first program NAME on the PATH that is not one of these wrappers.
en_path() {
  local d
  local IFS=:
  for d in $PATH; do
    [ -n "$d" ] || d=.
    if [ -f "$d/$1" ] && [ -x "$d/$1" ] && ! [ "$d/$1" -ef "$velindor_bin/$1" ]; then
      printf '%s\n' "$d/$1"
      return 0
    fi
  done
  return 1
}

# The node binary installed in tools/node/: the package for this machine's
# processor brings it (npm before version 10 links no `node` into .bin/).
node_de_tools() {
  local n
  for n in "$velindor_tools_node"/node_modules/node-linux-*/bin/node; do
    [ -x "$n" ] && { printf '%s\n' "$n"; return 0; }
  done
  return 1
}

# Sets node_elegido (and npm_elegido: the npm that goes with it, a script run
# by that node) or fails with a message saying what is missing.
elegir_node() {
  local n
  node_elegido= npm_elegido=
  if n=$(en_path node) && node_suficiente "$n"; then
    node_elegido=$n
    npm_elegido=$(en_path npm) || npm_elegido=
    return 0
  fi
  n=$(node_de_tools) && node_suficiente "$n" && {
    node_elegido=$n
    npm_elegido="$velindor_tools_node/node_modules/npm/bin/npm-cli.js"
    return 0
  }
  return 1
}

aviso_sin_node() {
  local v=ninguno n
  n=$(en_path node) && v=$("$n" --version 2>/dev/null)
  echo "Velindor: hace falta Node.js $VELINDOR_NODE_MINIMO o posterior (en el PATH: $v);" \
       "'make deps' instala uno en tools/node/." >&2
}

# The system's trusted certificate authorities, for every node started here
# and the programs it starts: Node.js keeps a list of its own, so behind a
# proxy that inspects TLS with an authority the system trusts (added with
# update-ca-certificates, as apt, git and curl use it) npm would refuse the
# registry. NODE_EXTRA_CA_CERTS adds a file of authorities to node's list, in
# every version the build may run. A value the caller has set, even empty,
# is kept.
confiar_en_el_almacen_del_sistema() {
  local almacen=/etc/ssl/certs/ca-certificates.crt
  if [ -z "${NODE_EXTRA_CA_CERTS+x}" ] && [ -r "$almacen" ]; then
    export NODE_EXTRA_CA_CERTS=$almacen
  fi
}
