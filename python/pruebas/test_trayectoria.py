"""trayectoria: la integración del núcleo, vista desde Python."""

import numpy as np
import pytest

import velindor


def test_una_orbita_alrededor_de_la_luna_conserva_c():
    e = velindor.escenario("tierra-luna")
    d = e.distancia
    # A retrograde orbit about the Moon at 20 000 km, for one day.
    t = velindor.trayectoria(e, (d + 2e7, 0.0, 0.0, -600.0), 86400.0, uniformes=25)
    assert t.puntos.shape[1] == 5 and t.puntos.dtype == np.float64
    assert tuple(t.puntos[0]) == (0.0, d + 2e7, 0.0, 0.0, -600.0)
    assert t.fin == "duracion" and t.t_fin == t.puntos[-1, 0] == 86400.0
    assert t.uniformes.shape == (25, 5)
    assert t.deriva_jacobi < 1e-10
    distancia_luna = np.hypot(t.puntos[:, 1] - d, t.puntos[:, 2])
    assert distancia_luna.min() > e.radio_menor


def test_una_caida_termina_en_la_superficie():
    e = velindor.escenario("tierra-luna")
    t = velindor.trayectoria(e, (e.distancia + 1e7, 0.0, 0.0, 0.0), 86400.0)
    assert t.fin == "choque-menor" and t.t_fin < 86400.0
    assert np.hypot(t.puntos[-1, 1] - e.distancia, t.puntos[-1, 2]) == pytest.approx(
        e.radio_menor, rel=1e-9)


def test_inicio_dentro_de_un_cuerpo():
    e = velindor.escenario("tierra-luna")
    with pytest.raises(ValueError):
        velindor.trayectoria(e, (e.distancia, 0.0, 0.0, 0.0), 100.0)
    with pytest.raises(ValueError):
        velindor.trayectoria(e, (e.distancia + 1e7, 0.0, 0.0, 0.0), float("nan"))
