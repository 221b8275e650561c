// The labels on the map: each clear of the others, of the key over the map,
// of the scale bar and of the markers, and inside the picture, in every
// format's type, for the figures that used to collide.
#include <gtest/gtest.h>

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/figura.h"
#include "render/argumentos.h"
#include "render/colocacion.h"
#include "render/plan_figura.h"
#include "render/superposicion.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

using dibujo::Colocacion;
using dibujo::Colocar;
using dibujo::Ocupacion;
using dibujo::Recuadro;
using dibujo::Rotulo;

std::string Caja(const Recuadro& r) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.1f, %.1f] x [%.1f, %.1f]", r.x0, r.x1, r.y0, r.y1);
  return s;
}

// Two points close together near the picture's right edge, a box in the
// way and a line through the place a label would take first: each label
// finds a place inside, clear of the box, the other label and the line.
TEST(Colocacion, DosPuntosJuntoAlBordeYUnaLinea) {
  const Recuadro lienzo{0, 0, 200, 100};
  Ocupacion lineas(200, 100, 1);
  lineas.Segmento(150, 0, 150, 100, 3);  // a vertical line right of the points
  const std::vector<Rotulo> rotulos = {{185, 50, 6, 20, 12, false, 0},
                                       {170, 50, 6, 20, 12, false, 0}};
  const std::vector<Recuadro> obstaculos = {{160, 20, 200, 40}};  // above both
  const std::vector<Colocacion> c = Colocar(rotulos, lienzo, obstaculos, lineas);
  ASSERT_EQ(c.size(), 2u);
  for (const Colocacion& k : c) {
    SCOPED_TRACE(Caja(k.caja));
    EXPECT_TRUE(k.libre);
    EXPECT_TRUE(k.caja.Dentro(lienzo));
    EXPECT_FALSE(k.caja.Corta(obstaculos[0]));
    EXPECT_EQ(lineas.Cubre(k.caja), 0);
  }
  EXPECT_FALSE(c[0].caja.Corta(c[1].caja));
}

// Where every place beside a point would cover a line drawn round it, the
// label goes further out with a leader line; a label that cannot be free
// anywhere is said so, and still kept inside.
TEST(Colocacion, MasLejosConGuiaOSinSitio) {
  const Recuadro lienzo{0, 0, 300, 300};
  Ocupacion lineas(300, 300, 1);
  dibujo::CirculoPx c;
  c.cx = 150;
  c.radio = 15;
  c.izquierda = 135;
  c.derecha = 165;
  lineas.Circulo(c, 150, 3);
  const std::vector<Colocacion> lejos = Colocar({{150, 150, 6, 16, 10, false, 0}}, lienzo, {}, lineas);
  ASSERT_EQ(lejos.size(), 1u);
  EXPECT_TRUE(lejos[0].libre);
  EXPECT_TRUE(lejos[0].guia);
  EXPECT_EQ(lineas.Cubre(lejos[0].caja), 0) << Caja(lejos[0].caja);

  const std::vector<Colocacion> nada =
      Colocar({{150, 150, 6, 16, 10, false, 0}}, lienzo, {lienzo}, lineas);
  EXPECT_FALSE(nada[0].libre);
  EXPECT_TRUE(nada[0].caja.Dentro(lienzo));
}

// A circle as wide as a galaxy's orbit still marks its crossing with the
// picture's rows, a pixel from where it is.
TEST(Colocacion, CirculoEnormeMarcaSuCruce) {
  Ocupacion lineas(100, 50, 1);
  dibujo::CirculoPx c;
  c.radio = 1e12;
  c.cx = 40 + c.radio;
  c.izquierda = 40;
  c.derecha = 40 + 2 * c.radio;
  lineas.Circulo(c, 25, 2);
  EXPECT_GT(lineas.Cubre({39, 0, 42, 50}), 40);
  EXPECT_EQ(lineas.Cubre({0, 0, 37, 50}), 0);
  EXPECT_EQ(lineas.Cubre({43, 0, 100, 50}), 0);
}

enum class Superficie { Png, Pdf, Svg };

