// The picture as it leaves the program: PDF and SVG pages read back by
// other programs (poppler, librsvg, an XML parser), the legend as text, the
// overlays where the closed-form figures put them, a mirrored picture, and
// the JSON summary read back by a JSON parser.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <limits>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/figura.h"
#include "render/argumentos.h"
#include "render/escritura_png.h"
#include "render/resumen_json.h"
#include "render/salida_figura.h"
#include "render/superposicion.h"
#include "tests/analysis/escenarios.h"
#include "tests/render/proceso_prueba.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;
namespace cs = colores_superposicion;
using prueba::Contenido;
using prueba::Resultado;

// Laying out the legend measures its text, which loads the drawing
// library's and fontconfig's caches again after a drawing gave them back;
// they are given back once more when the tests end, so that the leak
// checker sees every block freed.
class SoltarTiposAlTerminar : public ::testing::Environment {
 public:
  void TearDown() override { SoltarTipos(); }
};
[[maybe_unused]] ::testing::Environment* const kSoltarTipos =
    ::testing::AddGlobalTestEnvironment(new SoltarTiposAlTerminar);

struct Imagen {
  int ancho = 0;
  int alto = 0;
  std::vector<png_byte> rgb;

  Color Pixel(int c, int f) const {
    const std::size_t i = (static_cast<std::size_t>(f) * ancho + c) * 3;
    return Rgb(rgb[i], rgb[i + 1], rgb[i + 2]);
  }
};

Imagen LeerPng(const fs::path& ruta) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  Imagen leida;
  if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) {
    ADD_FAILURE() << "no se lee " << ruta << ": " << imagen.message;
    return leida;
  }
  imagen.format = PNG_FORMAT_RGB;
  leida.rgb.resize(PNG_IMAGE_SIZE(imagen));
  if (!png_image_finish_read(&imagen, nullptr, leida.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << "no se lee " << ruta << ": " << imagen.message;
    return {};
  }
  leida.ancho = static_cast<int>(imagen.width);
  leida.alto = static_cast<int>(imagen.height);
  return leida;
}

// The column, in continuous pixels, of a point of the axis `metros` from the
// major body's centre, worked out from the window's frame: the picture spans
// AnchoTotal = 3 (d/2 + R + r) metres, the major body's centre a sixth of it
// plus its radius from the left edge. A negative span mirrors the picture.
double ColumnaDe(const DatosCuerpos& d, double metros, int anchoPx) {
  const double anchoTotal = (d.DistanciaCuerpos / 2 + d.RadioMayor + d.RadioMenor) * 3;
  return (metros + anchoTotal / 6 + d.RadioMayor) / (anchoTotal / anchoPx);
}

// Where the boundary crosses the row just under the axis, near `x`: the
// centroid of how yellow the pixels are between the orange of the neutral
// point's marker and the boundary's own yellow, which is drawn over it.
double CruceDeLaFrontera(const Imagen& im, double x, int escala) {
  const int fila = im.alto / 2;
  double suma = 0;
  double peso = 0;
  const int desde = static_cast<int>(x) - 2 * escala;
  for (int c = desde; c <= desde + 4 * escala; ++c) {
    const Color p = im.Pixel(c, fila);
    const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (r < 200 || b > 100) continue;  // neither yellow nor orange
    const double w = std::clamp((g - 128) / 82.0, 0.0, 1.0);
    suma += (c + 0.5) * w;
    peso += w;
  }
  EXPECT_GT(peso, 1.0 * escala) << "no boundary near column " << x;  // the line is 1.5 escala wide
  return peso > 0 ? suma / peso : -1;
}

const std::vector<std::string> kTierraLuna = {
    "--distancia", "tierra-luna",   "--masa-mayor", "tierra",        "--masa-menor",
    "luna",        "--radio-mayor", "tierra",       "--radio-menor", "luna"};

class Salidas : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string plantilla = (fs::path(::testing::TempDir()) / "salida-XXXXXX").string();
    ASSERT_NE(mkdtemp(plantilla.data()), nullptr);
    dir_ = plantilla;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A program found on PATH, or given by its path, with these arguments; its
  // standard output and error together in `salida`.
  Resultado Herramienta(std::vector<std::string> args) {
    prueba::OpcionesLanzar juntas;
    juntas.juntarErrores = true;
    return prueba::Lanzar(std::move(args), dir_, juntas);
  }

  // velindor-render on Earth-Moon with every overlay, at escala 4.
  fs::path Figura(const std::string& nombre, std::vector<std::string> extra = {}) {
    const fs::path ruta = dir_ / nombre;
    std::vector<std::string> args = {VELINDOR_RENDER_PROGRAMA};
    args.insert(args.end(), kTierraLuna.begin(), kTierraLuna.end());
    args.insert(args.end(), {"--escala", "4", "--superponer", "frontera,neutro,hill,laplace",
                             "-o", ruta.string()});
    args.insert(args.end(), extra.begin(), extra.end());
    const Resultado s = Herramienta(args);
    EXPECT_EQ(s.estado, 0) << s.salida;
    return ruta;
  }

  fs::path dir_;
};

