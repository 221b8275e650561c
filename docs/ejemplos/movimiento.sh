#!/bin/sh
# The two figures of motion in docs/ejemplos, made by velindor-render:
#   movimiento.sh VELINDOR_RENDER CARPETA
# The starts are the named examples the core works out for each pair
# (EjemplosTrayectoria): the capture through L1 of Earth and Moon, and
# Sun and Jupiter's tadpole and horseshoe.
set -eu
render=$1
carpeta=$2
# Earth and Moon at the capture's C, between C(L1) and C(L2): the neck at L1
# is open, the one at L2 shut; the path comes from the Earth's realm
# through L1 and stays in the Moon's.
"$render" --par tierra-luna --denso --escala 2 --criterio jacobi --superponer lagrange \
    --trayectoria 67482012.48,-135108259.8,1437.740683,240.9518422 --duracion 2947687 \
    -o "$carpeta/reinos-captura.png"
# Sun and Jupiter over 443 years: a tadpole about L4 (the map at its C, the
# small forbidden islands about L4 and L5) and a horseshoe round L4, L3 and
# L5.
"$render" --par sol-jupiter --denso --escala 2 --criterio jacobi --vista lagrange \
    --superponer lagrange --ejes \
    --trayectoria 2.103292836e11,7.492065904e11,0,0 \
    --trayectoria 7.311971276e11,2.666368295e11,0,0 --duracion 1.4e10 \
    -o "$carpeta/renacuajo-herradura.png"
