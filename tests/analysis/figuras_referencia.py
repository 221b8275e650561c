#!/usr/bin/env python3
"""Reference values for the closed-form figures, in 200-digit decimal.

Each double input is converted exactly (Decimal(float)), every figure is
worked out from its defining formula with the standard decimal module at 200
significant digits, and the result is printed with 21 significant digits,
enough for the compiler to read back the nearest double. A figure beyond the
double range, or one that does not exist, prints as kNada, one no larger than
half the least subnormal as 0.0. The output is the table in
figuras_analiticas_test.cpp: run once, pasted and laid out to 100 columns.
"""
import decimal
from decimal import Decimal as D

decimal.getcontext().prec = 200
decimal.getcontext().Emax = 10**6
decimal.getcontext().Emin = -10**6

DESBORDA = D(2) ** 1024 - D(2) ** 970      # rounds to infinity from here on
SUBDESBORDA = D(2) ** -1075                # rounds to zero up to here


def literal(v):
    if v is None or abs(v) >= DESBORDA:
        return "kNada"
    if abs(v) <= SUBDESBORDA:
        return "0.0"
    return "{:.20e}".format(v)


def figuras(d, M, m):
    d, M, m = D(d), D(M), D(m)
    r = {}
    mismo = (M > 0 and m > 0) or (M < 0 and m < 0)
    if not mismo:
        r["tipo"] = "Ninguna"
    elif M == m:
        r["tipo"] = "Recta"
        r["recta"] = r["cruceInterior"] = d / 2
    else:
        r["tipo"] = "Circulo"
        s, t = abs(M).sqrt(), abs(m).sqrt()
        r["cruceInterior"] = d * s / (s + t)
        r["cruceExterior"] = d * s / (s - t)
        r["centro"] = d * M / (M - m)
        r["radio"] = abs(d) * s * t / abs(M - m)
    if M != 0 and (m == 0 or (M > 0) == (m > 0)):
        q = m / M
        r["hill"] = abs(d) * (q / 3) ** (D(1) / 3) if q else D(0)
        r["laplace"] = abs(d) * q ** D("0.4") if q else D(0)
    return r


CASOS = [
    ("el atajo", "384400000.0", "6.018e24", "7.37e22"),
    ("el atajo, distancia negativa", "-384400000.0", "6.018e24", "7.37e22"),
    ("Tierra y Luna del menu", "384400000.0", "5.98e24", "7.37e22"),
    ("el atajo, masas negativas", "384400000.0", "-6.018e24", "-7.37e22"),
    ("menor mas masivo", "384400000.0", "7.37e22", "6.018e24"),
    ("masas iguales de 1e308", "384400000.0", "1e308", "1e308"),
    ("masas iguales subnormales, distancia negativa", "-384400000.0", "5e-324", "5e-324"),
    ("masas enormes distintas", "1e10", "1.7e308", "1.6e308"),
    ("masas casi iguales", "1.0", "1.0", "1.0000000000000002"),
    ("mayor diminuta, menor grande", "1.0", "1e-300", "1e10"),
    ("masas subnormales", "384400000.0", "1e-323", "5e-324"),
    ("mayor enorme, menor subnormal", "384400000.0", "1e308", "5e-324"),
    ("mayor subnormal, menor enorme", "384400000.0", "5e-324", "1e308"),
    ("mayor subnormal, menor enorme, distancia negativa", "-1e300", "5e-324", "1e308"),
    ("distancia diminuta", "1e-300", "6.018e24", "7.37e22"),
    ("distancia subnormal", "5e-324", "4.0", "1.0"),
    ("distancia enorme", "1e308", "4.0", "1.0"),
    ("distancia maxima negativa", "-1.7976931348623157e308", "1e-300", "1e10"),
    ("distancia diminuta, cociente enorme", "1e-200", "1e-300", "1e300"),
    ("distancia diminuta, cociente diminuto", "1e-300", "1e300", "1e-300"),
    ("menor nula", "384400000.0", "6.018e24", "0.0"),
    ("menor -0", "384400000.0", "6.018e24", "-0.0"),
    ("mayor nula", "384400000.0", "0.0", "7.37e22"),
    ("ambas nulas", "384400000.0", "0.0", "0.0"),
    ("opuestas pequenas", "384400000.0", "6.018e24", "-7.37e22"),
    ("opuestas enormes", "384400000.0", "1e308", "-1e308"),
    ("opuestas subnormales", "384400000.0", "-5e-324", "1e-323"),
]

for nombre, d, M, m in CASOS:
    r = figuras(float(d), float(M), float(m))
    campos = ", ".join(
        literal(r.get(c))
        for c in ("centro", "radio", "recta", "cruceInterior", "cruceExterior", "hill", "laplace"))
    print('    {"%s", %s, %s, %s, T::%s,\n     %s},' % (nombre, d, M, m, r["tipo"], campos))