// The analytic figures of Earth-Moon and the legend's lines for them.
struct Esperado {
  DatosCuerpos datos = prueba::TierraLuna();
  FigurasAnaliticas fa = CalcularFiguras(datos);
  std::vector<std::string> lineas = {
      "Domina la Tierra",
      "Domina la Luna",
      "Frontera g₁ = g₂",
      "Esfera de Laplace: r = " + TextoLongitud(*fa.radioLaplace),
      "Esfera de Hill: r = " + TextoLongitud(*fa.radioHill),
      "Punto neutro: x = " + TextoLongitud(*fa.puntoNeutro),
      "g₁, g₂: gravedad de la Tierra y de la Luna"};
};

TEST_F(Salidas, PdfDeTierraLunaConTextoYFuenteIncrustadaYLaFronteraEnSuSitio) {
  const fs::path pdf = Figura("tierra-luna.pdf");
  EXPECT_EQ(Contenido(pdf).substr(0, 5), "%PDF-");
  const Esperado e;

  const Resultado info = Herramienta({"pdfinfo", pdf.string()});
  ASSERT_EQ(info.estado, 0) << info.salida;
  EXPECT_NE(info.salida.find("Pages:           1\n"), std::string::npos) << info.salida;
  // 613 x 357 pixels at 96 dpi, whatever the scale.
  EXPECT_NE(info.salida.find("459.75 x 267.75 pts"), std::string::npos) << info.salida;

  const Resultado texto = Herramienta({"pdftotext", pdf.string(), "-"});
  ASSERT_EQ(texto.estado, 0) << texto.salida;
  for (const std::string& linea : e.lineas) {
    EXPECT_NE(texto.salida.find(linea), std::string::npos) << linea << "\n" << texto.salida;
  }
  EXPECT_NE(texto.salida.find("100 000 km"), std::string::npos) << texto.salida;

  // Every font is DejaVu Sans as embedded TrueType (the subscripts and the
  // minus sign take a second subset of the same face): the "emb" column
  // says yes.
  const Resultado fuentes = Herramienta({"pdffonts", pdf.string()});
  ASSERT_EQ(fuentes.estado, 0) << fuentes.salida;
  std::istringstream lineas(fuentes.salida);
  std::string linea;
  int filas = 0;
  while (std::getline(lineas, linea)) {
    if (++filas <= 2) continue;  // header and rule
    EXPECT_NE(linea.find("DejaVuSans "), std::string::npos) << fuentes.salida;
    EXPECT_NE(linea.find("TrueType"), std::string::npos) << fuentes.salida;
    EXPECT_NE(linea.find(" yes "), std::string::npos) << fuentes.salida;
  }
  EXPECT_GE(filas, 3) << fuentes.salida;

  // Back to pixels at 384 dpi: the escala 4 image, pixel for pixel in size.
  const Resultado ppm =
      Herramienta({"pdftoppm", "-r", "384", "-png", "-singlefile", pdf.string(),
                   (dir_ / "pdf").string()});
  ASSERT_EQ(ppm.estado, 0) << ppm.salida;
  const Imagen im = LeerPng(dir_ / "pdf.png");
  ASSERT_EQ(im.ancho, 613 * 4);
  ASSERT_EQ(im.alto, 357 * 4);
  const double x = ColumnaDe(e.datos, *e.fa.puntoNeutro, im.ancho);
  EXPECT_NEAR(CruceDeLaFrontera(im, x, 4), x, 1.0);
}

TEST_F(Salidas, SvgDeTierraLunaEsXmlYLaFronteraEstaEnSuSitio) {
  const fs::path svg = Figura("tierra-luna.svg");
  const Esperado e;
  const std::string xml = Contenido(svg);
  const Resultado valido = Herramienta({"xmllint", "--noout", svg.string()});
  EXPECT_EQ(valido.estado, 0) << valido.salida;
  EXPECT_NE(xml.find(R"(width="459.75pt" height="267.75pt")"), std::string::npos);
  // The raster is one embedded image; the overlays are paths over it.
  EXPECT_NE(xml.find("data:image/png;base64,"), std::string::npos);
  EXPECT_NE(xml.find("<path"), std::string::npos);
  // The legend, searchable, in the document's description.
  for (const std::string& linea : e.lineas) {
    EXPECT_NE(xml.find(linea), std::string::npos) << linea;
  }

  const Resultado png = Herramienta({"rsvg-convert", "--dpi-x", "384", "--dpi-y", "384", "-o",
                                     (dir_ / "svg.png").string(), svg.string()});
  ASSERT_EQ(png.estado, 0) << png.salida;
  const Imagen im = LeerPng(dir_ / "svg.png");
  ASSERT_EQ(im.ancho, 613 * 4);
  ASSERT_EQ(im.alto, 357 * 4);
  const double x = ColumnaDe(e.datos, *e.fa.puntoNeutro, im.ancho);
  EXPECT_NEAR(CruceDeLaFrontera(im, x, 4), x, 1.0);
}

