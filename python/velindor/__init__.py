"""Velindor en Python: dónde domina cada uno de dos cuerpos, con el mismo
núcleo en C++ que el programa, la orden velindor-render y la página.

Velindor in Python: where each of two bodies dominates, from the program's
own C++ core.

    >>> import velindor
    >>> e = velindor.escenario("tierra-luna")
    >>> m = velindor.mapa(e, "laplace", tamano=(400, 300))
    >>> m.regiones.shape
    (300, 400)
"""

from __future__ import annotations

from dataclasses import dataclass, field
from typing import Any, Dict, List, Optional, Sequence, Tuple, Union

import numpy as np
import numpy.typing as npt

from . import _nucleo
from ._nucleo import Escenario, FalloAritmetico

__version__: str = _nucleo.version()

__all__ = [
    "Escenario", "FalloAritmetico", "Mapa", "criterios", "dibujar", "escenario", "figuras",
    "imagen", "lagrange", "lectura", "mapa", "pares", "Trayectoria", "trayectoria",
]

Valor = Union[float, int, str, None]


def escenario(par: Optional[str] = None, *, distancia: Valor = None, radio_mayor: Valor = None,
              radio_menor: Valor = None, masa_mayor: Valor = None, masa_menor: Valor = None,
              atajo: bool = False) -> Escenario:
    """Un escenario leído como lo lee velindor-render: un par del Sistema Solar
    (``par="saturno-titan"``, como ``--par``), los cinco valores Tierra-Luna del
    atajo (``atajo=True``, como ``--atajo``) y cada cantidad como número (metros,
    kilogramos) o como nombre de los menús (``distancia="tierra-luna"``). Se
    aplican en ese orden, así que una cantidad dada cambia la del par o del
    atajo; lo que no se da vale 0. Un valor que la orden no aceptaría lanza
    ``ValueError`` con el mismo mensaje que ella.

    A scenario read as velindor-render reads its options.
    """
    return _nucleo.escenario(par, distancia=distancia, radio_mayor=radio_mayor,
                             radio_menor=radio_menor, masa_mayor=masa_mayor,
                             masa_menor=masa_menor, atajo=atajo)


def pares() -> List[Dict[str, Any]]:
    """Los pares del Sistema Solar (``primario-secundario``) con sus cinco valores
    en unidades SI y la procedencia de cada uno, como ``velindor-render --pares``.

    The Solar System's pairs with their values and sources.
    """
    return _nucleo.pares()


def criterios() -> List[Dict[str, Any]]:
    """Los criterios de dominio, el de omisión primero: nombre, claves y colores
    de sus regiones, la región 0 primero.

    The criteria of dominance, with their regions' keys and colours.
    """
    return _nucleo.criterios()


@dataclass(frozen=True)
class Mapa:
    """El mapa denso de un criterio: ``regiones`` (uint8, alto × ancho, la fila 0
    arriba) numera la región de cada píxel como ``claves`` y ``colores`` (la
    región 0 es la del cuerpo mayor); ``extension`` es (izquierda, derecha,
    abajo, arriba) en metros desde el centro del cuerpo mayor, para
    ``imshow(extent=...)``; ``textos`` son las líneas de la leyenda de cada región;
    ``recuento``, como ``regiones`` del resumen, los píxeles de cada región (sin
    los que caen dentro del cuerpo mayor).

    A criterion's dense map as a numpy array of region numbers.
    """

    regiones: npt.NDArray[np.uint8]
    extension: Tuple[float, float, float, float]
    claves: List[str]
    colores: List[str]
    textos: List[str]
    criterio: str
    recuento: List[Dict[str, Any]]
    escenario: Escenario = field(repr=False)
    jacobi: Union[float, str, None] = None


