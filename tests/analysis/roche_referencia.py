#!/usr/bin/env python3
"""Reference values for the Lagrange points and the Roche lobes' radii.

Worked out another way than the program does, for the mass ratios q = m / M
of the table in roche_test.cpp, the major body at 0 and the minor one at 1
(units of the distance):

- The collinear points: the root of the force along the axis,
  -(1 - mu) x / |x|^3 - mu (x - 1) / |x - 1|^3 + (x - mu) = 0, mu = q / (1 + q),
  by bisection in mpmath at 60 digits on (0, 1), (1, 3) and (-3, 0), printed
  as the distance from the nearer body (relative precision near it).
- The volume-equivalent radius of each lobe: Phi = -(1 - mu)/r1 - mu/r2
  - ((x - mu)^2 + y^2) / 2 evaluated directly (doubles), the surface
  Phi = Phi(L1) found along rays from the body's centre by bisection, and
  V = integral of r^3 / 3 over the sphere of directions by tanh-sinh
  quadrature in the polar angle from the axis (nodes crowd towards both
  poles, the cusp at L1 included) and the trapezoid rule in the azimuth,
  refined until two levels agree to 1e-11.

- With the argument "laplace": the distance from the minor body to the
  surface where both perturbation ratios are equal (Laplace's sphere of
  influence, exactly), along a few directions, at 60 digits.

Run once; its output is pasted into roche_test.cpp.
"""
import math
import pathlib
import sys

import mpmath

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from referencia_mpmath import biseccion  # noqa: E402

mpmath.mp.dps = 60


def colineales(q):
    mu = mpmath.mpf(q) / (1 + mpmath.mpf(q))

    def f(x):
        return (-(1 - mu) * x / abs(x) ** 3 - mu * (x - 1) / abs(x - 1) ** 3 + (x - mu))

    eps = mpmath.mpf(10) ** -40
    x1 = biseccion(f, eps, 1 - eps)
    x2 = biseccion(f, 1 + eps, mpmath.mpf(3))
    x3 = biseccion(f, mpmath.mpf(-3), -eps)
    return mu, x1, x2, x3


def radio_lobulo(mu, xl1, centro, hacia):
    """Volume-equivalent radius of the lobe about the body at x = centro;
    hacia = +1 when L1 lies at larger x than the centre."""
    mu = float(mu)
    xl1 = float(xl1)

    def phi(x, y, z):
        r1 = math.sqrt(x * x + y * y + z * z)
        r2 = math.sqrt((x - 1) ** 2 + y * y + z * z)
        return -(1 - mu) / r1 - mu / r2 - 0.5 * ((x - mu) ** 2 + y * y)

    nivel = phi(xl1, 0.0, 0.0)
    dl1 = abs(xl1 - centro)

    def radio(ux, uy, uz):
        tope = dl1 if (centro == 1) == (mu <= 0.5) else 1.0
        if ux * hacia > 0:
            tope = min(tope, dl1 / (ux * hacia))
        lo, hi = 0.0, tope
        n = 32
        for i in range(1, n + 1):
            t = tope * i / n
            if phi(centro + t * ux, t * uy, t * uz) >= nivel:
                hi = t
                break
            lo = t
        for _ in range(58):
            m = 0.5 * (lo + hi)
            if phi(centro + m * ux, m * uy, m * uz) >= nivel:
                hi = m
            else:
                lo = m
        return 0.5 * (lo + hi)

    def tanh_sinh(f, a, b, paso):
        """Integral of f over [a, b]; the nodes crowd towards both ends."""
        h = 2.0 ** -paso
        medio, mitad = 0.5 * (a + b), 0.5 * (b - a)
        total = 0.0
        k = 0
        while True:
            listo = True
            for t in ([0.0] if k == 0 else [k * h, -k * h]):
                u = 0.5 * math.pi * math.sinh(t)
                x = math.tanh(u)
                w = 0.5 * math.pi * math.cosh(t) / math.cosh(u) ** 2
                if w < 1e-18:
                    continue
                listo = False
                total += h * mitad * w * f(medio + mitad * x)
            if listo and k > 0:
                return total
            k += 1

    def volumen(paso):
        def anillo(th):
            st, ct = math.sin(th), math.cos(th)
            return st * tanh_sinh(
                lambda ph: radio(hacia * ct, st * math.cos(ph), st * math.sin(ph)) ** 3,
                0.0, 0.5 * math.pi, paso)
        return 4 * tanh_sinh(anillo, 0.0, math.pi, paso) / 3

    previo = None
    for paso in (3, 4, 5):
        v = volumen(paso)
        r = (3 * v / (4 * math.pi)) ** (1 / 3)
        if previo is not None and abs(r - previo) <= 1e-11 * r:
            return r
        previo = r
    return r


def main():
    for q in ("1e-10", "1e-7", "1e-4", "0.0123", "0.3", "1"):
        mu, x1, x2, x3 = colineales(q)
        s1 = 1 - x1
        s2 = x2 - 1
        z3 = -x3
        r_menor = radio_lobulo(mu, x1, 1.0, -1)
        r_mayor = radio_lobulo(mu, x1, 0.0, +1)
        print("    {%s, %s, %s, %s, %.12e, %.12e}," % (
            q, mpmath.nstr(s1, 20), mpmath.nstr(s2, 20), mpmath.nstr(z3, 20),
            r_menor, r_mayor), flush=True)



def laplace(q, grados):
    """Distance from the minor body (M = 1 at 0, m = q at 1, d = 1) along
    the direction `grados` from the axis (0: away from the major body)
    where both perturbation ratios are equal, from the defining formulas
    at 60 digits (the cancellation near the body costs digits, not the
    result)."""
    q = mpmath.mpf(q)
    t = mpmath.radians(grados)
    ux, uy = mpmath.cos(t), mpmath.sin(t)

    def diferencia(s):
        x, y = 1 + s * ux, s * uy
        r1 = mpmath.sqrt(x * x + y * y)
        r2 = s
        # Minor body's frame: perturbation by M over m's pull.
        ax, ay = 1 - x / r1 ** 3, -y / r1 ** 3
        menor = (1 / q) * mpmath.sqrt(ax * ax + ay * ay) * r2 ** 2
        # Major body's frame: perturbation by m over M's pull.
        bx, by = (1 - x) / r2 ** 3 - 1, -y / r2 ** 3
        mayor = q * mpmath.sqrt(bx * bx + by * by) * r1 ** 2
        return menor - mayor

    lo, hi = q ** mpmath.mpf("0.4") / 10, q ** mpmath.mpf("0.4") * 10
    for _ in range(300):
        m = (lo + hi) / 2
        if diferencia(m) < 0:
            lo = m
        else:
            hi = m
    return (lo + hi) / 2


def main_laplace():
    for q in ("1e-12", "0.0123"):
        for grados in (0, 60, 90, 180):
            print("    {%s, %d, %s}," % (q, grados, mpmath.nstr(laplace(q, grados), 20)))


if __name__ == "__main__":
    import sys
    main_laplace() if sys.argv[1:] == ["laplace"] else main()
