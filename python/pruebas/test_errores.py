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
]


@pytest.mark.parametrize("llamada,opciones", MENSAJES)
def test_mismo_mensaje_que_la_orden(render, llamada, opciones):
    with pytest.raises(ValueError) as error:
        llamada()
    assert str(error.value) == render.mensaje(*opciones)


def test_fallo_aritmetico_como_la_orden(render):
    e = velindor.escenario(atajo=True, masa_menor=0)
    with pytest.raises(velindor.FalloAritmetico) as error:
        velindor.mapa(e, "laplace", tamano=(20, 10))
    assert str(error.value) == render.mensaje("--atajo", "--masa-menor", "0", "--criterio", "laplace")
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
