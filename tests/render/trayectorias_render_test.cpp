// Paths in velindor-render: --trayectoria and --duracion refused with a
// message naming them, the summary's paths as the motion unit gives them,
// and a figure with paths in each format.
#include <gtest/gtest.h>
#include <png.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/estilo_trayectorias.h"
#include "movimiento/trayectoria.h"
#include "scenario/presets.h"
#include "tests/render/proceso_prueba.h"
#include "tests/render/render_en_carpeta.h"

namespace velindor {
namespace {

namespace fs = std::filesystem;

// Runs the tool in the test's folder and adds Herramienta, which starts an outside program there
// with juntarErrores set; the PDF and SVG checks use it to read and rasterise the tool's output.
class TrayectoriasProceso : public prueba::RenderEnCarpeta {
 protected:
  prueba::Resultado Herramienta(std::vector<std::string> args) {
    prueba::OpcionesLanzar o;
    o.juntarErrores = true;
    return prueba::Lanzar(std::move(args), dir_, o);
  }
};

// Earth and Moon: a path that stays near the Moon for a period, and one
// that falls onto it.
const std::string kAlrededor = "4.2e8,0,0,-300";
// Written as X,Y,VX,VY, the form --trayectoria takes; with --atajo the first ends by duration and
// the second hits the minor body, as the summary test checks.
const std::string kCaida = "3.5e8,1e7,0,200";

TEST_F(TrayectoriasProceso, UnaPeticionMalaSeRechazaNombrandolaSinEscribirNada) {
  struct Caso {
    std::vector<std::string> args;
    const char* mensaje;
  };
  // One --atajo followed by 17 pairs of --trayectoria and a path gives 35 arguments, one path over
  // the limit of 16.
  std::vector<std::string> diecisiete = {"--atajo"};
  for (int i = 0; i < 17; ++i) diecisiete.insert(diecisiete.end(), {"--trayectoria", kAlrededor});
  const std::vector<Caso> casos = {
      {{"--atajo", "--trayectoria", "1e6,0,0,0"},
       "--trayectoria '1e6,0,0,0': el inicio de la trayectoria está dentro del cuerpo mayor"},
      {{"--atajo", "--trayectoria", "3.844e8,1e6,0,0"}, "está dentro del cuerpo menor"},
      {{"--atajo", "--trayectoria", kAlrededor, "--duracion", "-1"},
       "--duracion: '-1' no es un número finito de segundos"},
      {{"--atajo", "--trayectoria", kAlrededor, "--duracion", "inf"}, "--duracion: 'inf'"},
      {{"--atajo", "--trayectoria", kAlrededor, "--duracion", "1e999"}, "--duracion: '1e999'"},
      {{"--atajo", "--trayectoria", kAlrededor, "--duracion", "1e13"}, "periodos del par"},
      {diecisiete, "--trayectoria: más de 16 trayectorias"},
      {{"--atajo", "--trayectoria", "1,2,3"}, "--trayectoria: '1,2,3' no es X,Y,VX,VY"},
      {{"--atajo", "--trayectoria", "1,2,3,4,5"}, "'1,2,3,4,5' no es X,Y,VX,VY"},
      {{"--atajo", "--trayectoria", "4e8,,0,0"}, "'4e8,,0,0' no es X,Y,VX,VY"},
      {{"--atajo", "--trayectoria", "4e8;0;0;0"}, "'4e8;0;0;0' no es X,Y,VX,VY"},
      {{"--atajo", "--trayectoria", "4e8,0,0,nan"}, "'4e8,0,0,nan' no es X,Y,VX,VY"},
      {{"--distancia", "tierra-luna", "--trayectoria", kAlrededor},
       "--trayectoria necesita las dos masas positivas"},
  };
  // Each case is copied so that the shared --resumen and -o can be appended; every refusal is
  // checked to exit with 2, print nothing, and leave no picture behind.
  for (Caso c : casos) {
    c.args.insert(c.args.end(), {"--resumen", "-o", (dir_ / "x.png").string()});
    const prueba::Resultado r = Ejecutar(c.args);
    // The message searched for is a fragment, so a case only pins the part of the wording it
    // names.
    EXPECT_EQ(r.estado, 2) << c.mensaje;
    EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
    EXPECT_TRUE(r.salida.empty()) << c.mensaje;
    EXPECT_FALSE(fs::exists(dir_ / "x.png")) << c.mensaje;
  }
}

// The summary's paths are the motion unit's, to the bit: its accepted steps,
// C, its drift and how it ends, over a given duration or one period.
TEST_F(TrayectoriasProceso, ElResumenDaLasTrayectoriasDelNucleo) {
  // The tool's run is rebuilt in process: the same --atajo bodies, the same starts and the same
  // 2e6 s. Its JSON must then equal IntegrarTrayectoria's result exactly, with EXPECT_EQ on
  // doubles and no tolerance.
  const prueba::Resultado r = Ejecutar({"--atajo", "--trayectoria", kAlrededor, "--trayectoria",
                                        kCaida, "--duracion", "2e6", "--resumen"});
  ASSERT_EQ(r.estado, 0) << r.errores;
  const nlohmann::json j = nlohmann::json::parse(r.salida);
  ASSERT_EQ(j["trayectorias"].size(), 2u);
  // AplicarAtajo fills a default DatosCuerpos the way --atajo does, so ProblemaRestringido sees
  // the bodies the tool used.
  DatosCuerpos d;
  AplicarAtajo(d);
  const ProblemaRestringido p(d);
  const std::vector<EstadoPlano> inicios = {{4.2e8, 0, 0, -300}, {3.5e8, 1e7, 0, 200}};
  for (std::size_t i = 0; i < inicios.size(); ++i) {
    const Trayectoria t = IntegrarTrayectoria(p, inicios[i], 2e6);
    const auto& jt = j["trayectorias"][i];
    EXPECT_EQ(jt["inicio"], (std::vector<double>{inicios[i].x, inicios[i].y, inicios[i].vx,
                                                 inicios[i].vy}));
    EXPECT_EQ(jt["jacobi"]["adimensional"].get<double>(), t.jacobi);
    EXPECT_EQ(jt["jacobi"]["si"].get<double>(), t.jacobiSi);
    EXPECT_EQ(jt["derivaJacobi"].get<double>(), t.derivaJacobi);
    EXPECT_EQ(jt["fin"]["motivo"], NombreFin(t.fin));
    EXPECT_EQ(jt["fin"]["t"].get<double>(), t.tFin);
    ASSERT_EQ(jt["puntos"].size(), t.muestras.size());
    for (std::size_t k = 0; k < t.muestras.size(); ++k) {
      const MuestraPlano& m = t.muestras[k];
      // Each point is the sample's time followed by its state, five numbers in the order t, x, y,
      // vx, vy.
      EXPECT_EQ(jt["puntos"][k], (std::vector<double>{m.t, m.e.x, m.e.y, m.e.vx, m.e.vy})) << k;
    }
    // The last point is the end itself, so a path's drawing reaches the time its end is reported
    // at.
    EXPECT_EQ(jt["puntos"].back()[0].get<double>(), t.tFin);
  }
  EXPECT_EQ(j["trayectorias"][0]["fin"]["motivo"], "duracion");
  EXPECT_EQ(j["trayectorias"][0]["fin"]["t"].get<double>(), 2e6);
  EXPECT_EQ(j["trayectorias"][1]["fin"]["motivo"], "choque-menor");
  // The first path ran the whole 2e6 s without a crash; its C must have drifted by less than
  // 1e-11.
  EXPECT_LT(j["trayectorias"][0]["derivaJacobi"].get<double>(), 1e-11);

  // Without --duracion, one period of the pair; without paths, no key.
  const prueba::Resultado periodo = Ejecutar({"--atajo", "--trayectoria", kAlrededor, "--resumen"});
  ASSERT_EQ(periodo.estado, 0) << periodo.errores;
  // With no --duracion, the end time is the pair's period exactly, as ProblemaRestringido::Periodo
  // gives it.
  EXPECT_EQ(nlohmann::json::parse(periodo.salida)["trayectorias"][0]["fin"]["t"].get<double>(),
            p.Periodo());
  const prueba::Resultado sin = Ejecutar({"--atajo", "--resumen"});
  EXPECT_FALSE(nlohmann::json::parse(sin.salida).contains("trayectorias"));
}

// Counts the pixels of exactly one colour in a PNG using libpng's simplified API. It converts any
// stored format to 8-bit RGB first and returns -1 if the file can't be opened or decoded.
int PixelesDeColor(const fs::path& ruta, Color color) {
  png_image imagen{};
  imagen.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&imagen, ruta.c_str())) return -1;
  imagen.format = PNG_FORMAT_RGB;
  // PNG_IMAGE_SIZE follows the RGB format set just above, three bytes a pixel, and a stride of 0
  // asks libpng for rows packed with no gap.
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(imagen));
  if (!png_image_finish_read(&imagen, nullptr, rgb.data(), 0, nullptr)) return -1;
  int n = 0;
  // The i + 2 bound keeps each read of three bytes inside the buffer.
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) n += Rgb(rgb[i], rgb[i + 1], rgb[i + 2]) == color;
  return n;
}

