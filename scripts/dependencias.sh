#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, and
# only those that are missing. Non-interactive; uses sudo when not root.
set -euo pipefail

paquetes=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libpng-dev
  clang libclang-rt-14-dev
  emscripten googletest
  xvfb xauth x11-utils xdotool desktop-file-utils
  fonts-dejavu-core fonts-liberation
  libcairo2-dev fontconfig nlohmann-json3-dev
  libboost-dev
  poppler-utils librsvg2-bin libxml2-utils
  chromium ca-certificates
  python3-dev python3-venv python3-setuptools python3-wheel pybind11-dev python3-pybind11
  python3-numpy python3-matplotlib python3-pil python3-pytest python3-nbconvert python3-ipykernel
)
# Node.js comes with emscripten (Debian 12's is 18.20). The page's tools and
# the WebAssembly module's loader need 20.19 or newer: where the node on the
# PATH is older, a pinned one is installed from the npm registry into
# tools/node/ (see the end), with Debian's npm.
. "$(dirname "$0")/elegir_node.sh"
en_path npm >/dev/null || paquetes+=(npm)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done
if [ ${#faltan[@]} -gt 0 ]; then
  echo "Instalando: ${faltan[*]}"
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}" </dev/null
fi

# The project's Node.js, as the user running make (no sudo): only where the
# PATH's is too old, and again whenever tools/node/package-lock.json changes.
node_path=$(en_path node) || node_path=
if [ -n "$node_path" ] && ! node_suficiente "$node_path"; then
  hecho="$velindor_tools_node/node_modules/.package-lock.json"
  if ! node_de_tools >/dev/null ||
     [ "$velindor_tools_node/package-lock.json" -nt "$hecho" ]; then
    echo "Instalando Node.js del registro de npm en tools/node/ (el del PATH, $node_path, es $("$node_path" --version))"
    npm_path=$(en_path npm) || { echo "Velindor: no hay npm para instalar Node.js." >&2; exit 1; }
    (cd "$velindor_tools_node" && confiar_en_el_almacen_del_sistema &&
     "$node_path" "$(readlink -f "$npm_path")" ci --no-audit --no-fund --loglevel=error </dev/null)
  fi
fi
elegir_node || { aviso_sin_node; exit 1; }
