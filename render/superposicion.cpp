#include "render/superposicion.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <vector>

#include "render/fuente_mini.h"

namespace velindor {

namespace {

namespace cs = colores_superposicion;

constexpr Color kTextoLeyenda = Rgb(235, 235, 235);
constexpr Color kFondoLeyenda = Rgb(0, 0, 0);
constexpr Color kBordeLeyenda = Rgb(120, 120, 120);
constexpr double kOpacidadFondo = 0.75;

// Beyond this radius in pixels a circle is drawn as the straight line it
// looks like over the image.
constexpr double kRadioComoRecta = 1e6;

// Pixel access to the finished image. The surface is put in a frame of one
// unit per pixel, so each pixel is reached through the surface's own point
// operation at its centre.
class Lienzo {
 public:
  explicit Lienzo(SuperficieRaster& s) : s_(s), ancho_(s.AnchoPx()), alto_(s.AltoPx()) {
    s_.FijarEscala(0, 0, static_cast<float>(ancho_), static_cast<float>(alto_));
  }

  int Ancho() const { return ancho_; }
  int Alto() const { return alto_; }

  void Mezclar(int c, int f, Color color, double alfa) {
    if (c < 0 || f < 0 || c >= ancho_ || f >= alto_ || !(alfa > 0)) return;
    if (alfa >= 1) {
      Pintar(c, f, color);
      return;
    }
    const Color fondo = s_.Pixel(c, f);
    auto canal = [&](int desplazamiento) {
      const double a = (fondo >> desplazamiento) & 0xFF;
      const double b = (color >> desplazamiento) & 0xFF;
      return static_cast<std::uint8_t>(std::lround(a + (b - a) * alfa));
    };
    Pintar(c, f, Rgb(canal(16), canal(8), canal(0)));
  }

  void Pintar(int c, int f, Color color) {
    s_.Punto(static_cast<float>(c + 0.5), static_cast<float>(f + 0.5), color);
  }

  // The pixels whose centres lie in [x0, x1) x [y0, y1).
  void Rectangulo(double x0, double y0, double x1, double y1, Color color, double alfa) {
    const int c0 = std::max(0, static_cast<int>(std::ceil(x0 - 0.5)));
    const int c1 = std::min(ancho_, static_cast<int>(std::ceil(x1 - 0.5)));
    const int f0 = std::max(0, static_cast<int>(std::ceil(y0 - 0.5)));
    const int f1 = std::min(alto_, static_cast<int>(std::ceil(y1 - 0.5)));
    for (int f = f0; f < f1; ++f) {
      for (int c = c0; c < c1; ++c) Mezclar(c, f, color, alfa);
    }
  }

  // A circle's outline of the given width, antialiased: each pixel is
  // covered by how far its centre lies within half the width of the circle.
  void Circunferencia(double cx, double cy, double radio, double grosor, Color color) {
    RecorrerAnillo(cx, cy, radio + grosor / 2 + 1, radio - grosor / 2 - 1,
                   [&](int c, int f, double distancia) {
                     const double cubierto = grosor / 2 + 0.5 - std::fabs(distancia - radio);
                     Mezclar(c, f, color, std::clamp(cubierto, 0.0, 1.0));
                   });
  }

  // A filled disk, antialiased at its edge.
  void Disco(double cx, double cy, double radio, Color color) {
    RecorrerAnillo(cx, cy, radio + 1, -1, [&](int c, int f, double distancia) {
      Mezclar(c, f, color, std::clamp(radio + 0.5 - distancia, 0.0, 1.0));
    });
  }

  // A full-height vertical line of the given width, antialiased.
  void LineaVertical(double x, double grosor, Color color) {
    if (!std::isfinite(x) || x < -grosor - 1 || x > ancho_ + grosor + 1) return;
    const int c0 = std::max(0, static_cast<int>(std::floor(x - grosor / 2 - 1)));
    const int c1 = std::min(ancho_ - 1, static_cast<int>(std::ceil(x + grosor / 2 + 1)));
    for (int c = c0; c <= c1; ++c) {
      const double cubierto = grosor / 2 + 0.5 - std::fabs(c + 0.5 - x);
      const double alfa = std::clamp(cubierto, 0.0, 1.0);
      for (int f = 0; f < alto_; ++f) Mezclar(c, f, color, alfa);
    }
  }

  // Text in the small font, each dot a square of `tam` pixels; (x, y) is the
  // top-left corner of the first character's cell.
  void Texto(int x, int y, std::string_view texto, int tam, Color color) {
    fuente::RecorrerTexto(texto, [&](int dx, int dy) {
      for (int f = 0; f < tam; ++f) {
        for (int c = 0; c < tam; ++c) Mezclar(x + dx * tam + c, y + dy * tam + f, color, 1);
      }
    });
  }

