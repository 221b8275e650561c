"""mapa: las regiones del núcleo, comparadas con el mapa denso de la orden."""

import threading

import numpy as np
import pytest

import velindor

ESCENARIOS = {
    "tierra-luna": (velindor.escenario(atajo=True), ["--atajo"]),
    "sol-jupiter": (velindor.escenario("sol-jupiter"), ["--par", "sol-jupiter"]),
    "masas-iguales": (
        velindor.escenario(distancia=1e9, radio_mayor=1e7, radio_menor=1e7, masa_mayor=1e25,
                           masa_menor=1e25),
        ["--distancia", "1e9", "--radio-mayor", "1e7", "--radio-menor", "1e7",
         "--masa-mayor", "1e25", "--masa-menor", "1e25"]),
}


def rgb(hexadecimal):
    return [int(hexadecimal[i:i + 2], 16) for i in (1, 3, 5)]


@pytest.mark.parametrize("criterio", [c["nombre"] for c in velindor.criterios()])
@pytest.mark.parametrize("nombre", list(ESCENARIOS))
def test_mapa_es_el_denso_de_la_orden(render, tmp_path, criterio, nombre):
    e, opciones = ESCENARIOS[nombre]
    png = render.png(tmp_path, *opciones, "--denso", "--escala", "2", "--criterio", criterio)
    m = velindor.mapa(e, criterio, tamano=(613 * 2, 357 * 2))
    assert m.regiones.shape == png.shape[:2] and m.regiones.dtype == np.uint8
    # Every pixel of the command's picture in a region's colour: the disks
    # drawn over the map are left out.
    colores = np.array([rgb(c) for c in m.colores], dtype=np.uint8)
    cuerpos = np.array([rgb(c) for c in ("#00c000", "#c0c0c0", "#808080")], dtype=np.uint8)
    en_cuerpo = (png[:, :, None, :] == cuerpos[None, None]).all(-1).any(-1)
    iguales = (png[:, :, None, :] == colores[None, None]).all(-1)
    assert iguales.any(-1)[~en_cuerpo].all()
    region_png = iguales.argmax(-1)
    comparados = ~en_cuerpo
    assert comparados.mean() > 0.9
    assert (region_png[comparados] == m.regiones[comparados]).all()


def test_una_vista_lee_lo_mismo_que_lectura():
    e = velindor.escenario("tierra-luna")
    for criterio in [c["nombre"] for c in velindor.criterios()]:
        m = velindor.mapa(e, criterio, vista=(3.4e8, 2e7, 4e5), tamano=(160, 90))
        izquierda, derecha, abajo, arriba = m.extension
        assert (izquierda, arriba) == (3.4e8 - 80 * 4e5, 2e7 + 45 * 4e5)
        assert len(np.unique(m.regiones)) >= 2
        for fila in range(0, 90, 7):
            for col in range(0, 160, 11):
                x = 3.4e8 + (col + 0.5 - 80) * 4e5
                y = 2e7 - (fila + 0.5 - 45) * 4e5
                lectura = velindor.lectura(e, x, y, criterio)
                if lectura["dentro"] != "mayor":
                    assert lectura["region"] == m.claves[m.regiones[fila, col]], (criterio, x, y)


def test_el_arreglo_es_el_buffer_del_nucleo():
    e = velindor.escenario(atajo=True)
    m = velindor.mapa(e, tamano=(64, 32))
    assert not m.regiones.flags.owndata and m.regiones.base is not None
    assert m.regiones.flags.c_contiguous
    # The buffer outlives the map object and the call.
    regiones = m.regiones
    del m
    assert regiones.sum() >= 0


def test_varios_hilos_a_la_vez_dan_el_mismo_mapa():
    e = velindor.escenario("tierra-luna")
    referencia = velindor.mapa(e, "roche", tamano=(300, 200)).regiones
    resultados = []
    hilos = [threading.Thread(target=lambda: resultados.append(
        velindor.mapa(e, "roche", tamano=(300, 200)).regiones)) for _ in range(4)]
    for h in hilos:
        h.start()
    for h in hilos:
        h.join()
    assert len(resultados) == 4
    assert all((r == referencia).all() for r in resultados)


