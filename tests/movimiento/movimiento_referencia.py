#!/usr/bin/env python3
"""Reference values for the motion in the turning frame, worked out another
way than the program does, in mpmath at 30 digits.

The restricted three-body problem in dimensionless units about the
barycentre (the major body at -mu, the minor one at 1 - mu):
  X'' - 2 Y' = X - (1 - mu)(X + mu)/r1^3 - mu (X - 1 + mu)/r2^3
  Y'' + 2 X' = Y - (1 - mu) Y/r1^3 - mu Y/r2^3

- C at the Lagrange points, C = 2 Omega, Omega = (X^2 + Y^2)/2 + (1 - mu)/r1
  + mu/r2, the collinear points found by bisection on the force along the
  axis at the script's 30 digits.
- End states of a few orbits, by mpmath's Taylor-series solver (odefun) at
  30 digits.
- The time at which a path falling from rest reaches the major body's
  surface, by findroot on the same solver's path.

Run once with Debian's python3-mpmath (the argument "choque" for the
collision alone); its output is pasted into trayectoria_test.cpp and
criterio_jacobi_test.cpp.
"""
import pathlib
import sys

import mpmath

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from referencia_mpmath import biseccion  # noqa: E402


def omega2(mu, x, y):
    r1 = mpmath.sqrt((x + mu) ** 2 + y ** 2)
    r2 = mpmath.sqrt((x - 1 + mu) ** 2 + y ** 2)
    return x * x + y * y + 2 * (1 - mu) / r1 + 2 * mu / r2


def jacobi_lagrange(mu):
    mu = mpmath.mpf(mu)

    def f(x):
        return (x - (1 - mu) * (x + mu) / abs(x + mu) ** 3
                - mu * (x - 1 + mu) / abs(x - 1 + mu) ** 3)

    eps = mpmath.mpf(10) ** -25
    l1 = biseccion(f, -mu + eps, 1 - mu - eps)
    l2 = biseccion(f, 1 - mu + eps, mpmath.mpf(3))
    l3 = biseccion(f, mpmath.mpf(-3), -mu - eps)
    l4 = (mpmath.mpf(1) / 2 - mu, mpmath.sqrt(3) / 2)
    return [omega2(mu, l1, 0), omega2(mu, l2, 0), omega2(mu, l3, 0), omega2(mu, *l4)]


def sistema(mu):
    def F(t, s):
        x, y, u, v = s
        r1 = mpmath.sqrt((x + mu) ** 2 + y ** 2) ** 3
        r2 = mpmath.sqrt((x - 1 + mu) ** 2 + y ** 2) ** 3
        ax = 2 * v + x - (1 - mu) * (x + mu) / r1 - mu * (x - 1 + mu) / r2
        ay = -2 * u + y - (1 - mu) * y / r1 - mu * y / r2
        return [u, v, ax, ay]
    return F


# mu, start (X, Y, X', Y'), duration
ORBITAS = [
    ("0.0121505856", ["0.4264", "0.9324", "0", "0"], "6.283185307179586"),
    ("0.0121505856", ["1.0678494144", "0", "0", "-0.4931"], "6.283185307179586"),
    ("0.000953875", ["-0.3", "0.85", "0.1", "0.2"], "3.141592653589793"),
    ("0.3", ["-0.2", "0.9", "0.4", "-0.1"], "6.283185307179586"),
]
# mu, major body's radius, start at rest at (X, 0)
CHOQUE = ("0.0121505856", "0.0165918834", "0.2")


def main():
    mpmath.mp.dps = 30
    if sys.argv[1:] == ["choque"]:
        choque()
        return
    print("// mu: C(L1), C(L2), C(L3), C(L4)")
    for mu in ["0.0121505856", "0.000953875", "3.0404e-6", "0.3", "0.5"]:
        c = jacobi_lagrange(mpmath.mpf(mu))
        print("{%s, {%s}}," % (mu, ", ".join(mpmath.nstr(v, 20) for v in c)))
    print("// mu, start, duration, end")
    for mu, inicio, duracion in ORBITAS:
        mu_ = mpmath.mpf(mu)
        s0 = [mpmath.mpf(v) for v in inicio]
        sol = mpmath.odefun(sistema(mu_), 0, s0)
        fin = sol(mpmath.mpf(duracion))
        print("{%s, {%s}, %s, {%s}}," % (mu, ", ".join(inicio), duracion,
                                        ", ".join(mpmath.nstr(v, 20) for v in fin)))
        sys.stdout.flush()
    choque()


def choque():
    mu, radio, x0 = (mpmath.mpf(v) for v in CHOQUE)
    sol = mpmath.odefun(sistema(mu), 0, [x0, mpmath.mpf(0), mpmath.mpf(0), mpmath.mpf(0)])

    def g(t):
        s = sol(t)
        return mpmath.sqrt((s[0] + mu) ** 2 + s[1] ** 2) - radio
    # The first crossing: coarse steps, then findroot in the bracket.
    t = mpmath.mpf(0)
    paso = mpmath.mpf("0.01")
    while g(t + paso) > 0:
        t += paso
    tc = mpmath.findroot(g, (t, t + paso), solver="anderson")
    print("// collision: mu, radius, x0, time")
    print("{%s, %s, %s, %s}" % (mpmath.nstr(mu, 12), mpmath.nstr(radio, 12), mpmath.nstr(x0, 12),
                                mpmath.nstr(tc, 20)))


if __name__ == "__main__":
    main()
