#!/usr/bin/env bash
# Runs every fuzz_* program of a build for a while and fails on any crash.
#   bash fuzz/ejecutar.sh <bin dir> <seconds per program>
# Each program starts from the committed seeds in fuzz/corpus/ and keeps what
# it finds in fuzz/corpus-trabajo/<program>/ (not under version control), so
# later runs go on from there. Inputs that crash land in
# fuzz/corpus-trabajo/fallos/.
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "uso: $0 <carpeta de programas> <segundos por programa>" >&2
  exit 2
fi
carpeta_bin=$1
segundos=$2
if ! [[ $segundos =~ ^[0-9]+$ ]] || [[ $segundos -lt 1 ]]; then
  echo "segundos no válidos: $segundos" >&2
  exit 2
fi

aqui=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
semillas=$aqui/corpus
trabajo=$aqui/corpus-trabajo
fallos=$trabajo/fallos
mkdir -p "$fallos"

shopt -s nullglob
programas=()
for p in "$carpeta_bin"/fuzz_*; do
  [[ -f $p && -x $p ]] && programas+=("$p")
done
if [[ ${#programas[@]} -eq 0 ]]; then
  echo "no hay programas fuzz_* en $carpeta_bin" >&2
  exit 1
fi

estado=0
bien=0
mal=0
for p in "${programas[@]}"; do
  nombre=$(basename "$p")
  corpus=$trabajo/$nombre
  mkdir -p "$corpus"
  cp "$semillas"/* "$corpus"/
  echo "== $nombre: ${segundos} s"
  # -timeout catches hangs, -rss_limit_mb runaway memory; both count as
  # failures, as does any crash or sanitizer report.
  if ! "$p" "$corpus" \
      -max_total_time="$segundos" \
      -max_len=4096 \
      -timeout=10 \
      -rss_limit_mb=2048 \
      -artifact_prefix="$fallos/$nombre-" \
      -print_final_stats=1; then
    echo "!! $nombre falló; entradas en $fallos" >&2
    estado=1
    mal=$((mal + 1))
  else
    bien=$((bien + 1))
  fi
done
echo "fuzz: $bien passed, $mal failed"
exit $estado