cairo_status_t Descartar(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

// A context on a surface of the format, for its type's metrics.
cairo_surface_t* Crear(Superficie s) {
  switch (s) {
    case Superficie::Png:
      return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    case Superficie::Pdf:
      return cairo_pdf_surface_create_for_stream(Descartar, nullptr, 100, 100);
    case Superficie::Svg:
      return cairo_svg_surface_create_for_stream(Descartar, nullptr, 100, 100);
  }
  return nullptr;
}

// Every label clear of the others, of the key over the map and the scale
// bar, and of every marker but its own, and inside the map; returns the
// labels' texts.
std::vector<std::string> ComprobarRotulos(const Lamina& l, Superficie s) {
  cairo_surface_t* superficie = Crear(s);
  cairo_t* cr = cairo_create(superficie);
  const dibujo::Plan plan = dibujo::Planear(l);
  const dibujo::RotulosFigura rf = dibujo::ColocarRotulos(cr, l, plan);
  cairo_destroy(cr);
  cairo_surface_destroy(superficie);

  const Recuadro mapa{0, 0, static_cast<double>(l.anchoPx), static_cast<double>(l.altoPx)};
  const double r = 4.0 * l.escala;  // a marker's ring
  std::vector<std::string> textos;
  for (std::size_t i = 0; i < rf.rotulos.size(); ++i) {
    const dibujo::RotuloFigura& a = rf.rotulos[i];
    SCOPED_TRACE(a.texto + " " + Caja(a.donde.caja));
    textos.push_back(a.texto);
    EXPECT_TRUE(a.donde.libre);
    EXPECT_TRUE(a.donde.caja.Dentro(mapa));
    for (const Recuadro& f : rf.fijos) EXPECT_FALSE(a.donde.caja.Corta(f)) << Caja(f);
    for (std::size_t j = 0; j < rf.rotulos.size(); ++j) {
      if (j == i) continue;
      const Recuadro& otra = rf.rotulos[j].donde.caja;
      if (j > i) {
        EXPECT_FALSE(a.donde.caja.Corta(otra)) << rf.rotulos[j].texto;
      }
      // A leader line passes no other label.
      if (!a.donde.guia) continue;
      const double bx = std::clamp(a.x, a.donde.caja.x0, a.donde.caja.x1);
      const double by = std::clamp(a.y, a.donde.caja.y0, a.donde.caja.y1);
      for (int k = 0; k <= 256; ++k) {
        const double x = a.x + (bx - a.x) * k / 256, y = a.y + (by - a.y) * k / 256;
        EXPECT_FALSE(x > otra.x0 && x < otra.x1 && y > otra.y0 && y < otra.y1)
            << "guía por " << rf.rotulos[j].texto;
      }
    }
    for (const dibujo::Trazo& t : plan.trazos) {
      if (t.forma != dibujo::Forma::Marcador && t.forma != dibujo::Forma::Etiqueta) continue;
      if (t.forma == dibujo::Forma::Etiqueta && t.texto == a.texto) continue;
      const double y = t.forma == dibujo::Forma::Etiqueta ? t.y : l.marco.centroY;
      EXPECT_FALSE(a.donde.caja.Corta({t.x - r, y - r, t.x + r, y + r})) << "marcador " << t.texto;
    }
  }
  return textos;
}

struct Caso {
  std::vector<std::string_view> argumentos;
  std::vector<std::string> rotulos;  // labels that must be there
};

// The command's own figures, read from its arguments.
Lamina LaminaDe(std::vector<std::string_view> argumentos, std::optional<Figura>& figura) {
  argumentos.push_back("--resumen");
  const OpcionesRender op = LeerArgumentos(argumentos);
  OpcionesFigura opciones{op.escala, op.denso};
  opciones.criterio = op.criterio;
  ProgresoMudo progreso;
  figura.emplace(DibujarFigura(op.datos, opciones, progreso));
  return LaminaDeLaFigura(*figura, PresentacionElegida(op));
}

const Caso kCasos[] = {
    // The Moon's name used to cover L1 and the circles, and "L2" was cut by
    // the frame.
    {{"--par", "tierra-luna", "--denso", "--escala", "4", "--ejes", "--ancho-cm", "8.5",
      "--superponer", "frontera,neutro,hill,laplace,lagrange,roche", "--orbita", "100000000"},
     {"Tierra", "Luna", "L1", "L2"}},
    // L1 and L2 hid under "Júpiter (no a escala)".
    {{"--par", "sol-jupiter", "--superponer", "lagrange"},
     {"Sol (no a escala)", "Júpiter (no a escala)", "L1", "L2"}},
    {{"--par", "sol-jupiter", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche", "--escala", "2"}, {"L1", "L2"}},
    {{"--par", "tierra-luna", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche", "--orbita", "384400000"}, {"L1", "L2"}},
    {{"--par", "sol-tierra", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche"}, {}},
    {{"--par", "pluton-caronte", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche", "--tema", "claro", "--ancho-cm", "8.5",
      "--ejes"},
     {"L1", "L2"}},
    {{"--atajo", "--leyenda", "--ancho-cm", "3"}, {}},
};

TEST(Colocacion, LasFigurasNoSeSolapanEnNingunFormato) {
  for (const Caso& caso : kCasos) {
    std::string nombre;
    for (std::string_view a : caso.argumentos) nombre += std::string(a) + " ";
    SCOPED_TRACE(nombre);
    std::optional<Figura> figura;
    const Lamina l = LaminaDe(caso.argumentos, figura);
    for (const Superficie s : {Superficie::Png, Superficie::Pdf, Superficie::Svg}) {
      SCOPED_TRACE(static_cast<int>(s));
      const std::vector<std::string> textos = ComprobarRotulos(l, s);
      for (const std::string& esperado : caso.rotulos) {
        EXPECT_NE(std::find(textos.begin(), textos.end(), esperado), textos.end()) << esperado;
      }
    }
  }
}

// In the PDF itself, as a reader finds it: no word of a label shares any
// of its box with another word on the page (key, axes, scale bar).
TEST(Colocacion, EnElPdfNingunaPalabraPisaOtra) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("colocacion_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::string pdf = (dir / "figura.pdf").string();
  const prueba::Resultado r = prueba::Lanzar(
      {VELINDOR_RENDER_PROGRAMA, "--par", "tierra-luna", "--denso", "--escala", "4", "--ejes",
       "--ancho-cm", "8.5", "--superponer", "frontera,neutro,hill,laplace,lagrange,roche",
       "--orbita", "100000000", "-o", pdf},
      dir);
  ASSERT_EQ(r.estado, 0) << r.salida;
  const prueba::Resultado cajas = prueba::Lanzar({"pdftotext", "-bbox", pdf, "-"}, dir);
  ASSERT_EQ(cajas.estado, 0) << cajas.salida;
  struct Palabra {
    std::string texto;
    Recuadro caja;
  };
  std::vector<Palabra> palabras;
  for (std::size_t i = cajas.salida.find("<word "); i != std::string::npos;
       i = cajas.salida.find("<word ", i + 1)) {
    Recuadro c;
    ASSERT_EQ(std::sscanf(cajas.salida.c_str() + i,
                          "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &c.x0,
                          &c.y0, &c.x1, &c.y1),
              4);
    const std::size_t a = cajas.salida.find('>', i) + 1;
    palabras.push_back({cajas.salida.substr(a, cajas.salida.find('<', a) - a), c});
  }
  int rotulos = 0;
  for (const Palabra& p : palabras) {
    if (p.texto != "L1" && p.texto != "L2" && p.texto != "Luna" && p.texto != "Tierra") continue;
    ++rotulos;
    for (const Palabra& q : palabras) {
      if (&q == &p) continue;
      // The word's box is its type's whole height: shrink both a little so
      // that lines of text set one under the other do not count.
      const double h = 0.15 * (p.caja.y1 - p.caja.y0);
      const Recuadro a{p.caja.x0, p.caja.y0 + h, p.caja.x1, p.caja.y1 - h};
      const Recuadro b{q.caja.x0, q.caja.y0 + h, q.caja.x1, q.caja.y1 - h};
      EXPECT_FALSE(a.Corta(b)) << p.texto << " " << Caja(p.caja) << " / " << q.texto << " "
                               << Caja(q.caja);
    }
  }
  // Each label once on the map; "Tierra" and "Luna" also in the key.
  EXPECT_GE(rotulos, 4);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace velindor
