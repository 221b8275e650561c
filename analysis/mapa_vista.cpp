#include "analysis/mapa_vista.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "analysis/cota.h"
#include "analysis/tramo_denso.h"
#include "plot/color.h"
#include "plot/ejecucion.h"

namespace velindor {

namespace {

void Escribir(std::uint8_t* p, Color color) {
  p[0] = static_cast<std::uint8_t>(color >> 16);
  p[1] = static_cast<std::uint8_t>(color >> 8);
  p[2] = static_cast<std::uint8_t>(color);
  p[3] = 255;
}

// Where the view's pixel i along one axis stands, in metres.
double Posicion(double centro, int i, int pixeles, double metrosPorPixel) {
  return centro + (i + 0.5 - pixeles / 2.0) * metrosPorPixel;
}

}  // namespace

LecturaPunto LeerPunto(const DatosCuerpos& datos, double x, double y) {
  LecturaPunto l;
  const double y2 = y * y;
  l.d1 = std::sqrt(x * x + y2);
  l.g1 = datos.MasaMayor / (l.d1 * l.d1) * kGravitacion;
  const double dx = datos.DistanciaCuerpos - x;
  l.d2 = std::sqrt(y2 + dx * dx);
  l.g2 = datos.MasaMenor / (l.d2 * l.d2) * kGravitacion;
  l.razon = l.g1 / l.g2;
  l.dominaMayor = l.g1 >= l.g2;
  return l;
}

LecturaCriterio LeerCriterio(const DatosCuerpos& datos, const Criterio& criterio, double x,
                             double y) {
  return criterio.Preparar(datos)->Leer(x, datos.DistanciaCuerpos - x, y);
}

namespace {

// Rows and columns of the blocks decided at once.
constexpr int kFilasBloque = 16;
constexpr int kColumnasBloque = 32;
constexpr int kMinimoBloque = 8;

// Whether a pixel's centre of the block lies inside a disc of radius `radio`
// about a centre at offsets a (along the axis) and y from the pixel, the
// per-pixel test being sqrt(y2 + a * a) < radio: 1 every one, 0 none, -1
// not known. A body without inside holds none.
int DentroDisco(const cota::Cota& y2, double a0, double a1, double radio) {
  if (!(radio > 0)) return 0;
  return cota::Menor(cota::Raiz(y2 + cota::Cuadrado(cota::Exacta(a0, a1))), cota::Exacta(radio));
}

}  // namespace

void DibujarMapaVista(const DatosCuerpos& datos, const Vista& vista, int filaInicio, int filaFin,
                      std::uint8_t* salida, const Criterio& criterio) {
  DibujarMapaVistaEn(datos, vista, filaInicio, filaFin, salida, criterio, true);
}

void DibujarMapaVistaEn(const DatosCuerpos& datos, const Vista& vista, int filaInicio, int filaFin,
                        std::uint8_t* salida, const Criterio& criterio, bool porBloques) {
  std::unique_ptr<ReglaCriterio> regla;
  if (&criterio != &CriterioAceleracion()) regla = criterio.Preparar(datos);
  const int ancho = std::max(vista.ancho, 0);
  filaInicio = std::clamp(filaInicio, 0, std::max(vista.alto, 0));
  filaFin = std::clamp(filaFin, filaInicio, std::max(vista.alto, 0));
  if (ancho == 0 || filaInicio == filaFin) return;

  std::vector<double> xs(ancho);
  std::vector<double> dxs(ancho);
  for (int c = 0; c < ancho; ++c) {
    xs[c] = Posicion(vista.xCentro, c, ancho, vista.metrosPorPixel);
    dxs[c] = datos.DistanciaCuerpos - xs[c];
  }
  // A body of radius zero or less has no inside.
  const double radioMayor = datos.RadioMayor > 0 ? datos.RadioMayor : 0;
  const double radioMenor = datos.RadioMenor > 0 ? datos.RadioMenor : 0;

  double rs[kTramoDenso];
  double ds[kTramoDenso];
  double g1s[kTramoDenso];
  double g2s[kTramoDenso];
  double controles[kTramoDenso];
  std::vector<std::uint8_t> regiones(regla ? ancho : 0);
  // Row f's pixels [desde, hasta), each evaluated on its own.
  auto pixeles = [&](int f, int desde, int hasta) {
    const double y = Posicion(vista.yCentro, f, vista.alto, vista.metrosPorPixel);
    const double y2 = y * y;
    std::uint8_t* fila = salida + static_cast<std::size_t>(f - filaInicio) * ancho * 4;
    if (regla) {
      // Another criterion: the bodies' fills, and elsewhere the rule's region.
      regla->Tramo(xs.data() + desde, dxs.data() + desde, hasta - desde, y,
                   regiones.data() + desde);
      // A row no nearer a body's centre than its radius misses its disc at
      // every pixel: y2 + a * a rounds to no less than y2, and the rounded
      // root keeps that order, so the test below fails wherever this does.
      const bool discoMenor = !(std::sqrt(y2) >= radioMenor);
      const bool discoMayor = !(std::sqrt(y2) >= radioMayor);
      if (!discoMenor && !discoMayor) {
        for (int c = desde; c < hasta; ++c) {
          Escribir(fila + static_cast<std::size_t>(c) * 4, criterio.colores[regiones[c]]);
        }
        return;
      }
      for (int c = desde; c < hasta; ++c) {
        Color color = criterio.colores[regiones[c]];
        if (std::sqrt(y2 + dxs[c] * dxs[c]) < radioMenor) {
          color = colores::kRellenoMenor;
        } else if (std::sqrt(xs[c] * xs[c] + y2) < radioMayor) {
          color = colores::kRellenoMayor;
        }
        Escribir(fila + static_cast<std::size_t>(c) * 4, color);
      }
      return;
    }
    for (int inicio = desde; inicio < hasta; inicio += kTramoDenso) {
      const int n = std::min(kTramoDenso, hasta - inicio);
      TramoDenso(xs.data() + inicio, dxs.data() + inicio, n, y2, datos.MasaMayor, datos.MasaMenor,
                 rs, ds, g1s, g2s, controles);
      for (int i = 0; i < n; ++i) {
        Color color;
        if (ds[i] < radioMenor) {
          color = colores::kRellenoMenor;  // the minor body lies on top of the major one
        } else if (rs[i] < radioMayor) {
          color = colores::kRellenoMayor;
        } else if (controles[i] == 0 && std::isfinite(y2)) {
          color = g1s[i] >= g2s[i] ? colores::kDominaMayor : colores::kDominaMenor;
        } else {
          color = !(ds[i] < rs[i]) ? colores::kRellenoMayor : colores::kRellenoMenor;
        }
        Escribir(fila + static_cast<std::size_t>(inicio + i) * 4, color);
      }
    }
  };

  if (!porBloques) {
    for (int f = filaInicio; f < filaFin; ++f) pixeles(f, 0, ancho);
    return;
  }

  // By blocks: a block whose pixels are certain to share one colour (see
  // cota.h: each test below is the per-pixel one decided on bounds over the
  // block, with a margin far above the rounding of either) is filled with
  // it; a block that cannot be decided is split in two, down to blocks of
  // kMinimoBloque pixels a side, as the bounds are the tighter the smaller
  // the block; the rest is evaluated pixel by pixel. The acceleration's
  // colours outside the bodies are its rule's regions' wherever its steps are
  // finite, which is all a block it decides may hold.
  std::unique_ptr<ReglaCriterio> reglaAceleracion;
  if (!regla) reglaAceleracion = CriterioAceleracion().Preparar(datos);
  const ReglaCriterio& reglaBloques = regla ? *regla : *reglaAceleracion;
  const std::span<const Color> coloresRegiones =
      regla ? criterio.colores : CriterioAceleracion().colores;
  // The undecided blocks of a strip, in columns [c0, c1] and the strip's
  // rows [f0, f1]. For any one row they come in the order of their columns:
  // the blocks are split left before right and top before bottom.
  struct Rectangulo {
    int c0, c1, f0, f1;
  };
  std::vector<Rectangulo> pendientes;
  std::vector<double> ysFranja(kFilasBloque);
  int franja = filaInicio;  // the strip's first row
  // Pixels [c0, c1] x [f0, f1] of the strip's rows, inclusive.
  auto decidir = [&](auto&& self, int c0, int c1, int f0, int f1) -> void {
    const double ya = ysFranja[f0];
    const double yb = ysFranja[f1];
    const cota::Cota y2 = cota::Cuadrado(cota::Exacta(ya, yb));
    std::optional<Color> color;
    const int menor = DentroDisco(y2, dxs[c0], dxs[c1], radioMenor);
    if (menor == 1) {
      color = colores::kRellenoMenor;
    } else if (menor == 0) {
      const int mayor = DentroDisco(y2, xs[c0], xs[c1], radioMayor);
      if (mayor == 1) {
        color = colores::kRellenoMayor;
      } else if (mayor == 0) {
        if (const std::optional<std::uint8_t> region =
                reglaBloques.Bloque(xs[c0], xs[c1], dxs[c0], dxs[c1], ya, yb)) {
          color = coloresRegiones[*region];
        }
      }
    }
    if (color) {
      std::uint8_t rgba[4];
      Escribir(rgba, *color);
      for (int f = f0; f <= f1; ++f) {
        std::uint8_t* p = salida + (static_cast<std::size_t>(franja + f - filaInicio) * ancho + c0) * 4;
        for (int c = c0; c <= c1; ++c, p += 4) std::memcpy(p, rgba, 4);
      }
      return;
    }
    const int columnas = c1 - c0 + 1;
    const int filas = f1 - f0 + 1;
    if (columnas >= filas && columnas >= 2 * kMinimoBloque) {
      const int medio = c0 + columnas / 2;
      self(self, c0, medio - 1, f0, f1);
      self(self, medio, c1, f0, f1);
    } else if (filas >= 2 * kMinimoBloque) {
      const int medio = f0 + filas / 2;
      self(self, c0, c1, f0, medio - 1);
      self(self, c0, c1, medio, f1);
    } else if (columnas >= 2 * kMinimoBloque) {
      const int medio = c0 + columnas / 2;
      self(self, c0, medio - 1, f0, f1);
      self(self, medio, c1, f0, f1);
    } else {
      pendientes.push_back({c0, c1, f0, f1});
    }
  };
  for (; franja < filaFin; franja += kFilasBloque) {
    const int filas = std::min(kFilasBloque, filaFin - franja);
    for (int i = 0; i < filas; ++i) {
      ysFranja[i] = Posicion(vista.yCentro, franja + i, vista.alto, vista.metrosPorPixel);
    }
    pendientes.clear();
    for (int c0 = 0; c0 < ancho; c0 += kColumnasBloque) {
      decidir(decidir, c0, std::min(c0 + kColumnasBloque, ancho) - 1, 0, filas - 1);
    }
    // Each row's undecided pixels, adjoining blocks' evaluated together.
    for (int i = 0; i < filas; ++i) {
      int desde = -1;
      int hasta = -1;
      for (const Rectangulo& r : pendientes) {
        if (i < r.f0 || i > r.f1) continue;
        if (r.c0 != hasta) {
          if (desde >= 0) pixeles(franja + i, desde, hasta);
          desde = r.c0;
        }
        hasta = r.c1 + 1;
      }
      if (desde >= 0) pixeles(franja + i, desde, hasta);
    }
  }
}

}  // namespace velindor