 private:
  // Visits the pixels whose centres lie between two radii about (cx, cy),
  // row by row, so a circle costs no more than the image it crosses.
  template <typename F>
  void RecorrerAnillo(double cx, double cy, double exterior, double interior, F visitar) {
    if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(exterior)) || exterior <= 0) {
      return;
    }
    const double f0 = std::max(0.0, std::floor(cy - exterior));
    const double f1 = std::min(alto_ - 1.0, std::ceil(cy + exterior));
    for (int f = static_cast<int>(f0); f <= static_cast<int>(f1); ++f) {
      const double dy = f + 0.5 - cy;
      const double restoExt = exterior * exterior - dy * dy;
      if (restoExt < 0) continue;
      const double mediaExt = std::sqrt(restoExt);
      const double izquierda = std::max(0.0, std::floor(cx - mediaExt));
      const double derecha = std::min(ancho_ - 1.0, std::ceil(cx + mediaExt));
      if (izquierda > derecha) continue;
      // Columns strictly inside the inner radius are skipped.
      double huecoDesde = derecha + 1;
      double huecoHasta = derecha;
      if (interior > 0 && interior * interior - dy * dy > 0) {
        const double mediaInt = std::sqrt(interior * interior - dy * dy);
        huecoDesde = std::ceil(cx - mediaInt);
        huecoHasta = std::floor(cx + mediaInt) - 1;
      }
      for (double c = izquierda; c <= derecha; ++c) {
        if (c >= huecoDesde && c <= huecoHasta) {
          c = huecoHasta;
          continue;
        }
        const double dx = c + 0.5 - cx;
        visitar(static_cast<int>(c), f, std::hypot(dx, dy));
      }
    }
  }

  SuperficieRaster& s_;
  int ancho_;
  int alto_;
};

struct EntradaLeyenda {
  Color color;
  bool marcador;  // a point marker rather than a line
  std::string texto;
};

void MarcadorNeutro(Lienzo& l, double x, double y, int escala) {
  l.Circunferencia(x, y, 4.0 * escala, 1.5 * escala, cs::kNeutro);
  l.Disco(x, y, 1.5 * escala, cs::kNeutro);
}

void DibujarLeyenda(Lienzo& l, const std::vector<EntradaLeyenda>& entradas, int s) {
  if (entradas.empty()) return;
  const int margen = 6 * s;
  const int relleno = 4 * s;
  const int muestra = 14 * s;
  const int hueco = 4 * s;
  const int linea = 12 * s;
  int anchoTexto = 0;
  for (const EntradaLeyenda& e : entradas) {
    anchoTexto = std::max(anchoTexto, fuente::AnchoTexto(e.texto) * s);
  }
  const int ancho = relleno + muestra + hueco + anchoTexto + relleno;
  const int alto = relleno + static_cast<int>(entradas.size()) * linea - s + relleno;
  const int x0 = margen;
  const int y0 = margen;
  l.Rectangulo(x0, y0, x0 + ancho, y0 + alto, kFondoLeyenda, kOpacidadFondo);
  const int borde = std::max(1, s / 2);
  l.Rectangulo(x0, y0, x0 + ancho, y0 + borde, kBordeLeyenda, 1);
  l.Rectangulo(x0, y0 + alto - borde, x0 + ancho, y0 + alto, kBordeLeyenda, 1);
  l.Rectangulo(x0, y0, x0 + borde, y0 + alto, kBordeLeyenda, 1);
  l.Rectangulo(x0 + ancho - borde, y0, x0 + ancho, y0 + alto, kBordeLeyenda, 1);

  int y = y0 + relleno - 2 * s;  // the cell's two accent rows stay empty
  for (const EntradaLeyenda& e : entradas) {
    const double medio = y + 5.5 * s;  // middle of the small letters
    const double xm = x0 + relleno;
    if (e.marcador) {
      MarcadorNeutro(l, xm + muestra / 2.0, medio, s);
    } else {
      l.Rectangulo(xm, medio - 0.75 * s - 0.5, xm + muestra, medio + 0.75 * s + 0.5, e.color, 1);
    }
    l.Texto(x0 + relleno + muestra + hueco, y, e.texto, s, kTextoLeyenda);
    y += linea;
  }
}