// The same figure in every format: the PNG drawn through the same library
// puts the boundary in the same place, and keeps 96 * escala dpi.
TEST_F(Salidas, ElPngConSuperposicionesEsLaMismaFigura) {
  const fs::path png = Figura("tierra-luna.png");
  const Esperado e;
  const Imagen im = LeerPng(png);
  ASSERT_EQ(im.ancho, 613 * 4);
  const double x = ColumnaDe(e.datos, *e.fa.puntoNeutro, im.ancho);
  EXPECT_NEAR(CruceDeLaFrontera(im, x, 4), x, 1.0);
  // pHYs: 384 dpi is 15118 pixels per metre.
  const std::string bytes = Contenido(png);
  const std::size_t i = bytes.find("pHYs");
  ASSERT_NE(i, std::string::npos);
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[i + 4 + k]); };
  EXPECT_EQ((byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3), 15118);
}

// Earth-Moon for a journal column: 8.5 cm wide, light theme, axes. The PDF's
// text holds the key, the axes' km ticks and the bodies' labels; the
// legend's type is at least 7 pt on the page; the page is white at its
// corners, and so is the PNG of the same figure.
TEST_F(Salidas, FiguraParaUnaColumnaDeRevista) {
  std::vector<std::string> args = {VELINDOR_RENDER_PROGRAMA};
  args.insert(args.end(), kTierraLuna.begin(), kTierraLuna.end());
  args.insert(args.end(), {"--superponer", "frontera,neutro,hill,laplace", "--ejes", "--tema",
                           "claro", "--ancho-cm", "8.5", "--titulo", "Tierra y Luna"});
  std::vector<std::string> pdfArgs = args;
  pdfArgs.insert(pdfArgs.end(), {"-o", (dir_ / "columna.pdf").string()});
  ASSERT_EQ(Herramienta(pdfArgs).estado, 0);
  std::vector<std::string> pngArgs = args;
  pngArgs.insert(pngArgs.end(), {"-o", (dir_ / "columna.png").string()});
  ASSERT_EQ(Herramienta(pngArgs).estado, 0);
  const fs::path pdf = dir_ / "columna.pdf";

  const Resultado info = Herramienta({"pdfinfo", pdf.string()});
  ASSERT_EQ(info.estado, 0) << info.salida;
  EXPECT_NE(info.salida.find("Page size:       240.9"), std::string::npos) << info.salida;

  const Resultado texto = Herramienta({"pdftotext", "-raw", pdf.string(), "-"});
  ASSERT_EQ(texto.estado, 0) << texto.salida;
  for (const char* esperado :
       {"Domina la Tierra", "Domina la Luna", "Frontera g₁ = g₂", "x (km)", "100 000",
        "200 000", "−100 000", "Tierra y Luna", "Tierra", "Luna",
        "g₁, g₂: gravedad de la Tierra y de la Luna"}) {
    EXPECT_NE(texto.salida.find(esperado), std::string::npos) << esperado << "\n" << texto.salida;
  }

  // Each word's box is the type's ascent and descent: about 1.16 times its
  // size for DejaVu Sans, so a box 8 pt high or more holds type of 7 pt.
  const Resultado cajas = Herramienta({"pdftotext", "-bbox", pdf.string(), "-"});
  ASSERT_EQ(cajas.estado, 0) << cajas.salida;
  int medidas = 0;
  for (const char* palabra : {">Domina<", ">Frontera<", ">Esfera<"}) {
    for (std::size_t i = cajas.salida.find(palabra); i != std::string::npos;
         i = cajas.salida.find(palabra, i + 1)) {
      const std::size_t inicio = cajas.salida.rfind("<word", i);
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      ASSERT_EQ(std::sscanf(cajas.salida.c_str() + inicio,
                            "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &x0,
                            &y0, &x1, &y1),
                4);
      EXPECT_GE((y1 - y0) / 1.164, 7.0) << palabra;
      ++medidas;
    }
  }
  EXPECT_GE(medidas, 4);

  const Resultado ppm = Herramienta(
      {"pdftoppm", "-r", "100", "-png", "-singlefile", pdf.string(), (dir_ / "pagina").string()});
  ASSERT_EQ(ppm.estado, 0) << ppm.salida;
  for (const fs::path& ruta : {dir_ / "pagina.png", dir_ / "columna.png"}) {
    const Imagen im = LeerPng(ruta);
    ASSERT_GT(im.ancho, 10);
    for (const auto& [c, f] : {std::pair{0, 0}, std::pair{im.ancho - 1, 0},
                               std::pair{0, im.alto - 1}, std::pair{im.ancho - 1, im.alto - 1}}) {
      EXPECT_EQ(im.Pixel(c, f), Rgb(255, 255, 255)) << ruta << " " << c << ", " << f;
    }
  }
  // The PNG prints at 8.5 cm too: its density is its width over 8.5 cm.
  const Imagen png = LeerPng(dir_ / "columna.png");
  std::FILE* archivo = std::fopen((dir_ / "columna.png").c_str(), "rb");
  ASSERT_NE(archivo, nullptr);
  png_structp lector = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info2 = png_create_info_struct(lector);
  png_init_io(lector, archivo);
  png_read_info(lector, info2);
  png_uint_32 rx = 0, ry = 0;
  int unidad = 0;
  ASSERT_TRUE(png_get_pHYs(lector, info2, &rx, &ry, &unidad));
  png_destroy_read_struct(&lector, &info2, nullptr);
  std::fclose(archivo);
  EXPECT_EQ(unidad, PNG_RESOLUTION_METER);
  EXPECT_NEAR(png.ancho / (rx * 1.0), 0.085, 0.0001);
}

