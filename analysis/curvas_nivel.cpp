#include "analysis/curvas_nivel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

namespace velindor {

namespace {

bool Dentro(double v) { return !(v < 0); }

// Whether the nodes p[0..8] and q[0..8], two rows of eight cells, are all
// equal to their neighbours in the row and across.
bool MismoLado8(const std::uint8_t* p, const std::uint8_t* q) {
  std::uint64_t a = 0;
  std::uint64_t a1 = 0;
  std::uint64_t b = 0;
  std::uint64_t b1 = 0;
  std::memcpy(&a, p, 8);
  std::memcpy(&a1, p + 1, 8);
  std::memcpy(&b, q, 8);
  std::memcpy(&b1, q + 1, 8);
  return ((a ^ a1) | (a ^ b) | (b ^ b1)) == 0;
}

// One edge's crossing: from (xa, ya), on the side dentroA, towards
// (xb, yb), on the other.
struct Tramo {
  double xa;
  double ya;
  double xb;
  double yb;
  bool dentroA;
};

// The crossings of the edges, each by bisection on f: the midpoint of
// [lo, hi] replaces the end of its side until it is one of them. Edges
// are halved side by side, a batch at a time, so that the sides of their
// midpoints are asked for together (and f's evaluations, which do not
// wait on each other, overlap); each edge's sequence of points is the one
// it would have alone.
std::vector<PuntoPlano> Cruces(const std::function<double(double, double)>& f,
                               const LadosNivel& lados, const std::vector<Tramo>& tramos) {
  constexpr int kLote = 64;
  std::vector<PuntoPlano> puntos(tramos.size());
  std::array<double, kLote> lo{};
  std::array<double, kLote> hi{};
  std::array<double, kLote> ts{};
  std::array<bool, kLote> activo{};
  std::array<double, kLote> xs{};
  std::array<double, kLote> ys{};
  std::array<int, kLote> cual{};
  std::array<std::uint8_t, kLote> lado{};
  for (std::size_t inicio = 0; inicio < tramos.size(); inicio += kLote) {
    const int n = static_cast<int>(std::min<std::size_t>(kLote, tramos.size() - inicio));
    const Tramo* tr = tramos.data() + inicio;
    for (int l = 0; l < n; ++l) {
      lo[l] = 0;
      hi[l] = 1;
      activo[l] = true;
    }
    for (int paso = 0; paso < 60; ++paso) {
      int m = 0;
      for (int l = 0; l < n; ++l) {
        if (!activo[l]) continue;
        const double t = lo[l] + (hi[l] - lo[l]) / 2;
        if (t == lo[l] || t == hi[l]) {
          activo[l] = false;
          continue;
        }
        const Tramo& a = tr[l];
        ts[l] = t;
        xs[m] = a.xa + (a.xb - a.xa) * t;
        ys[m] = a.ya + (a.yb - a.ya) * t;
        cual[m] = l;
        ++m;
      }
      if (m == 0) break;
      if (lados.puntos) {
        lados.puntos(xs.data(), ys.data(), m, lado.data());
      } else {
        for (int k = 0; k < m; ++k) lado[k] = Dentro(f(xs[k], ys[k]));
      }
      for (int k = 0; k < m; ++k) {
        const int l = cual[k];
        const bool comoA = (lado[k] != 0) == tr[l].dentroA;
        lo[l] = comoA ? ts[l] : lo[l];
        hi[l] = comoA ? hi[l] : ts[l];
      }
    }
    for (int l = 0; l < n; ++l) {
      const Tramo& a = tr[l];
      const double t = lo[l] + (hi[l] - lo[l]) / 2;
      puntos[inicio + l] = {a.xa + (a.xb - a.xa) * t, a.ya + (a.yb - a.ya) * t};
    }
  }
  return puntos;
}

}  // namespace

std::vector<Curva> CurvasNivel(const std::function<double(double, double)>& f,
                               const RejillaNivel& r, const std::function<bool(double, double)>& omitir,
                               const LadosNivel& lados) {
  const int nx = r.nx;
  const int ny = r.ny;
  if (nx < 1 || ny < 1) return {};
  const double hx = (r.x1 - r.x0) / nx;
  const double hy = (r.y1 - r.y0) / ny;
  const std::size_t ancho = static_cast<std::size_t>(nx) + 1;
  std::vector<double> xs(ancho);
  for (int i = 0; i <= nx; ++i) xs[i] = r.x0 + hx * i;
  auto Y = [&](int j) { return r.y0 + hy * j; };
  // Only the side of each node's value is kept: the rest of the tracing
  // asks f again.
  std::vector<std::uint8_t> dentro(ancho * (static_cast<std::size_t>(ny) + 1));
  for (int j = 0; j <= ny; ++j) {
    std::uint8_t* d = dentro.data() + static_cast<std::size_t>(j) * ancho;
    const double y = Y(j);
    if (lados.fila) {
      lados.fila(xs.data(), nx + 1, y, d);
    } else {
      for (int i = 0; i <= nx; ++i) d[i] = Dentro(f(xs[i], y));
    }
  }
  auto D = [&](int i, int j) -> int { return dentro[static_cast<std::size_t>(j) * ancho + i] != 0 ? 1 : 0; };

  // Edges: the horizontal one from node (i, j) is 2 k, the vertical one
  // 2 k + 1, k = j (nx + 1) + i. Each segment joins two edges.
  auto H = [&](int i, int j) { return 2 * (static_cast<std::int64_t>(j) * (nx + 1) + i); };
  auto Vt = [&](int i, int j) { return H(i, j) + 1; };
  std::vector<std::array<std::int64_t, 2>> segmentos;
  auto Unir = [&](std::int64_t a, std::int64_t b) { segmentos.push_back({a, b}); };
  for (int j = 0; j < ny; ++j) {
    const double yc = Y(j) + hy / 2;
    const std::uint8_t* abajoFila = dentro.data() + static_cast<std::size_t>(j) * ancho;
    const std::uint8_t* arribaFila = abajoFila + ancho;
    for (int i = 0; i < nx; ++i) {
      // Eight cells whose corners are all on one side, as most are, hold
      // no segment.
      while (i + 8 <= nx && MismoLado8(abajoFila + i, arribaFila + i)) i += 8;
      if (i >= nx) break;
      const int caso = D(i, j) | (D(i + 1, j) << 1) | (D(i + 1, j + 1) << 2) | (D(i, j + 1) << 3);
      if (caso == 0 || caso == 15) continue;
      if (omitir && omitir(xs[i] + hx / 2, yc)) continue;
      const std::int64_t abajo = H(i, j);
      const std::int64_t derecha = Vt(i + 1, j);
      const std::int64_t arriba = H(i, j + 1);
      const std::int64_t izquierda = Vt(i, j);
      switch (caso) {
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
          const bool centro = Dentro(f(xs[i] + hx / 2, yc));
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

  // A segment's ends are numbered 2 s and 2 s + 1. An edge is an end of one
  // segment or of two (the cells on either side of it): `otro` is the other
  // segment's end at the same edge, or -1; `arista` the edge's place in the
  // list of edges crossed, whose points are found once each.
  const int extremos = static_cast<int>(2 * segmentos.size());
  std::vector<std::pair<std::int64_t, int>> porArista(extremos);
  for (int e = 0; e < extremos; ++e) porArista[e] = {segmentos[e / 2][e % 2], e};
  std::sort(porArista.begin(), porArista.end());
  std::vector<int> otro(extremos, -1);
  std::vector<int> arista(extremos);
  std::vector<Tramo> tramos;
  for (int a = 0; a < extremos;) {
    int b = a + 1;
    while (b < extremos && porArista[b].first == porArista[a].first) ++b;
    if (b - a == 2) {
      otro[porArista[a].second] = porArista[a + 1].second;
      otro[porArista[a + 1].second] = porArista[a].second;
    }
    const std::int64_t e = porArista[a].first;
    const std::int64_t k = e / 2;
    const int i = static_cast<int>(k % (nx + 1));
    const int j = static_cast<int>(k / (nx + 1));
    const bool horizontal = e % 2 == 0;
    for (int c = a; c < b; ++c) arista[porArista[c].second] = static_cast<int>(tramos.size());
    tramos.push_back({xs[i], Y(j), horizontal ? xs[i + 1] : xs[i], horizontal ? Y(j) : Y(j + 1),
                      D(i, j) != 0});
    a = b;
  }
  const std::vector<PuntoPlano> puntos = Cruces(f, lados, tramos);

  std::vector<bool> usado(segmentos.size(), false);
  std::vector<Curva> curvas;
  // From the end `entrada` of its segment, along the chain of segments.
  auto Seguir = [&](int entrada) {
    Curva c;
    c.push_back(puntos[arista[entrada]]);
    while (entrada >= 0 && !usado[entrada / 2]) {
      usado[entrada / 2] = true;
      const int salida = entrada ^ 1;
      c.push_back(puntos[arista[salida]]);
      entrada = otro[salida];
    }
    curvas.push_back(std::move(c));
  };
  // Open curves from their ends first, then the closed ones.
  for (int e = 0; e < extremos; ++e) {
    if (!usado[e / 2] && otro[e] < 0) Seguir(e);
  }
  for (std::size_t s = 0; s < segmentos.size(); ++s) {
    if (!usado[s]) Seguir(static_cast<int>(2 * s));
  }
  return curvas;
}

}  // namespace velindor