def test_dibujar_con_matplotlib():
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from matplotlib.colors import to_hex

    e = velindor.escenario("tierra-luna")
    fig, ejes = plt.subplots(1, 2, figsize=(4, 2), dpi=50)
    m = velindor.mapa(e, "roche", tamano=(120, 70))
    a = velindor.dibujar(ejes[0], m, superponer=("frontera", "lagrange", "hill", "roche"))
    assert [to_hex(a["mapa"].cmap(i)) for i in range(len(m.colores))] == m.colores
    assert a["frontera"] and a["roche"] and a["hill"].get_radius() > 0
    m = velindor.mapa(e, tamano=(120, 70))
    a = velindor.dibujar(ejes[1], m, superponer=("frontera", "neutro"))
    assert a["frontera"].get_radius() == velindor.figuras(e)["frontera"]["radio"]
    with pytest.raises(ValueError):
        velindor.dibujar(ejes[1], m, superponer=("nada",))
    fig.canvas.draw()
    plt.close(fig)


def test_jacobi_a_una_constante():
    e = velindor.escenario("tierra-luna")
    c = velindor.figuras(e)["jacobiLagrange"]
    mapa_l1 = velindor.mapa(e, "jacobi", tamano=(200, 120))
    por_omision = mapa_l1.regiones
    assert (velindor.mapa(e, "jacobi", tamano=(200, 120), jacobi="L1").regiones == por_omision).all()
    assert (velindor.mapa(e, "jacobi", tamano=(200, 120), jacobi=c["L1"]).regiones == por_omision).all()
    # Below C(L3) the zero-velocity curves open beyond the major body: less forbidden.
    prohibida = mapa_l1.claves.index("prohibida")
    abierto = velindor.mapa(e, "jacobi", tamano=(200, 120), jacobi="L3").regiones
    assert (abierto == prohibida).sum() < (por_omision == prohibida).sum()
    assert velindor.lectura(e, 3.5e8, 0, "jacobi", jacobi=c["L2"])["region"] in (
        "mayor", "menor", "exterior", "prohibida")
    for criterio, jacobi in (("roche", 3.1), ("jacobi", "L6"), ("jacobi", float("inf"))):
        with pytest.raises(ValueError):
            velindor.mapa(e, criterio, tamano=(10, 10), jacobi=jacobi)


@pytest.mark.parametrize("vista", ["menor", "lagrange", "mayor", "3.2e8,-1.5e7,2.5e5"])
@pytest.mark.parametrize("criterio", [c["nombre"] for c in velindor.criterios()])
def test_vista_es_la_de_la_orden(render, tmp_path, criterio, vista):
    """vista, por nombre o como texto, dibuja lo que --vista con --tamano."""
    e = velindor.escenario("tierra-luna")
    png = render.png(tmp_path, "--par", "tierra-luna", "--denso", "--criterio", criterio,
                     "--vista", vista, "--tamano", "240x150")
    m = velindor.mapa(e, criterio, vista=vista, tamano=(240, 150))
    resumen = render.resumen("--par", "tierra-luna", "--denso", "--criterio", criterio,
                             "--vista", vista, "--tamano", "240x150")
    v = resumen["vista"]
    assert m.extension == (v["x"] - 120 * v["mpp"], v["x"] + 120 * v["mpp"],
                           v["y"] - 75 * v["mpp"], v["y"] + 75 * v["mpp"])
    # The tuple form is the same map.
    t = velindor.mapa(e, criterio, vista=(v["x"], v["y"], v["mpp"]), tamano=(240, 150))
    assert (t.regiones == m.regiones).all()
    colores = np.array([rgb(c) for c in m.colores], dtype=np.uint8)
    iguales = (png[:, :, None, :] == colores[None, None]).all(-1)
    comparados = iguales.any(-1)
    assert comparados.mean() > 0.5
    assert (iguales.argmax(-1)[comparados] == m.regiones[comparados]).all()