def mapa(e: Escenario, criterio: str = "aceleracion",
         vista: Union[str, Tuple[float, float, float], None] = None,
         tamano: Tuple[int, int] = (613, 357), jacobi: Union[float, str, None] = None) -> Mapa:
    """El mapa denso de ``e`` por ``criterio`` (aceleracion, laplace, roche):
    cada píxel evaluado en su centro, como ``velindor-render --denso``, en todos
    los núcleos y sin retener el intérprete. Sin ``vista``, el marco de la
    ventana extendido a ``tamano`` (ancho, alto) píxeles; a 613N × 357N es el de
    ``--escala N``. Con ``vista=(x, y, metros_por_pixel)``, el píxel (col, fila)
    tiene su centro en x + (col + ½ − ancho/2)·mpp, y − (fila + ½ − alto/2)·mpp
    (y hacia arriba), como ``velindor-render --vista x,y,mpp --tamano ANCHOxALTO``.
    ``vista`` también acepta los nombres de ``--vista``: "sistema" (el marco de
    la ventana, lo mismo que sin vista), "menor" (el cuerpo menor y su región
    por ``criterio``, con margen), "mayor" (el cuerpo mayor), "lagrange" (los
    cinco puntos), o el texto "x,y,mpp".
    Con ``criterio="jacobi"``, ``jacobi`` es la constante C (adimensional) o
    "L1"…"L5", la de ese punto (por omisión C(L1)): las regiones donde una
    partícula con esa C puede moverse alrededor de cada cuerpo, fuera, y la
    prohibida. Un tamaño imposible lanza ``MemoryError``; un escenario que el
    criterio no admite, ``FalloAritmetico``.

    The dense map of a scenario by a criterion, computed by the core.
    """
    d = _nucleo.mapa(e, criterio, vista, tamano, jacobi)
    return Mapa(regiones=d["regiones"], extension=d["extension"], claves=d["claves"],
                colores=d["colores"], textos=d["textos"], criterio=d["criterio"],
                recuento=d["recuento"], escenario=e, jacobi=jacobi)


def lectura(e: Escenario, x: float, y: float, criterio: str = "aceleracion",
            jacobi: Union[float, str, None] = None) -> Dict[str, Any]:
    """Lo que se lee en el punto (x, y), en metros desde el centro del cuerpo
    mayor: distancias a los dos centros (d1, d2), las dos aceleraciones (g1, g2,
    m/s²), su razón, quién domina por la aceleración, en qué cuerpo cae el
    punto, y la región y las cantidades propias del criterio.

    The readout at a point.
    """
    return _nucleo.lectura(e, x, y, criterio, jacobi)


def figuras(e: Escenario, criterio: str = "aceleracion") -> Dict[str, Any]:
    """Las cifras de ``velindor-render --resumen``, con sus mismas claves y los
    mismos números bit a bit: la frontera g₁ = g₂, el punto neutro, los radios
    de Hill y de Laplace, los puntos de Lagrange y los radios de Roche exactos y
    de Eggleton (``None`` donde no existen), y ``cortesEje``, donde la frontera
    de ``criterio`` corta el eje x, como el resumen con ``--criterio``; además,
    la constante de Jacobi de los cinco puntos (``jacobiLagrange``, adimensional;
    por ``unidadJacobi`` en m²/s²).

    The summary's figures, the same numbers to the bit.
    """
    return _nucleo.figuras(e, criterio)


def lagrange(e: Escenario) -> Optional[Dict[str, Optional[Tuple[float, float]]]]:
    """Los cinco puntos de Lagrange {"L1": (x, y), …} en metros, o ``None`` si el
    escenario no los tiene (una masa que no es positiva).

    The five Lagrange points.
    """
    return _nucleo.figuras(e)["puntosLagrange"]


@dataclass(frozen=True)
class Trayectoria:
    """Una trayectoria en el sistema que gira con los dos cuerpos: ``puntos``
    (n × 5: t en s, x, y en m, vx, vy en m/s respecto a ese sistema), los pasos
    del integrador (``pasos``), por qué termina (``fin``: "duracion",
    "choque-mayor", "choque-menor") y cuándo, y la constante de Jacobi al
    empezar con su mayor deriva relativa.

    A path in the turning frame.
    """

    puntos: npt.NDArray[np.float64]
    pasos: npt.NDArray[np.float64]
    uniformes: npt.NDArray[np.float64]
    fin: str
    t_fin: float
    jacobi: float
    jacobi_si: float
    deriva_jacobi: float