// The Sun and Jupiter are under a pixel across in their picture: each gets
// a marker and a label saying it is not to scale; the numbers have four
// figures in the unit that suits them.
TEST_F(Salidas, SolJupiterCuerposDiminutosYNumerosParaPersonas) {
  const fs::path pdf = dir_ / "sol-jupiter.pdf";
  const Resultado r = Herramienta(
      {VELINDOR_RENDER_PROGRAMA, "--distancia", "sol-jupiter", "--masa-mayor", "sol",
       "--masa-menor", "1.9e27", "--radio-mayor", "sol", "--radio-menor", "71400000",
       "--superponer", "frontera,neutro,hill,laplace", "-o", pdf.string()});
  ASSERT_EQ(r.estado, 0) << r.salida;
  const Resultado texto = Herramienta({"pdftotext", "-raw", pdf.string(), "-"});
  ASSERT_EQ(texto.estado, 0) << texto.salida;
  for (const char* esperado :
       {"Domina el Sol", "Domina el cuerpo menor", "Sol (no a escala)",
        "cuerpo menor (no a escala)", " au",
        "g₁, g₂: gravedad del Sol y del cuerpo menor"}) {
    EXPECT_NE(texto.salida.find(esperado), std::string::npos) << esperado << "\n" << texto.salida;
  }
  EXPECT_EQ(texto.salida.find("48 188 100 km"), std::string::npos) << texto.salida;
  EXPECT_EQ(texto.salida.find("000 000 km"), std::string::npos) << texto.salida;
}

// --leyenda without overlays: the key and labels, and a PNG without
// anything asked of it stays the run's pixels.
TEST_F(Salidas, LeyendaSinSuperposiciones) {
  const fs::path pdf = dir_ / "leyenda.pdf";
  std::vector<std::string> args = {VELINDOR_RENDER_PROGRAMA};
  args.insert(args.end(), kTierraLuna.begin(), kTierraLuna.end());
  args.insert(args.end(), {"--leyenda", "-o", pdf.string()});
  ASSERT_EQ(Herramienta(args).estado, 0);
  const Resultado texto = Herramienta({"pdftotext", "-raw", pdf.string(), "-"});
  EXPECT_NE(texto.salida.find("Domina la Tierra"), std::string::npos) << texto.salida;
  EXPECT_NE(texto.salida.find("Domina la Luna"), std::string::npos) << texto.salida;
  EXPECT_EQ(texto.salida.find("g₁"), std::string::npos) << texto.salida;
  const Resultado info = Herramienta({"pdfinfo", pdf.string()});
  EXPECT_NE(info.salida.find("459.75 x 267.75 pts"), std::string::npos) << info.salida;
}

TEST(FormatoSalida, PorExtensionOPorOpcion) {
  struct Caso {
    std::vector<std::string_view> args;
    FormatoSalida formato;
  };
  for (const Caso& caso : {
           Caso{{"-o", "a.png"}, FormatoSalida::Png},
           Caso{{"-o", "a.pdf"}, FormatoSalida::Pdf},
           Caso{{"-o", "dir.svg/A.SVG"}, FormatoSalida::Svg},
           Caso{{"-o", "sin-extension"}, FormatoSalida::Png},
           Caso{{"-o", "carpeta.pdf/.pdf"}, FormatoSalida::Png},  // a hidden name, no extension
           Caso{{"-o", "a.jpg"}, FormatoSalida::Png},
           Caso{{"-o", "figura", "--formato", "svg"}, FormatoSalida::Svg},
           Caso{{"--formato=pdf", "-o", "figura.PDF"}, FormatoSalida::Pdf},
       }) {
    EXPECT_EQ(FormatoElegido(LeerArgumentos(caso.args)), caso.formato) << caso.args[1];
  }
  for (const std::vector<std::string_view>& malos : {
           std::vector<std::string_view>{"-o", "a.pdf", "--formato", "svg"},
           std::vector<std::string_view>{"-o", "a", "--formato", "jpeg"},
           std::vector<std::string_view>{"-o", "a", "--formato", "PDF"},
           std::vector<std::string_view>{"-o", "a", "--formato"},
       }) {
    EXPECT_THROW(LeerArgumentos(malos), ArgumentoNoValido) << malos.back();
  }
}

