"""What the reference scripts in tests/*/ share: the root of a function that
changes sign in an interval, by bisection in mpmath at the working precision
(400 halvings: every digit the precision holds).

A script in a folder below tests/ reaches it with
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
    from referencia_mpmath import biseccion
"""


def biseccion(f, lo, hi):
    flo = f(lo)
    for _ in range(400):
        m = (lo + hi) / 2
        fm = f(m)
        if (fm > 0) == (flo > 0):
            lo, flo = m, fm
        else:
            hi = m
    return (lo + hi) / 2