def trayectoria(e: Escenario, inicio: Tuple[float, float, float, float],
                duracion: Optional[float] = None, por_paso: int = 8,
                uniformes: int = 0) -> Trayectoria:
    """Integra una partícula desde ``inicio`` = (x, y, vx, vy), en metros y m/s en
    el sistema que gira con los dos cuerpos, durante ``duracion`` segundos (por
    omisión un periodo del par), con el integrador del núcleo (Bulirsch-Stoer de
    Boost.Odeint); se detiene al tocar un cuerpo. ``por_paso`` puntos de la
    salida densa en cada paso, y ``uniformes`` puntos equiespaciados en el
    tiempo. Un inicio dentro de un cuerpo o una duración que no vale lanzan
    ``ValueError``.

    Integrates a path in the turning frame with the core's integrator.
    """
    return Trayectoria(**_nucleo.trayectoria(e, tuple(inicio), duracion, por_paso, uniformes))


def imagen(e: Escenario, *, criterio: str = "aceleracion", denso: bool = False, escala: int = 1,
           vista: Union[str, Tuple[float, float, float], None] = None,
           tamano: Optional[Tuple[int, int]] = None, jacobi: Union[float, str, None] = None,
           trayectorias: Sequence[Tuple[float, float, float, float]] = (),
           duracion: Optional[float] = None, superponer: Sequence[str] = (),
           orbita: Optional[float] = None, leyenda: bool = False, ejes: bool = False,
           titulo: str = "", tema: str = "oscuro",
           ancho_cm: Optional[float] = None) -> npt.NDArray[np.uint8]:
    """La figura de velindor-render como matriz RGB (alto × ancho × 3): los mismos
    bytes que los píxeles del PNG que escribe la orden sobre el escenario ``e``
    con las mismas opciones, leídas, preparadas y dibujadas por el mismo código:
    ``criterio``, ``denso``, ``escala``, ``vista`` (un nombre de ``--vista`` o
    (x, y, metros_por_pixel), como en ``mapa``), ``tamano`` (ancho, alto) en
    píxeles a escala 1, ``jacobi`` (la constante C o "L1"…"L5"; por omisión la de
    la primera trayectoria, o C(L1)), ``trayectorias`` (una lista de inicios
    (x, y, vx, vy) en metros y m/s en el sistema que gira con los dos cuerpos),
    ``duracion`` en segundos (por omisión un periodo del par), ``superponer``,
    ``orbita``, ``leyenda``, ``ejes``, ``titulo``, ``tema`` y ``ancho_cm``. Un
    valor que la orden no aceptaría lanza ``ValueError`` con su mensaje; una
    vista que no se puede encuadrar, ``FalloAritmetico``.

    velindor-render's picture as an RGB array, byte for byte its PNG.
    """
    return _nucleo.imagen(e, criterio=criterio, denso=denso, escala=escala, vista=vista,
                          tamano=tamano, jacobi=jacobi, trayectorias=list(trayectorias),
                          duracion=duracion, superponer=list(superponer), orbita=orbita,
                          leyenda=leyenda, ejes=ejes, titulo=titulo, tema=tema, ancho_cm=ancho_cm)


def dibujar(ax: Any, m: Mapa, superponer: Sequence[str] = ("frontera",),
            leyenda: bool = True) -> Dict[str, Any]:
    """Dibuja el mapa en los ejes de matplotlib ``ax`` con los colores del
    programa, los dos cuerpos a escala y las figuras de ``superponer``
    (frontera, neutro, hill, laplace, lagrange, roche) como artistas de
    matplotlib, y una leyenda. Devuelve los artistas por nombre.

    Draws a map with matplotlib in the program's colours.
    """
    from .dibujo import dibujar as _dibujar  # matplotlib, only here

    return _dibujar(ax, m, superponer, leyenda)