// A picture of a million pixels or more is encoded in strips, one per core,
// joined into one stream: it reads back pixel for pixel, with a palette or
// in RGB, whatever the strips' heights.
TEST_F(Salidas, UnaImagenGrandeSeCodificaPorTirasYSeReleeIgual) {
  struct Caso {
    int ancho;
    int alto;
    bool muchosColores;
  };
  for (const Caso& caso : {Caso{1500, 1000, false}, Caso{1200, 1000, true},
                           Caso{400000, 3, false}, Caso{1100, 1001, true}}) {
    std::vector<std::uint32_t> pixeles(static_cast<std::size_t>(caso.ancho) * caso.alto);
    for (int f = 0; f < caso.alto; ++f) {
      for (int c = 0; c < caso.ancho; ++c) {
        pixeles[static_cast<std::size_t>(f) * caso.ancho + c] =
            caso.muchosColores ? Rgb(c & 0xFF, f & 0xFF, (c ^ f) & 0xFF)
                               : Rgb(0, 128, 128 + ((c / 7 + f / 5) % 3) * 40);
      }
    }
    const fs::path ruta = dir_ / "grande.png";
    EscribirPng(ruta.string(), caso.ancho, caso.alto, pixeles.data());
    const Imagen im = LeerPng(ruta);
    ASSERT_EQ(im.ancho, caso.ancho);
    ASSERT_EQ(im.alto, caso.alto);
    for (int f = 0; f < caso.alto; ++f) {
      for (int c = 0; c < caso.ancho; ++c) {
        ASSERT_EQ(im.Pixel(c, f), pixeles[static_cast<std::size_t>(f) * caso.ancho + c])
            << caso.ancho << " x " << caso.alto << " at " << c << ", " << f;
      }
    }
    // A palette for the few colours: one byte per pixel.
    EXPECT_EQ(Contenido(ruta).find("PLTE") != std::string::npos, !caso.muchosColores);
  }
}

// ---- The legend and the overlays on the picture -------------------------------

Figura Dibujar(const DatosCuerpos& d, int escala) {
  ProgresoMudo progreso;
  return DibujarFigura(d, {escala, true}, progreso);
}

Superposiciones Todas() {
  Superposiciones s;
  s.frontera = s.hill = s.laplace = s.neutro = true;
  return s;
}

// A negative distance mirrors the picture: the minor body and its figures
// are drawn where the map puts them, the scale bar is there, and the legend
// lists what is drawn.
TEST(Superposiciones, UnaDistanciaNegativaLasDibujaDondeElMapaLasPone) {
  DatosCuerpos d = prueba::TierraLuna();
  d.DistanciaCuerpos = -d.DistanciaCuerpos;
  constexpr int kEscala = 2;
  const Figura figura = Dibujar(d, kEscala);
  const FigurasAnaliticas& fa = figura.figuras;
  const std::vector<std::uint32_t> pixeles = PixelesConSuperposiciones(figura, Todas(), kEscala);
  const int ancho = figura.superficie.AnchoPx();
  const int alto = figura.superficie.AltoPx();
  auto pixel = [&](int c, int f) { return pixeles[static_cast<std::size_t>(f) * ancho + c]; };

  // Metres per pixel by size: the span is negative.
  const double anchoTotal = (d.DistanciaCuerpos / 2 + d.RadioMayor + d.RadioMenor) * 3;
  const double mpp = std::fabs(anchoTotal / ancho);
  const double xMenor = ColumnaDe(d, d.DistanciaCuerpos, ancho);
  ASSERT_GT(xMenor, ancho / 2);  // the minor body is still on the right
  struct Curva {
    Color color;
    double centro;  // in pixels
    double radio;   // in pixels
  };
  for (const Curva& curva : {
           Curva{cs::kFrontera, ColumnaDe(d, *fa.frontera.centro, ancho), *fa.frontera.radio / mpp},
           Curva{cs::kHill, xMenor, *fa.radioHill / mpp},
           Curva{cs::kLaplace, xMenor, *fa.radioLaplace / mpp},
       }) {
    int sobreLaCurva = 0;
    for (int f = 0; f < alto; ++f) {
      for (int c = ancho / 2; c < ancho; ++c) {
        if (pixel(c, f) != curva.color) continue;
        EXPECT_LE(std::fabs(std::hypot(c + 0.5 - curva.centro, f + 0.5 - alto / 2.0) - curva.radio),
                  1.0 * kEscala)
            << c << ", " << f;
        ++sobreLaCurva;
      }
    }
    double trazado = 1;  // the share of a dashed circle its dashes ink
    for (const EstiloSuperposicion& e : PaletaSuperposiciones()) {
      if (e.color == curva.color && e.guiones.size() == 2) {
        trazado = e.guiones[0] / (e.guiones[0] + e.guiones[1]);
      }
    }
    EXPECT_GT(sobreLaCurva, 0.8 * 2 * 3.14159 * curva.radio * trazado);
  }
  // The neutral point's marker, its ring left of the boundary.
  const double xNeutro = ColumnaDe(d, *fa.puntoNeutro, ancho);
  EXPECT_EQ(pixel(static_cast<int>(xNeutro) - 4 * kEscala, alto / 2), cs::kNeutro);
  // The scale bar's white line in the bottom-left corner.
  int blancos = 0;
  for (int f = alto - 20 * kEscala; f < alto; ++f) {
    for (int c = 0; c < 60 * kEscala; ++c) blancos += pixel(c, f) == Rgb(235, 235, 235);
  }
  EXPECT_GT(blancos, 40 * kEscala);

  for (const LineaLeyenda& linea : Leyenda(LaminaDeLaFigura(figura, Todas(), kEscala))) {
    if (linea.texto.starts_with("g₁, g₂:")) continue;  // a definition, not a figure
    EXPECT_TRUE(linea.dibujada) << linea.texto;
  }
}

