"""Lo común a las pruebas: velindor-render, que da las cifras y los píxeles
con que se compara el paquete (VELINDOR_RENDER, o el de build/)."""

import json
import os
import subprocess
from pathlib import Path

import numpy as np
import pytest
from PIL import Image

RAIZ = Path(__file__).resolve().parents[2]


@pytest.fixture(scope="session")
def render():
    programa = Path(os.environ.get("VELINDOR_RENDER", RAIZ / "build" / "bin" / "velindor-render"))
    if not programa.is_file():
        pytest.fail(f"no está velindor-render en {programa} (make build)")

    class Orden:
        def ejecutar(self, *argumentos):
            return subprocess.run([str(programa), *argumentos], capture_output=True, text=True)

        def resumen(self, *argumentos):
            r = self.ejecutar(*argumentos, "--resumen")
            assert r.returncode == 0, r.stderr
            return json.loads(r.stdout)

        def png(self, tmp, *argumentos):
            ruta = tmp / "figura.png"
            r = self.ejecutar(*argumentos, "-o", str(ruta))
            assert r.returncode == 0, r.stderr
            with Image.open(ruta) as imagen:
                return np.asarray(imagen.convert("RGB"))

        def mensaje(self, *argumentos):
            """The message of a refused command line, without the program's name."""
            r = self.ejecutar(*argumentos, "--resumen")
            assert r.returncode in (1, 2), r
            return r.stderr.splitlines()[0].removeprefix("velindor-render: ")

    return Orden()
