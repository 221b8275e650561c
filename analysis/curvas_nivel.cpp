#include "analysis/curvas_nivel.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace velindor {

namespace {

bool Dentro(double v) { return !(v < 0); }

// The crossing between (xa, ya), where f is va, and (xb, yb), where it is
// vb, of the other sign: bisection on f.
PuntoPlano Cruce(const std::function<double(double, double)>& f, double xa, double ya, double va,
                 double xb, double yb) {
  const bool dentroA = Dentro(va);
  double lo = 0;
  double hi = 1;
  for (int i = 0; i < 60; ++i) {
    const double t = lo + (hi - lo) / 2;
    if (t == lo || t == hi) break;
    const double v = f(xa + (xb - xa) * t, ya + (yb - ya) * t);
    if (Dentro(v) == dentroA) {
      lo = t;
    } else {
      hi = t;
    }
  }
  const double t = lo + (hi - lo) / 2;
  return {xa + (xb - xa) * t, ya + (yb - ya) * t};
}

}  // namespace

std::vector<Curva> CurvasNivel(const std::function<double(double, double)>& f,
                               const RejillaNivel& r, const std::function<bool(double, double)>& omitir) {
  const int nx = r.nx;
  const int ny = r.ny;
  if (nx < 1 || ny < 1) return {};
  const double hx = (r.x1 - r.x0) / nx;
  const double hy = (r.y1 - r.y0) / ny;
  auto X = [&](int i) { return r.x0 + hx * i; };
  auto Y = [&](int j) { return r.y0 + hy * j; };
  std::vector<double> v(static_cast<std::size_t>(nx + 1) * (ny + 1));
  auto V = [&](int i, int j) -> double& { return v[static_cast<std::size_t>(j) * (nx + 1) + i]; };
  for (int j = 0; j <= ny; ++j) {
    for (int i = 0; i <= nx; ++i) V(i, j) = f(X(i), Y(j));
  }

  // Edges: the horizontal one from node (i, j) is 2 k, the vertical one
  // 2 k + 1, k = j (nx + 1) + i. Each segment joins two edges.
  auto H = [&](int i, int j) { return 2 * (static_cast<std::int64_t>(j) * (nx + 1) + i); };
  auto Vt = [&](int i, int j) { return H(i, j) + 1; };
  std::vector<std::array<std::int64_t, 2>> segmentos;
  std::unordered_map<std::int64_t, std::array<int, 2>> junto;  // edge -> up to two segments
  auto Unir = [&](std::int64_t a, std::int64_t b) {
    const int s = static_cast<int>(segmentos.size());
    segmentos.push_back({a, b});
    for (std::int64_t e : {a, b}) {
      auto [it, nuevo] = junto.try_emplace(e, std::array<int, 2>{-1, -1});
      (it->second[0] < 0 ? it->second[0] : it->second[1]) = s;
      (void)nuevo;
    }
  };
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      if (omitir && omitir(X(i) + hx / 2, Y(j) + hy / 2)) continue;
      const int caso = (Dentro(V(i, j)) ? 1 : 0) | (Dentro(V(i + 1, j)) ? 2 : 0) |
                       (Dentro(V(i + 1, j + 1)) ? 4 : 0) | (Dentro(V(i, j + 1)) ? 8 : 0);
      const std::int64_t abajo = H(i, j);
      const std::int64_t derecha = Vt(i + 1, j);
      const std::int64_t arriba = H(i, j + 1);
      const std::int64_t izquierda = Vt(i, j);
      switch (caso) {
        case 0:
        case 15:
          break;
        case 1:
        case 14:
          Unir(izquierda, abajo);
          break;
        case 2:
        case 13:
          Unir(abajo, derecha);
          break;
        case 3:
        case 12:
          Unir(izquierda, derecha);
          break;
        case 4:
        case 11:
          Unir(derecha, arriba);
          break;
        case 6:
        case 9:
          Unir(abajo, arriba);
          break;
        case 7:
        case 8:
          Unir(izquierda, arriba);
          break;
        case 5:
        case 10: {
          // A saddle: the centre's value says which corners are joined.
          const bool centro = Dentro(f(X(i) + hx / 2, Y(j) + hy / 2));
          if ((caso == 5) == centro) {
            Unir(izquierda, arriba);
            Unir(abajo, derecha);
          } else {
            Unir(izquierda, abajo);
            Unir(derecha, arriba);
          }
          break;
        }
      }
    }
  }

  auto Punto = [&](std::int64_t e) {
    const std::int64_t k = e / 2;
    const int i = static_cast<int>(k % (nx + 1));
    const int j = static_cast<int>(k / (nx + 1));
    if (e % 2 == 0) return Cruce(f, X(i), Y(j), V(i, j), X(i + 1), Y(j));
    return Cruce(f, X(i), Y(j), V(i, j), X(i), Y(j + 1));
  };
  std::vector<bool> usado(segmentos.size(), false);
  std::vector<Curva> curvas;
  auto Seguir = [&](int s, std::int64_t desde) {
    Curva c;
    c.push_back(Punto(desde));
    std::int64_t e = desde;
    while (s >= 0 && !usado[s]) {
      usado[s] = true;
      e = segmentos[s][0] == e ? segmentos[s][1] : segmentos[s][0];
      c.push_back(Punto(e));
      const std::array<int, 2>& par = junto[e];
      s = par[0] == s ? par[1] : par[0];
    }
    curvas.push_back(std::move(c));
  };
  // Open curves from their ends first, then the closed ones.
  for (std::size_t s = 0; s < segmentos.size(); ++s) {
    for (std::int64_t e : segmentos[s]) {
      if (!usado[s] && junto[e][1] < 0) Seguir(static_cast<int>(s), e);
    }
  }
  for (std::size_t s = 0; s < segmentos.size(); ++s) {
    if (!usado[s]) Seguir(static_cast<int>(s), segmentos[s][0]);
  }
  return curvas;
}

}  // namespace velindor