// The legend names both regions first and defines g₁ and g₂ last. A chosen
// figure that is not on the picture has no sample in the legend; its line
// says why: it does not exist, lies outside the image, is smaller than a
// pixel, or is hidden inside a body.
TEST(Superposiciones, LaLeyendaSoloMuestraLoQueEstaDibujado) {
  struct Caso {
    const char* nombre;
    DatosCuerpos datos;
    std::vector<LineaLeyenda> figuras;
  };
  // Every figure here is in the Earth-Moon frame's unit, km.
  auto Km = [](double metros) { return TextoEnUnidad(metros, UnidadParaEje(6e8)); };
  DatosCuerpos sinMenor = prueba::TierraLuna();
  sinMenor.MasaMenor = 0;
  DatosCuerpos iguales = prueba::TierraLuna();
  iguales.MasaMenor = iguales.MasaMayor;
  // Spheres far beyond the picture; the boundary is a tiny circle inside the
  // major body, round the neutral point.
  DatosCuerpos menorEnorme = prueba::TierraLuna();
  menorEnorme.MasaMayor = 1;
  menorEnorme.MasaMenor = 1e30;
  const FigurasAnaliticas fe = CalcularFiguras(menorEnorme);
  // A mass ratio of 1e-10: every figure lies within the Moon's radius, and
  // without a radius the spheres are far smaller than a pixel.
  DatosCuerpos diminuto = prueba::TierraLuna();
  diminuto.MasaMenor = diminuto.MasaMayor * 1e-10;
  const FigurasAnaliticas fd = CalcularFiguras(diminuto);
  DatosCuerpos diminutoSinRadio = diminuto;
  diminutoSinRadio.RadioMenor = 0;
  for (const Caso& caso : {
           Caso{"sin masa menor", sinMenor,
                {{"Frontera g₁ = g₂: no hay", false},
                 {"Esfera de Laplace: r = 0 km, dentro del cuerpo", false},
                 {"Esfera de Hill: r = 0 km, dentro del cuerpo", false},
                 {"Punto neutro: no hay", false}}},
           Caso{"masas iguales", iguales,
                {{"Frontera g₁ = g₂ (recta)", true},
                 {"Esfera de Laplace: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M", false},
                 {"Esfera de Hill: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M", false},
                 {"Punto neutro: x = 192 200 km", true}}},
           Caso{"menor enorme", menorEnorme,
                {{"Frontera g₁ = g₂, dentro del cuerpo", false},
                 {"Esfera de Laplace: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M", false},
                 {"Esfera de Hill: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M", false},
                 {"Punto neutro: x = " + Km(*fe.puntoNeutro) + ", dentro del cuerpo",
                  false}}},
           Caso{"razón 1e-10", diminuto,
                {{"Frontera g₁ = g₂, dentro del cuerpo", false},
                 {"Esfera de Laplace: r = " + Km(*fd.radioLaplace) +
                      ", dentro del cuerpo",
                  false},
                 {"Esfera de Hill: r = " + Km(*fd.radioHill) + ", dentro del cuerpo",
                  false},
                 {"Punto neutro: x = " + Km(*fd.puntoNeutro) + ", dentro del cuerpo",
                  false}}},
           Caso{"razón 1e-10 sin radio", diminutoSinRadio,
                {{"Frontera g₁ = g₂, menor que un píxel", false},
                 {"Esfera de Laplace: r = " + Km(*fd.radioLaplace) +
                      ", menor que un píxel",
                  false},
                 {"Esfera de Hill: r = " + Km(*fd.radioHill) + ", menor que un píxel",
                  false},
                 {"Punto neutro: x = " + Km(*fd.puntoNeutro), true}}},
       }) {
    const Figura figura = Dibujar(caso.datos, 1);
    const std::vector<LineaLeyenda> leyenda = Leyenda(LaminaDeLaFigura(figura, Todas(), 1));
    // A region with no pixel on the map has no line; one line counts them.
    std::vector<LineaLeyenda> esperadas;
    int sin = 0;
    const char* regiones[] = {"Domina el cuerpo mayor", "Domina el cuerpo menor"};
    for (int k = 0; k < 2; ++k) {
      if (figura.recuento.porRegion[k] > 0) {
        esperadas.push_back({regiones[k], true});
      } else {
        ++sin;
      }
    }
    if (sin == 1) esperadas.push_back({"Sin píxeles en la imagen: 1 región", false});
    if (sin == 2) esperadas.push_back({"Sin píxeles en la imagen: 2 regiones", false});
    esperadas.insert(esperadas.end(), caso.figuras.begin(), caso.figuras.end());
    esperadas.push_back({"g₁, g₂: gravedad del cuerpo mayor y del cuerpo menor", false});
    ASSERT_EQ(leyenda.size(), esperadas.size()) << caso.nombre;
    for (std::size_t i = 0; i < esperadas.size(); ++i) {
      EXPECT_EQ(leyenda[i].texto, esperadas[i].texto) << caso.nombre;
      EXPECT_EQ(leyenda[i].dibujada, esperadas[i].dibujada) << caso.nombre << " " << i;
    }
  }
}

