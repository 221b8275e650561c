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

faltan=()
for p in "${paquetes[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    faltan+=("$p")
  fi
done
[ ${#faltan[@]} -eq 0 ] && exit 0

echo "Instalando: ${faltan[*]}"
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}" </dev/null