void DibujarBarraEscala(Lienzo& l, const MarcoPixeles& marco, int s) {
  if (!(marco.pixelesPorMetro > 0) || !std::isfinite(marco.pixelesPorMetro)) return;
  const double metros = LongitudRedonda(0.22 * l.Ancho() / marco.pixelesPorMetro);
  if (!(metros > 0)) return;
  const double largo = metros * marco.pixelesPorMetro;
  const std::string texto = TextoKilometros(metros);

  const int margen = 6 * s;
  const int relleno = 4 * s;
  const int anchoTexto = fuente::AnchoTexto(texto) * s;
  const int ancho = relleno + std::max(static_cast<int>(std::ceil(largo)), anchoTexto) + relleno;
  const int alto = relleno + 9 * s + 3 * s + 6 * s + relleno;
  const int x0 = margen;
  const int y0 = l.Alto() - margen - alto;
  l.Rectangulo(x0, y0, x0 + ancho, y0 + alto, kFondoLeyenda, kOpacidadFondo);
  l.Texto(x0 + relleno, y0 + relleno - 2 * s, texto, s, kTextoLeyenda);

  const double xb = x0 + relleno;
  const double yb = y0 + relleno + 9 * s + 3 * s;  // top of the ticks
  const double grosor = std::max(1.0, 1.5 * s);
  l.Rectangulo(xb, yb + 3 * s - grosor / 2, xb + largo, yb + 3 * s + grosor / 2, kTextoLeyenda, 1);
  l.Rectangulo(xb, yb, xb + grosor, yb + 6 * s, kTextoLeyenda, 1);
  l.Rectangulo(xb + largo - grosor, yb, xb + largo, yb + 6 * s, kTextoLeyenda, 1);
}

}  // namespace

void DibujarSuperposiciones(SuperficieRaster& superficie, const MarcoPixeles& marco,
                            const DatosCuerpos& datos, const FigurasAnaliticas& figuras,
                            const Superposiciones& cuales, int escala) {
  Lienzo l(superficie);
  const int s = std::max(1, escala);
  const double grosor = 1.5 * s;
  const double ppm = marco.pixelesPorMetro;
  const double xMenor = marco.X(datos.DistanciaCuerpos);
  const double y = marco.centroY;
  std::vector<EntradaLeyenda> leyenda;

  if (cuales.frontera) {
    const Frontera& f = figuras.frontera;
    std::string texto = "Frontera g1 = g2";
    if (f.tipo == Frontera::Tipo::Circulo && f.centro && f.radio) {
      const double radio = *f.radio * ppm;
      if (radio > kRadioComoRecta && f.cruceInterior) {
        l.LineaVertical(marco.X(*f.cruceInterior), grosor, cs::kFrontera);
      } else {
        l.Circunferencia(marco.X(*f.centro), y, radio, grosor, cs::kFrontera);
      }
    } else if (f.tipo == Frontera::Tipo::Recta && f.recta) {
      l.LineaVertical(marco.X(*f.recta), grosor, cs::kFrontera);
      texto += " (recta)";
    } else {
      texto += ": no hay";
    }
    leyenda.push_back({cs::kFrontera, false, texto});
  }
  // A sphere about the minor body's centre, with its legend line.
  auto esfera = [&](const char* nombre, const std::optional<double>& radio, Color color) {
    std::string texto = std::string(nombre) + ": ";
    if (radio) {
      l.Circunferencia(xMenor, y, *radio * ppm, grosor, color);
      texto += "r = " + TextoKilometros(*radio);
    } else {
      texto += "no definida";
    }
    leyenda.push_back({color, false, texto});
  };
  if (cuales.laplace) esfera("Esfera de Laplace", figuras.radioLaplace, cs::kLaplace);
  if (cuales.hill) esfera("Esfera de Hill", figuras.radioHill, cs::kHill);
  if (cuales.neutro) {
    std::string texto = "Punto neutro: ";
    if (figuras.puntoNeutro) {
      MarcadorNeutro(l, marco.X(*figuras.puntoNeutro), y, s);
      texto += "x = " + TextoKilometros(*figuras.puntoNeutro);
    } else {
      texto += "no hay";
    }
    leyenda.push_back({cs::kNeutro, true, texto});
  }

  DibujarLeyenda(l, leyenda, s);
  DibujarBarraEscala(l, marco, s);
}

void SuperponerFiguras(Figura& figura, const Superposiciones& cuales, int escala) {
  if (!cuales.Alguna()) return;
  // The run has succeeded, so its scale factor is a finite quotient.
  const double k =
      static_cast<double>(figura.superficie.AnchoInterior()) / figura.datos.AnchoTotal;
  const MarcoPixeles marco = MarcoDeLaEjecucion(figura.superficie, figura.datos, k);
  DibujarSuperposiciones(figura.superficie, marco, figura.datos, figura.figuras, cuales, escala);
}

}  // namespace velindor