// Each format draws the paths over a jacobi map at the first path's C, the
// zero-velocity curve and the key's line for each path.
TEST_F(TrayectoriasProceso, CadaFormatoDibujaLasTrayectorias) {
  // The first path's style, from EstiloDeTrayectoria(0), is the colour searched for in every
  // format.
  const Color primera = EstiloDeTrayectoria(0).color;
  for (const char* formato : {"png", "pdf", "svg"}) {
    const fs::path archivo = dir_ / (std::string("t.") + formato);
    const prueba::Resultado r =
        Ejecutar({"--atajo", "--denso", "--escala", "2", "--criterio", "jacobi", "--superponer",
                  "jacobi", "--trayectoria", kAlrededor, "--trayectoria", kCaida, "-o",
                  archivo.string()});
    ASSERT_EQ(r.estado, 0) << formato << ": " << r.errores;
    fs::path png = archivo;
    // PDF and SVG can't be counted directly, so each is rasterised at 192 dpi into a PNG in dir_;
    // a PNG output is counted as written.
    if (std::string(formato) == "pdf") {
      const prueba::Resultado texto = Herramienta({"pdftotext", "-raw", archivo.string(), "-"});
      // The legend's numbers use a decimal comma, so the C value appears as 3,152.
      EXPECT_NE(texto.salida.find("1: C = 3,152"), std::string::npos) << texto.salida;
      EXPECT_NE(texto.salida.find("choca con la Luna tras"), std::string::npos) << texto.salida;
      EXPECT_NE(texto.salida.find("Velocidad nula (C = 3,152)"), std::string::npos) << texto.salida;
      png = dir_ / "pdf.png";
      // With -singlefile, pdftoppm writes the prefix plus .png, which is the pdf.png path set just
      // above.
      ASSERT_EQ(Herramienta({"pdftoppm", "-r", "192", "-png", "-singlefile", archivo.string(),
                             (dir_ / "pdf").string()})
                    .estado,
                0);
    } else if (std::string(formato) == "svg") {
      // xmllint with --noout exits with 0 only if the SVG parses as XML.
      EXPECT_EQ(Herramienta({"xmllint", "--noout", archivo.string()}).estado, 0);
      EXPECT_NE(prueba::Contenido(archivo).find("choca con la Luna tras"), std::string::npos);
      png = dir_ / "svg.png";
      ASSERT_EQ(Herramienta({"rsvg-convert", "--dpi-x", "192", "--dpi-y", "192", "-o", png.string(),
                             archivo.string()})
                    .estado,
                0);
    }
    // The first path's colour, in its line and its marks.
    EXPECT_GT(PixelesDeColor(png, primera), 400) << formato;
  }
}

}  // namespace
}  // namespace velindor