// A boundary circle millions of pixels across is drawn as the arc it shows
// over the picture, through its crossing with the axis.
TEST(Superposiciones, UnaFronteraEnormeSeDibujaPorSuCruce) {
  DatosCuerpos d = prueba::TierraLuna();
  d.MasaMenor = d.MasaMayor * (1 - 1e-9);
  const Figura figura = Dibujar(d, 1);
  Superposiciones s;
  s.frontera = true;
  const std::vector<std::uint32_t> pixeles = PixelesConSuperposiciones(figura, s, 1);
  const int ancho = figura.superficie.AnchoPx();
  const double x = ColumnaDe(d, *figura.figuras.frontera.cruceInterior, ancho);
  for (int f : {80, figura.superficie.AltoPx() / 2 + 1, figura.superficie.AltoPx() - 80}) {
    int amarillos = 0;
    for (int c = static_cast<int>(x) - 1; c <= static_cast<int>(x) + 1; ++c) {
      amarillos += pixeles[static_cast<std::size_t>(f) * ancho + c] == cs::kFrontera;
    }
    EXPECT_GE(amarillos, 1) << f;
  }
}

// ---- The JSON summary --------------------------------------------------------

// A JSON value holds exactly this double, or null for none.
void MismoNumero(const nlohmann::json& valor, std::optional<double> esperado,
                 const std::string& clave) {
  if (!esperado || !std::isfinite(*esperado)) {
    EXPECT_TRUE(valor.is_null()) << clave << ": " << valor;
    return;
  }
  ASSERT_TRUE(valor.is_number()) << clave << ": " << valor;
  const double leido = valor.get<double>();
  EXPECT_EQ(std::memcmp(&leido, &*esperado, sizeof leido), 0)
      << clave << ": " << valor << " != " << *esperado;
}

