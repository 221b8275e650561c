#!/bin/sh
# Every figure kept in docs/ejemplos, made by velindor-render (the README
# shows each command):
#   figuras.sh VELINDOR_RENDER CARPETA
# The figures kept as PDF pages are also turned into PNG at 150 dpi with
# pdftoppm (poppler-utils). A test makes them all again, compares them with
# the kept ones and checks the boxes placed on each for overlaps.
set -eu
render=$1
carpeta=$2

# The window's Earth-Moon figure, 613 x 357 pixels.
"$render" --distancia tierra-luna --masa-mayor tierra --masa-menor luna \
    --radio-mayor tierra --radio-menor luna -o "$carpeta/tierra-luna.png"
# The Moon's exact region, twice the pixels, with overlays.
"$render" --atajo --denso --escala 2 \
    --superponer frontera,neutro,hill,laplace -o "$carpeta/region-luna.png"
# Sun-Jupiter rings with the analytic figures.
"$render" --distancia sol-jupiter --masa-mayor sol --masa-menor 1.9e27 \
    --radio-mayor sol --radio-menor 71400000 --escala 2 \
    --superponer frontera,neutro,hill,laplace -o "$carpeta/sol-jupiter.png"
# The Sun-Earth paradox framed on the Earth, and Sun-Jupiter's five
# Lagrange points with the Roche lobes.
"$render" --par sol-tierra --denso --escala 2 --vista 149598261150.4425,0,3.6e6 \
    --tamano 700x560 --superponer frontera,hill,laplace --orbita 384400000 \
    -o "$carpeta/sol-tierra.png"
"$render" --par sol-jupiter --denso --escala 2 --criterio roche --vista lagrange \
    --superponer lagrange,roche --ejes -o "$carpeta/lagrange.png"
# For a journal column: 8.5 cm wide with 8 pt type, white page, axes, a
# title; the PDF, and a PNG of it at 150 dpi.
"$render" --atajo --denso --escala 4 --tema claro --ejes --ancho-cm 8.5 \
    --titulo "Tierra y Luna" --superponer frontera,neutro,hill,laplace \
    -o "$carpeta/columna.pdf"
# The same column in the light theme, for a worksheet: Earth and Moon's five
# Lagrange points and Roche lobes, the map by Roche's criterion.
"$render" --par tierra-luna --denso --escala 4 --criterio roche --vista lagrange \
    --tema claro --ejes --ancho-cm 8.5 --titulo "Tierra y Luna: puntos de Lagrange" \
    --superponer lagrange,roche -o "$carpeta/lagrange-columna.pdf"
for pdf in columna lagrange-columna; do
    pdftoppm -r 150 -png -singlefile "$carpeta/$pdf.pdf" "$carpeta/$pdf"
    rm "$carpeta/$pdf.pdf"
done

# Motion. The starts are the named examples the core works out for each
# pair (EjemplosTrayectoria). Earth and Moon at the capture's C, between
# C(L1) and C(L2): the neck at L1 is open, the one at L2 shut; the path
# comes from the Earth's realm through L1 and stays in the Moon's.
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
