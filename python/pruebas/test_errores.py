"""Lo que la orden rechaza, el paquete lo rechaza con el mismo mensaje."""

import pytest

import velindor

MENSAJES = [
    (lambda: velindor.escenario(distancia="1,5"), ["--distancia", "1,5"]),
    (lambda: velindor.escenario(masa_mayor="plutón"), ["--masa-mayor", "plutón"]),
    (lambda: velindor.escenario(radio_menor=float("inf")), ["--radio-menor", "inf"]),
    (lambda: velindor.escenario(masa_menor=float("nan")), ["--masa-menor", "nan"]),
    (lambda: velindor.escenario("tierra-lunaa"), ["--par", "tierra-lunaa"]),
    (lambda: velindor.escenario("sol-\u202eluna"), ["--par", "sol-\u202eluna"]),
    (lambda: velindor.mapa(velindor.escenario(atajo=True), "gravedad"), ["--atajo", "--criterio", "gravedad"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), escala=17), ["--atajo", "--escala", "17"]),
    (lambda: velindor.mapa(velindor.escenario(atajo=True), vista="cerca"), ["--atajo", "--vista", "cerca"]),
    (lambda: velindor.mapa(velindor.escenario(atajo=True), vista="1,2,-3"), ["--atajo", "--vista", "1,2,-3"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), superponer=["hill", "sol"]),
     ["--atajo", "--superponer", "hill,sol"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), orbita=-1.0), ["--atajo", "--orbita", "-1.0"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), tema="gris"), ["--atajo", "--tema", "gris"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), tamano=(0, 3)), ["--atajo", "--tamano", "0x3"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), tamano=(1000, 1000), escala=8),
     ["--atajo", "--tamano", "1000x1000", "--escala", "8"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), vista=(1, 2)), ["--atajo", "--vista", "1,2"]),
    (lambda: velindor.imagen(velindor.escenario(atajo=True), criterio="jacobi", jacobi="L6"),
     ["--atajo", "--criterio", "jacobi", "--jacobi", "L6"]),
    # The checks that look at the scenario see e's values.
    (lambda: velindor.imagen(velindor.escenario(atajo=True, masa_menor=0), criterio="jacobi", jacobi=3),
     ["--atajo", "--masa-menor", "0", "--criterio", "jacobi", "--jacobi", "3"]),
    # A float is quoted as Python writes it.
    (lambda: velindor.imagen(velindor.escenario("tierra-luna"), trayectorias=[(3.844e8, 0, 0, 0)]),
     ["--par", "tierra-luna", "--trayectoria", "384400000.0,0,0,0"]),
    (lambda: velindor.imagen(velindor.escenario("tierra-luna"), trayectorias=[(3e8, 0, 0, 0)], duracion=1e12),
     ["--par", "tierra-luna", "--trayectoria", "300000000.0,0,0,0", "--duracion", "1000000000000.0"]),
]


@pytest.mark.parametrize("llamada,opciones", MENSAJES)
def test_mismo_mensaje_que_la_orden(render, llamada, opciones):
    with pytest.raises(ValueError) as error:
        llamada()
    assert str(error.value) == render.mensaje(*opciones)


@pytest.mark.parametrize("llamada,opciones", [
    (lambda e: velindor.mapa(e, "laplace", tamano=(20, 10)), ["--criterio", "laplace"]),
    (lambda e: velindor.imagen(e, vista="lagrange"), ["--vista", "lagrange"]),
    (lambda e: velindor.mapa(e, vista="lagrange"), ["--vista", "lagrange"]),
])
def test_fallo_aritmetico_como_la_orden(render, llamada, opciones):
    e = velindor.escenario(atajo=True, masa_menor=0)
    with pytest.raises(velindor.FalloAritmetico) as error:
        llamada(e)
    assert str(error.value) == render.mensaje("--atajo", "--masa-menor", "0", *opciones)
    assert isinstance(error.value, ArithmeticError)


@pytest.mark.parametrize("tamano", [(10**6, 10**6), (10**12, 1), (1, 2**40)])
def test_tamano_enorme_es_memoryerror(tamano):
    with pytest.raises(MemoryError):
        velindor.mapa(velindor.escenario(atajo=True), tamano=tamano)


@pytest.mark.parametrize("tamano,vista", [((0, 10), None), ((10, -1), None), ((10, 10), (0, 0, 0)),
                                          ((10, 10), (0, float("nan"), 1)), ((10, 10, 1), None),
                                          ((10, 10), "cerca"), ((10, 10), "1,2,0")])
def test_tamano_o_vista_no_validos(tamano, vista):
    with pytest.raises(ValueError):
        velindor.mapa(velindor.escenario(atajo=True), vista=vista, tamano=tamano)


def test_tipos_no_validos():
    with pytest.raises(TypeError):
        velindor.escenario(distancia=True)
    with pytest.raises(TypeError):
        velindor.mapa(velindor.escenario(atajo=True), tamano=(10.5, 3))


def test_version_y_tipos():
    import importlib.resources
    assert velindor.__version__.count(".") == 2
    archivos = importlib.resources.files("velindor")
    assert (archivos / "py.typed").is_file() and (archivos / "_nucleo.pyi").is_file()
