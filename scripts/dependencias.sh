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
  poppler-utils librsvg2-bin libxml2-utils
  chromium
)
# The page's tools (Vite, vitest) run on Node.js 20.19 or newer, with npm.
# Where there is no node at all, Debian's own is installed; an older one is
# reported, since Debian 12's cannot run them.
command -v node >/dev/null 2>&1 || paquetes+=(nodejs npm)

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done
aviso_node() {
  local v
  v=$(node -p 'process.versions.node' 2>/dev/null || echo 0)
  if ! node -e 'const [a,b]=process.versions.node.split(".").map(Number); process.exit(a>20||(a===20&&b>=19)?0:1)' 2>/dev/null; then
    echo "Aviso: la página necesita Node.js 20.19 o posterior (hay $v)." >&2
  fi
}
if [ ${#faltan[@]} -eq 0 ]; then aviso_node; exit 0; fi

echo "Instalando: ${faltan[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}" </dev/null
aviso_node
