#!/usr/bin/env bash
# Takes docs/captura.png: the window after an Earth-Moon run, as the program
# itself draws it under a virtual X server. The end-to-end test does the
# work: it chooses the values through the menus with the keyboard, runs, and
# saves the screenshot it checks.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/dependencias.sh
cmake --preset default >/dev/null
cmake --build --preset default --target velindor prueba_e2e_ventana
mkdir -p docs
VELINDOR_CAPTURA="$PWD/docs/captura.png" ./build/bin/prueba_e2e_ventana
echo "docs/captura.png"
