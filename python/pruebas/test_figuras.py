"""figuras e imagen: los mismos números que --resumen y los mismos píxeles
que el PNG de la orden."""

import numpy as np
import pytest

import velindor

CASOS = [
    ({"atajo": True}, ["--atajo"]),
    ({"par": "sol-tierra"}, ["--par", "sol-tierra"]),
    ({"par": "pluton-caronte", "masa_menor": "1.5e22"}, ["--par", "pluton-caronte", "--masa-menor", "1.5e22"]),
    ({"distancia": 1e9, "radio_mayor": 1e6, "masa_mayor": 3e24, "masa_menor": 3e24},
     ["--distancia", "1e9", "--radio-mayor", "1e6", "--masa-mayor", "3e24", "--masa-menor", "3e24"]),
    ({"distancia": "sol-jupiter", "radio_mayor": "sol", "masa_mayor": "sol", "masa_menor": 0},
     ["--distancia", "sol-jupiter", "--radio-mayor", "sol", "--masa-mayor", "sol", "--masa-menor", "0"]),
    ({"distancia": -384400000, "radio_mayor": "tierra", "masa_mayor": "tierra", "masa_menor": "luna"},
     ["--distancia", "-384400000", "--radio-mayor", "tierra", "--masa-mayor", "tierra", "--masa-menor", "luna"]),
]

CLAVES = ["frontera", "puntoNeutro", "radioHill", "radioLaplace", "radioRocheMenor",
          "radioRocheMayor", "radioRocheMenorEggleton", "radioRocheMayorEggleton"]


@pytest.mark.parametrize("argumentos,opciones", CASOS)
def test_figuras_son_las_del_resumen(render, argumentos, opciones):
    resumen = render.resumen(*opciones)
    e = velindor.escenario(**argumentos)
    assert (e.distancia, e.radio_mayor, e.radio_menor, e.masa_mayor, e.masa_menor) == (
        resumen["DistanciaCuerpos"], resumen["RadioMayor"], resumen["RadioMenor"],
        resumen["MasaMayor"], resumen["MasaMenor"])
    f = velindor.figuras(e)
    for clave in CLAVES:
        assert f[clave] == resumen[clave], clave
    lagrange = resumen["puntosLagrange"]
    assert velindor.lagrange(e) == (None if lagrange is None else {
        k: None if p is None else (p["x"], p["y"]) for k, p in lagrange.items()})
    if "par" in resumen:
        assert e.par == resumen["par"] and e.fuentes == resumen["fuentes"]


FIGURAS = [
    ({"atajo": True}, ["--atajo"], {}, []),
    ({"par": "tierra-luna"}, ["--par", "tierra-luna"],
     {"denso": True, "escala": 2, "criterio": "roche", "superponer": ["frontera", "lagrange", "roche"],
      "orbita": 1e8},
     ["--denso", "--escala", "2", "--criterio", "roche", "--superponer", "frontera,lagrange,roche",
      "--orbita", "100000000.0"]),
    ({"atajo": True}, ["--atajo"],
     {"denso": True, "tema": "claro", "ejes": True, "titulo": "Tierra y Luna", "ancho_cm": 8.5,
      "superponer": ["frontera", "neutro", "hill", "laplace"]},
     ["--denso", "--tema", "claro", "--ejes", "--titulo", "Tierra y Luna", "--ancho-cm", "8.5",
      "--superponer", "frontera,neutro,hill,laplace"]),
    # A named view and a view by centre and metres per pixel, at a size of their own (numpy
    # numbers as the command's text).
    ({"par": "tierra-luna"}, ["--par", "tierra-luna"],
     {"vista": "menor", "tamano": (160, 120), "denso": True, "superponer": ["frontera", "hill"]},
     ["--vista", "menor", "--tamano", "160x120", "--denso", "--superponer", "frontera,hill"]),
    ({"par": "tierra-luna"}, ["--par", "tierra-luna"],
     {"vista": (np.float64(3e8), 2.5e7, np.float32(1.5e6)), "tamano": (np.int64(150), 100),
      "criterio": "laplace", "escala": 2, "leyenda": True},
     ["--vista", "3e8,2.5e7,1.5e6", "--tamano", "150x100", "--criterio", "laplace", "--escala", "2",
      "--leyenda"]),
    # The jacobi map at a number and at a point, on paper.
    ({"atajo": True}, ["--atajo"],
     {"criterio": "jacobi", "jacobi": 3.05, "denso": True, "tamano": (200, 120)},
     ["--criterio", "jacobi", "--jacobi", "3.05", "--denso", "--tamano", "200x120"]),
    ({"par": "tierra-luna"}, ["--par", "tierra-luna"],
     {"criterio": "jacobi", "jacobi": "L2", "vista": "lagrange", "tamano": (180, 120), "denso": True,
      "tema": "claro", "superponer": ["jacobi", "lagrange"]},
     ["--criterio", "jacobi", "--jacobi", "L2", "--vista", "lagrange", "--tamano", "180x120",
      "--denso", "--tema", "claro", "--superponer", "jacobi,lagrange"]),
    # Two paths: the first one's C is that of the zero-velocity curves drawn with them.
    ({"par": "tierra-luna"}, ["--par", "tierra-luna"],
     {"trayectorias": [(3.3e8, 0, 0, 250), (-4e8, 0.0, 0, -900)], "duracion": 2e6,
      "superponer": ["jacobi"], "tema": "claro"},
     ["--trayectoria", "3.3e8,0,0,250", "--trayectoria", "-4e8,0,0,-900", "--duracion", "2e6",
      "--superponer", "jacobi", "--tema", "claro"]),
]


@pytest.mark.parametrize("argumentos,opciones,pedido,figura", FIGURAS)
def test_imagen_es_el_png(render, tmp_path, argumentos, opciones, pedido, figura):
    png = render.png(tmp_path, *opciones, *figura)
    imagen = velindor.imagen(velindor.escenario(**argumentos), **pedido)
    assert imagen.shape == png.shape and imagen.dtype == png.dtype
    assert (imagen == png).all()


@pytest.mark.parametrize("criterio", [c["nombre"] for c in velindor.criterios()])
def test_cortes_y_regiones_como_el_resumen(render, criterio):
    resumen = render.resumen("--par", "tierra-luna", "--denso", "--criterio", criterio)
    e = velindor.escenario("tierra-luna")
    assert velindor.figuras(e, criterio)["cortesEje"] == resumen["cortesEje"]
    m = velindor.mapa(e, criterio)
    assert [(r["clave"], r["muestras"]) for r in m.recuento] == [
        (r["clave"], r["muestras"]) for r in resumen["regiones"]]
