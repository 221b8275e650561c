"""Builds velindor._nucleo with the project's CMake (the `python` preset), so
that the C++ is compiled with the project's flags, and puts it in the
package. The version is the project's, read from CMakeLists.txt."""

import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

CARPETA = Path(__file__).resolve().parent
RAIZ = CARPETA.parent


def version() -> str:
    texto = (RAIZ / "CMakeLists.txt").read_text(encoding="utf-8")
    return re.search(r"project\(Velindor VERSION ([0-9.]+)", texto).group(1)


class ConCMake(build_ext):
    def build_extension(self, ext: Extension) -> None:
        compilacion = RAIZ / "build-python"
        entorno = dict(os.environ)
        if shutil.which("ccache"):
            entorno.setdefault("CMAKE_CXX_COMPILER_LAUNCHER", "ccache")
        subprocess.run(
            ["cmake", "--preset", "python", f"-DPython3_EXECUTABLE={sys.executable}"],
            cwd=RAIZ, check=True, env=entorno)
        subprocess.run(
            ["cmake", "--build", "--preset", "python", "--target", "velindor_python"],
            cwd=RAIZ, check=True, env=entorno)
        hecho = next((compilacion / "python").glob("_nucleo*.so"))
        destino = Path(self.get_ext_fullpath(ext.name))
        destino.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(hecho, destino)


setup(
    version=version(),
    ext_modules=[Extension("velindor._nucleo", sources=[])],
    cmdclass={"build_ext": ConCMake},
)
