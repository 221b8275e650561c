"""dibujar: un mapa de Velindor con matplotlib, en los colores del programa.
Todas las cifras (frontera, radios, puntos, lóbulos) vienen del núcleo; aquí
solo se convierten en artistas.

Draws a Velindor map with matplotlib; every figure comes from the core."""

from __future__ import annotations

from typing import TYPE_CHECKING, Any, Dict, List, Sequence

import matplotlib.lines as mlines
import matplotlib.patches as mpatches
from matplotlib.colors import ListedColormap

from . import _nucleo

if TYPE_CHECKING:
    from . import Mapa

ANCHO_LINEA = 1.5
CONOCIDAS = ("frontera", "neutro", "hill", "laplace", "lagrange", "roche")


def _guiones(estilo: Dict[str, Any]) -> Any:
    guiones = estilo["guiones"]
    return "-" if not guiones else (0, tuple(g * ANCHO_LINEA for g in guiones))


def dibujar(ax: Any, m: "Mapa", superponer: Sequence[str] = ("frontera",),
            leyenda: bool = True) -> Dict[str, Any]:
    desconocidas = [s for s in superponer if s not in CONOCIDAS]
    if desconocidas:
        raise ValueError(f"superponer: {desconocidas[0]!r} no es ninguno de {', '.join(CONOCIDAS)}")
    e = m.escenario
    trazos = _nucleo.trazos(e, m.criterio, m.jacobi)
    figuras = _nucleo.figuras(e)
    paleta = trazos["paleta"]
    artistas: Dict[str, Any] = {}
    manijas: List[Any] = []

    n = len(m.colores)
    artistas["mapa"] = ax.imshow(m.regiones, extent=m.extension, origin="upper",
                                 cmap=ListedColormap(m.colores), vmin=-0.5, vmax=n - 0.5,
                                 interpolation="nearest")
    manijas += [mpatches.Patch(facecolor=c, edgecolor="0.5", label=t)
                for c, t in zip(m.colores, m.textos)]

    cuerpos = []
    for c in trazos["cuerpos"]:
        if c["radio"] > 0:
            disco = mpatches.Circle((c["x"], 0.0), c["radio"], facecolor=c["relleno"],
                                    edgecolor=c["borde"], linewidth=0.8, zorder=3)
            ax.add_patch(disco)
            cuerpos.append(disco)
    artistas["cuerpos"] = cuerpos

    def circulo(nombre: str, x: float, radio: float, etiqueta: str) -> None:
        estilo = paleta[nombre]
        p = mpatches.Circle((x, 0.0), radio, fill=False, edgecolor=estilo["color"],
                            linewidth=ANCHO_LINEA, linestyle=_guiones(estilo), zorder=4,
                            label=etiqueta)
        ax.add_patch(p)
        artistas[nombre] = p
        manijas.append(mlines.Line2D([], [], color=estilo["color"], linewidth=ANCHO_LINEA,
                                     linestyle=_guiones(estilo), label=etiqueta))

    def curvas(nombre: str, lista: List[Any], etiqueta: str) -> None:
        estilo = paleta[nombre]
        lineas = [ax.plot(c[:, 0], c[:, 1], color=estilo["color"], linewidth=ANCHO_LINEA,
                          linestyle=_guiones(estilo), zorder=4)[0] for c in lista]
        artistas[nombre] = lineas
        if lineas:
            manijas.append(mlines.Line2D([], [], color=estilo["color"], linewidth=ANCHO_LINEA,
                                         linestyle=_guiones(estilo), label=etiqueta))

    d = e.distancia
    if "frontera" in superponer:
        if m.criterio == "aceleracion":
            f = figuras["frontera"]
            estilo = paleta["frontera"]
            if f["tipo"] == "circulo" and f["centro"] is not None and f["radio"] is not None:
                circulo("frontera", f["centro"], f["radio"], trazos["textoFrontera"])
            elif f["tipo"] == "recta" and f["x"] is not None:
                artistas["frontera"] = ax.axvline(f["x"], color=estilo["color"],
                                                  linewidth=ANCHO_LINEA, zorder=4)
                manijas.append(mlines.Line2D([], [], color=estilo["color"],
                                             linewidth=ANCHO_LINEA,
                                             label=trazos["textoFrontera"]))
        else:
            curvas("frontera", trazos["frontera"], trazos["nombreFrontera"])
    if "neutro" in superponer and figuras["puntoNeutro"] is not None:
        estilo = paleta["neutro"]
        artistas["neutro"] = ax.plot([figuras["puntoNeutro"]], [0.0], marker="o",
                                     markerfacecolor="none", markeredgecolor=estilo["color"],
                                     linestyle="none", markersize=7, zorder=5,
                                     label="Punto neutro")[0]
        manijas.append(artistas["neutro"])
    if "hill" in superponer and figuras["radioHill"] is not None:
        circulo("hill", d, figuras["radioHill"], "Esfera de Hill")
    if "laplace" in superponer and figuras["radioLaplace"] is not None:
        circulo("laplace", d, figuras["radioLaplace"], "Esfera de influencia de Laplace")
    if "lagrange" in superponer and figuras["puntosLagrange"]:
        estilo = paleta["lagrange"]
        puntos = [(k, p) for k, p in figuras["puntosLagrange"].items() if p is not None]
        artistas["lagrange"] = ax.plot([p[0] for _, p in puntos], [p[1] for _, p in puntos],
                                       marker="+", color=estilo["color"], linestyle="none",
                                       markersize=8, zorder=5, label="Puntos de Lagrange")[0]
        for k, p in puntos:
            ax.annotate(k, p, xytext=(4, 4), textcoords="offset points",
                        color=estilo["color"], fontsize=8)
        manijas.append(artistas["lagrange"])
    if "roche" in superponer:
        curvas("roche", trazos["lobulos"], "Lóbulos de Roche")

    izquierda, derecha, abajo, arriba = m.extension
    ax.set_xlim(izquierda, derecha)
    ax.set_ylim(abajo, arriba)
    ax.set_aspect("equal")
    ax.set_xlabel("x (m)")
    ax.set_ylabel("y (m)")
    if leyenda:
        artistas["leyenda"] = ax.legend(handles=manijas, fontsize=7, loc="upper right",
                                        framealpha=0.85)
    return artistas
