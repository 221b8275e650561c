"""Cuánto tarda el paquete: un mapa de 1000 × 1000 frente a velindor-render
dibujando el mismo mapa denso (el proceso entero), y el coste de llamar a
lectura. Uso: python medir.py RUTA/velindor-render

How long the package takes, against the command."""

import statistics
import subprocess
import sys
import time
import timeit

import velindor

REPETICIONES = 7
# Earth and Moon with room round both: the view as velindor-render's --vista.
VISTA = "1.9394e8,0,6e5"


def mediana(funcion):
    tiempos = []
    for _ in range(REPETICIONES):
        inicio = time.perf_counter()
        funcion()
        tiempos.append(time.perf_counter() - inicio)
    return statistics.median(tiempos) * 1e3


def main():
    render = sys.argv[1] if len(sys.argv) > 1 else "build/bin/velindor-render"
    e = velindor.escenario(atajo=True)
    print("criterio      mapa 1000x1000  mapa 1226x714  velindor-render --denso --escala 2 (proceso)")
    for criterio in ("aceleracion", "laplace", "roche"):
        mil = mediana(lambda: velindor.mapa(e, criterio, tamano=(1000, 1000)))
        escala2 = mediana(lambda: velindor.mapa(e, criterio, tamano=(1226, 714)))
        orden = mediana(lambda: subprocess.run(
            [render, "--atajo", "--denso", "--escala", "2", "--criterio", criterio, "--resumen"],
            check=True, stdout=subprocess.DEVNULL))
        print(f"{criterio:12s} {mil:10.1f} ms {escala2:12.1f} ms {orden:16.1f} ms")
    # The same 1000 x 1000 view, each a whole process: Python importing the
    # package and computing the map, against the command drawing it.
    print(f"la vista {VISTA} a 1000x1000, proceso entero: python -c mapa  velindor-render --denso --vista --tamano")
    for criterio in ("aceleracion", "laplace", "roche"):
        programa = ("import velindor; velindor.mapa(velindor.escenario(atajo=True), "
                    f"{criterio!r}, vista={VISTA!r}, tamano=(1000, 1000))")
        python = mediana(lambda: subprocess.run([sys.executable, "-c", programa], check=True))
        orden = mediana(lambda: subprocess.run(
            [render, "--atajo", "--denso", "--vista", VISTA, "--tamano", "1000x1000", "--criterio",
             criterio, "--resumen"], check=True, stdout=subprocess.DEVNULL))
        print(f"  {criterio:12s} {python:10.1f} ms {orden:10.1f} ms")
    print("lectura, por llamada:")
    for criterio in ("aceleracion", "laplace", "roche"):
        n = 20000
        t = min(timeit.repeat(lambda: velindor.lectura(e, 3.5e8, 1e7, criterio), number=n, repeat=5))
        print(f"  {criterio:12s} {t / n * 1e6:6.2f} µs")


if __name__ == "__main__":
    main()