// Every number reads back to the same double, whatever its size: the
// summary of scenarios from the everyday to the ends of the double range.
TEST(ResumenJson, CadaNumeroSeReleeAlMismoDouble) {
  constexpr double kMax = std::numeric_limits<double>::max();
  constexpr double kMin = std::numeric_limits<double>::denorm_min();
  struct Caso {
    const char* nombre;
    DatosCuerpos datos;
  };
  for (const Caso& caso : {
           Caso{"tierra-luna", prueba::TierraLuna()},
           Caso{"sol-jupiter", prueba::SolJupiter()},
           Caso{"distancia negativa", prueba::Par(5.98e24, 7.37e22, -384400000, 6378000, 1740000)},
           Caso{"masas iguales", prueba::Par(3, 3, 0.1 + 0.2, 1e-3, 1e-3)},
           Caso{"sin masa menor", prueba::Par(1, 0, 1, 1, 1)},
           Caso{"masas de signo contrario", prueba::Par(1, -1, 1, 1, 1)},
           Caso{"masas enormes", prueba::Par(1e308, 1e308 * 0.5, 3.844e8, 6.4e6, 1.7e6)},
           Caso{"masas subnormales", prueba::Par(2 * kMin, kMin, 3.844e8, 6.4e6, 1.7e6)},
           Caso{"distancia máxima", prueba::Par(2, 1, kMax, 1, 1)},
           Caso{"distancia mínima", prueba::Par(1e300, 1e-300, kMin, kMin, kMin)},
           Caso{"cero negativo", prueba::Par(-0.0, -0.0, -0.0, -0.0, -0.0)},
       }) {
    // The summary is written from the run's record; any record will do.
    Figura figura{SuperficieRaster(1, 1), caso.datos, {}, CalcularFiguras(caso.datos), {},
                  &CriterioAceleracion()};
    figura.datos.AnchoTotal = (caso.datos.DistanciaCuerpos / 2 + caso.datos.RadioMayor) * 3;
    figura.recuento.anillos = 9007199254740993;  // 2^53 + 1: an integer, not a double
    figura.recuento.muestras = std::numeric_limits<std::int64_t>::max();
    figura.recuento.dominaMayor = 0;
    figura.recuento.dominaMenor = -1;
    const std::string texto = ResumenJson(figura, {16, true});
    SCOPED_TRACE(caso.nombre);
    SCOPED_TRACE(texto);
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(texto);

    std::vector<std::string> claves;
    for (const auto& [clave, valor] : j.items()) claves.push_back(clave);
    EXPECT_EQ(claves, (std::vector<std::string>{
                          "modo", "escala", "DistanciaCuerpos", "RadioMayor", "RadioMenor",
                          "MasaMayor", "MasaMenor", "AnchoTotal", "pasoAnillos", "anillos",
                          "muestras", "muestrasDominaMayor", "muestrasDominaMenor", "frontera",
                          "puntoNeutro", "radioHill", "radioLaplace", "notaEsferas", "criterio",
                          "regiones", "cortesEje", "vista", "puntosLagrange", "radioRocheMenor", "radioRocheMayor",
                          "radioRocheMenorEggleton", "radioRocheMayorEggleton", "jacobiL"}));
    EXPECT_EQ(j["modo"], "denso");
    EXPECT_EQ(j["escala"].dump(), "16");
    const DatosCuerpos& d = figura.datos;
    MismoNumero(j["DistanciaCuerpos"], d.DistanciaCuerpos, "DistanciaCuerpos");
    MismoNumero(j["RadioMayor"], d.RadioMayor, "RadioMayor");
    MismoNumero(j["RadioMenor"], d.RadioMenor, "RadioMenor");
    MismoNumero(j["MasaMayor"], d.MasaMayor, "MasaMayor");
    MismoNumero(j["MasaMenor"], d.MasaMenor, "MasaMenor");
    MismoNumero(j["AnchoTotal"], d.AnchoTotal, "AnchoTotal");
    MismoNumero(j["pasoAnillos"], d.DistanciaCuerpos / 100, "pasoAnillos");
    EXPECT_EQ(j["anillos"].dump(), "9007199254740993");
    EXPECT_EQ(j["muestras"].dump(), "9223372036854775807");
    EXPECT_EQ(j["muestrasDominaMayor"].dump(), "0");
    EXPECT_EQ(j["muestrasDominaMenor"].dump(), "-1");

    const FigurasAnaliticas& fa = figura.figuras;
    const nlohmann::ordered_json& f = j["frontera"];
    switch (fa.frontera.tipo) {
      case Frontera::Tipo::Circulo:
        EXPECT_EQ(f["tipo"], "circulo");
        MismoNumero(f["centro"], fa.frontera.centro, "centro");
        MismoNumero(f["radio"], fa.frontera.radio, "radio");
        MismoNumero(f["cruceInterior"], fa.frontera.cruceInterior, "cruceInterior");
        MismoNumero(f["cruceExterior"], fa.frontera.cruceExterior, "cruceExterior");
        EXPECT_EQ(f["menorDomina"], fa.frontera.menorDentro ? "dentro" : "fuera");
        break;
      case Frontera::Tipo::Recta:
        EXPECT_EQ(f["tipo"], "recta");
        MismoNumero(f["x"], fa.frontera.recta, "x");
        MismoNumero(f["cruceInterior"], fa.frontera.cruceInterior, "cruceInterior");
        EXPECT_TRUE(f["cruceExterior"].is_null());
        EXPECT_EQ(f["menorDomina"], "lado del menor");
        break;
      case Frontera::Tipo::Ninguna:
        EXPECT_EQ(f["tipo"], "ninguna");
        EXPECT_EQ(f["domina"], fa.frontera.mayorEnTodo ? "mayor" : "menor");
        EXPECT_EQ(f.size(), 2u);
        break;
    }
    MismoNumero(j["puntoNeutro"], fa.puntoNeutro, "puntoNeutro");
    // Where the formulas do not hold the radii are null.
    const std::optional<double> nada;
    MismoNumero(j["radioHill"], fa.esferasSinValidez ? nada : fa.radioHill, "radioHill");
    MismoNumero(j["radioLaplace"], fa.esferasSinValidez ? nada : fa.radioLaplace, "radioLaplace");
    // The layout stays what scripts may have matched on: two spaces of
    // indent, "clave": valor, a newline at the end.
    EXPECT_EQ(texto.substr(0, 20), "{\n  \"modo\": \"denso\",");
    EXPECT_EQ(texto.substr(texto.size() - 2), "}\n");
  }
}

}  // namespace
}  // namespace velindor
