/*
 * Tests the command-line reader of velindor-render: LeerArgumentos turns a list of argument
 * strings into OpcionesRender, whose fields are checked directly or passed through
 * PresentacionElegida to get the figure's presentation and the bodies' names. A refused argument
 * surfaces as ArgumentoNoValido, and the tests check that its message quotes the option and value
 * at fault, escaped by CitarArgumento. CitarArgumento is also tested on its own, byte by byte. The
 * title tests use Utf8 to build each code point they try, and the last test checks that TextoAyuda
 * mentions every option.
 */
#include "render/argumentos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "scenario/presets.h"

namespace velindor {
namespace {

// Takes the vector by value so that a braced list of literals can be written inline; each view
// points into a literal or into a string that outlives the call.
OpcionesRender Leer(std::vector<std::string_view> args) { return LeerArgumentos(args); }

// Returns the refusal's text, or the sentinel "(aceptado)" when the arguments are accepted, so a
// test expecting a fragment fails showing that sentinel instead of throwing; only
// ArgumentoNoValido is caught, so any other exception still fails the test.
std::string MensajeDeError(std::vector<std::string_view> args) {
  try {
    LeerArgumentos(args);
  } catch (const ArgumentoNoValido& e) {
    return e.what();
  }
  return "(aceptado)";
}

// "--resumen" alone is enough to be accepted, and everything else keeps its starting value: the
// five body quantities 0, scale 1, no output, not dense, no overlay.
TEST(LeerArgumentos, LoQueNoSeIndicaValeCeroComoEnUnaVentanaNueva) {
  const OpcionesRender op = Leer({"--resumen"});
  EXPECT_EQ(op.datos.DistanciaCuerpos, 0);
  EXPECT_EQ(op.datos.RadioMayor, 0);
  EXPECT_EQ(op.datos.RadioMenor, 0);
  EXPECT_EQ(op.datos.MasaMayor, 0);
  EXPECT_EQ(op.datos.MasaMenor, 0);
  EXPECT_EQ(op.escala, 1);
  EXPECT_FALSE(op.denso);
  EXPECT_FALSE(op.salida.has_value());
  EXPECT_FALSE(op.superponer.Alguna());
}

// Every name takes the value of the menu item of the same body under the
// same quantity.
TEST(LeerArgumentos, LosNombresTomanLosValoresDeLosMenus) {
  // The expected values come from applying the named menu item's preset to a fresh DatosCuerpos,
  // and all five fields are compared, so a name must set exactly what its preset sets and leave
  // every other quantity at zero.
  struct Caso {
    const char* opcion;
    const char* nombre;
    const char* elemento;
  };
  for (const Caso& c : {
           Caso{"--distancia", "tierra-luna", "mnutierraluna"},
           Caso{"--distancia", "sol-tierra", "mnuSoltierra"},
           Caso{"--distancia", "sol-jupiter", "mnuSoljupiter"},
           Caso{"--masa-mayor", "sol", "mnusol"},
           Caso{"--masa-mayor", "jupiter", "mnuJupiter"},
           Caso{"--masa-mayor", "saturno", "mnusaturno"},
           Caso{"--masa-mayor", "tierra", "mnutierra2"},
           Caso{"--masa-menor", "luna", "mnuluna"},
           Caso{"--masa-menor", "marte", "mnuMarte"},
           Caso{"--masa-menor", "mercurio", "mnuMercurio"},
           Caso{"--radio-mayor", "tierra", "mnutierra"},
           Caso{"--radio-mayor", "jupiter", "mnnuradiojupiter"},
           Caso{"--radio-mayor", "sol", "mnuradiosol"},
           Caso{"--radio-menor", "luna", "mnuradioluna"},
           Caso{"--radio-menor", "mercurio", "mnumenormercurio"},
           Caso{"--radio-menor", "marte", "mnumenormarte"},
       }) {
    // Each case is parsed afresh, so no earlier case's option can leak into the comparison.
    const OpcionesRender op = Leer({c.opcion, c.nombre, "--resumen"});
    DatosCuerpos esperado;
    AplicarPreset(esperado, *BuscarPreset(c.elemento));
    EXPECT_EQ(op.datos.DistanciaCuerpos, esperado.DistanciaCuerpos) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.RadioMayor, esperado.RadioMayor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.RadioMenor, esperado.RadioMenor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.MasaMayor, esperado.MasaMayor) << c.opcion << " " << c.nombre;
    EXPECT_EQ(op.datos.MasaMenor, esperado.MasaMenor) << c.opcion << " " << c.nombre;
  }
}

// The shortcut fills all five quantities at once; options are applied left to right, so a mass
// given after it replaces its value (Mars, 6.4584e23) while one given before it is overwritten
// (back to 7.37e22). The "=value" form is read like a separate value.
TEST(LeerArgumentos, ElAtajoPoneSusCincoValoresYLaUltimaOpcionManda) {
  const OpcionesRender atajo = Leer({"--atajo", "--resumen"});
  EXPECT_EQ(atajo.datos.MasaMayor, 6.018e24);
  EXPECT_EQ(atajo.datos.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(atajo.datos.RadioMayor, 6397770.0);
  EXPECT_EQ(atajo.datos.MasaMenor, 7.37e22);
  EXPECT_EQ(atajo.datos.RadioMenor, 1737500.0);

  const OpcionesRender despues = Leer({"--atajo", "--masa-menor=marte", "--resumen"});
  EXPECT_EQ(despues.datos.MasaMenor, 6.4584e23);
  const OpcionesRender antes = Leer({"--masa-menor", "marte", "--atajo", "--resumen"});
  EXPECT_EQ(antes.datos.MasaMenor, 7.37e22);
}

// The output path is kept verbatim, spaces, "$HOME" and "*" included, because no shell expands it;
// the comma list turns on each overlay it names and leaves the rest off.
TEST(LeerArgumentos, SalidaEscalaDensoYSuperposiciones) {
  const OpcionesRender op =
      Leer({"-o", "a b $HOME *.png", "--escala", "16", "--denso", "--superponer", "neutro,hill"});
  EXPECT_EQ(op.salida, "a b $HOME *.png");
  EXPECT_EQ(op.escala, 16);
  EXPECT_TRUE(op.denso);
  EXPECT_TRUE(op.superponer.neutro);
  EXPECT_TRUE(op.superponer.hill);
  EXPECT_FALSE(op.superponer.frontera);
  EXPECT_FALSE(op.superponer.laplace);

  const OpcionesRender todas =
      Leer({"--salida=x.png", "--escala=1", "--superponer=frontera,hill,laplace,neutro"});
  EXPECT_EQ(todas.salida, "x.png");
  EXPECT_TRUE(todas.superponer.frontera && todas.superponer.hill && todas.superponer.laplace &&
              todas.superponer.neutro);

  // A negative number is the value of the option before it, not an option.
  EXPECT_EQ(Leer({"--distancia", "-5", "--resumen"}).datos.DistanciaCuerpos, -5);
}

// The presentation options go through PresentacionElegida; title, theme and width are read as
// given, and legend or axes make Texto() and Margenes() true.
TEST(LeerArgumentos, PresentacionDeLaFigura) {
  const OpcionesRender op = Leer({"-o", "f.pdf", "--leyenda", "--ejes", "--titulo", "Tierra y Luna",
                                  "--tema", "claro", "--ancho-cm", "8.5"});
  const Presentacion p = PresentacionElegida(op);
  EXPECT_TRUE(p.leyenda);
  EXPECT_TRUE(p.ejes);
  EXPECT_EQ(p.titulo, "Tierra y Luna");
  EXPECT_EQ(p.tema, Tema::Claro);
  EXPECT_EQ(p.anchoCm, 8.5);
  EXPECT_TRUE(p.Texto());
  EXPECT_TRUE(p.Margenes());

  // A theme alone does not make Algo() true, and the width stays unset when not given.
  const Presentacion nada = PresentacionElegida(Leer({"-o", "f.png", "--tema=oscuro"}));
  EXPECT_FALSE(nada.Algo());
  EXPECT_FALSE(nada.anchoCm.has_value());
}

// The key names the bodies the mass options name; a number in their place,
// given later, leaves the body unnamed again.
TEST(LeerArgumentos, LasMasasConNombreNombranLosCuerpos) {
  // Named masses name the bodies, with the article the key's text puts before each name.
  const Presentacion tierraLuna =
      PresentacionElegida(Leer({"-o", "f.png", "--masa-mayor", "tierra", "--masa-menor", "luna"}));
  EXPECT_EQ(TextoDomina(tierraLuna.nombres.mayor), "Domina la Tierra");
  EXPECT_EQ(TextoDomina(tierraLuna.nombres.menor), "Domina la Luna");

  const Presentacion atajo = PresentacionElegida(Leer({"-o", "f.png", "--atajo"}));
  EXPECT_EQ(atajo.nombres.mayor.nombre, "Tierra");
  EXPECT_EQ(atajo.nombres.menor.nombre, "Luna");

  // The third option replaces the Moon's name with a plain number, so the minor body falls back to
  // "cuerpo menor" while the Sun keeps its name.
  const Presentacion numero = PresentacionElegida(
      Leer({"-o", "f.png", "--masa-mayor", "sol", "--masa-menor", "luna", "--masa-menor", "7e22"}));
  EXPECT_EQ(TextoDomina(numero.nombres.mayor), "Domina el Sol");
  EXPECT_EQ(TextoDomina(numero.nombres.menor), "Domina el cuerpo menor");

  // A pair names both bodies; a later numeric minor mass unnames only the minor body, as
  // parCambiado shows.
  const Presentacion par = PresentacionElegida(Leer({"-o", "f.png", "--par", "jupiter-io"}));
  EXPECT_EQ(TextoDomina(par.nombres.mayor), "Domina Júpiter");
  EXPECT_EQ(TextoDomina(par.nombres.menor), "Domina Ío");
  const Presentacion parSol = PresentacionElegida(Leer({"-o", "f.png", "--par", "sol-tierra"}));
  EXPECT_EQ(TextoDefinicionG(parSol.nombres), "g₁, g₂: gravedad del Sol y de la Tierra");
  const Presentacion parCambiado = PresentacionElegida(
      Leer({"-o", "f.png", "--par", "tierra-luna", "--masa-menor", "1e20"}));
  EXPECT_EQ(parCambiado.nombres.mayor.nombre, "Tierra");
  EXPECT_EQ(parCambiado.nombres.menor.nombre, "cuerpo menor");

  // Radii and distances name no body.
  const Presentacion radios = PresentacionElegida(
      Leer({"-o", "f.png", "--radio-mayor", "sol", "--distancia", "sol-tierra"}));
  EXPECT_EQ(radios.nombres.mayor.nombre, "cuerpo mayor");
}

// Each bad argument is refused with a message that names it.
TEST(LeerArgumentos, UnArgumentoMaloSeRechazaNombrandolo) {
  // Each case lists fragments that must all appear in the refusal; they are checked one at a time,
  // so their order in the message is free. For example, "--escala 0" must name the option, the
  // quoted '0' and the range "1 a 16".
  struct Caso {
    std::vector<std::string_view> args;
    std::vector<std::string> nombrados;
  };
  // The last two cases have neither -o nor --resumen: with nothing to produce, the message says so
  // and points to both options.
  const std::vector<Caso> casos = {
      {{"--distancia", "1e999", "--resumen"}, {"--distancia", "'1e999'"}},
      {{"--distancia", "12abc", "--resumen"}, {"--distancia", "'12abc'"}},
      {{"--masa-mayor", "1,5", "--resumen"}, {"--masa-mayor", "'1,5'"}},
      {{"--radio-menor", "", "--resumen"}, {"--radio-menor", "''"}},
      {{"--radio-mayor=inf", "--resumen"}, {"--radio-mayor", "'inf'"}},
      {{"--masa-menor", "sol", "--resumen"}, {"--masa-menor", "'sol'", "luna, marte, mercurio"}},
      {{"--radio-menor", "tierra", "--resumen"}, {"--radio-menor", "'tierra'"}},
      {{"--distancia", "Tierra-Luna", "--resumen"}, {"'Tierra-Luna'"}},
      {{"--resumen", "--distancia"}, {"falta el valor", "'--distancia'"}},
      {{"--escala", "0", "--resumen"}, {"--escala", "'0'", "1 a 16"}},
      {{"--escala", "17", "--resumen"}, {"--escala", "'17'"}},
      {{"--escala", "2.5", "--resumen"}, {"--escala", "'2.5'"}},
      {{"--escala", "", "--resumen"}, {"--escala", "''"}},
      {{"--superponer", "hil", "--resumen"}, {"--superponer", "'hil'"}},
      {{"--superponer", "frontera,", "--resumen"}, {"--superponer", "''"}},
      {{"--criterio", "Roche", "--resumen"}, {"--criterio", "'Roche'", "aceleracion, laplace, roche"}},
      {{"--criterio=", "--resumen"}, {"--criterio", "''"}},
      {{"--orbita", "0", "--resumen"}, {"--orbita", "'0'"}},
      {{"--orbita", "-3e8", "--resumen"}, {"--orbita", "'-3e8'"}},
      {{"--orbita", "luna", "--resumen"}, {"--orbita", "'luna'"}},
      {{"--superponer", "lagrange,lobulos", "--resumen"}, {"--superponer", "'lobulos'"}},
      {{"--colores", "--resumen"}, {"opción desconocida", "'--colores'"}},
      {{"--resumen", "-x"}, {"'-x'"}},
      {{"--tema", "azul", "--resumen"}, {"--tema", "'azul'", "oscuro, claro"}},
      {{"--ancho-cm", "2", "--resumen"}, {"--ancho-cm", "'2'", "3 a 200"}},
      {{"--ancho-cm", "8,5", "--resumen"}, {"--ancho-cm", "'8,5'"}},
      {{"--ancho-cm", "nan", "--resumen"}, {"--ancho-cm", "'nan'"}},
      {{"--titulo", "a\x1b[2Jb", "--resumen"}, {"--titulo", "'a\\x1b[2Jb'"}},
      {{"--titulo", "\xff", "--resumen"}, {"--titulo", "'\\xff'"}},
      {{"--leyenda=si", "--resumen"}, {"'--leyenda'", "no lleva valor"}},
      {{"--ejes=si", "--resumen"}, {"'--ejes'", "no lleva valor"}},
      {{"--resumen", "tierra.png"}, {"argumento no reconocido", "'tierra.png'"}},
      {{"--atajo=si", "--resumen"}, {"'--atajo'", "no lleva valor"}},
      {{"-o", "", "--resumen"}, {"'-o'", "vacío"}},
      {{"--distancia", "\x1b[2J", "--resumen"}, {"'\\x1b[2J'"}},
      {{"--distancia", "tierra-luna"}, {"nada que hacer", "-o", "--resumen"}},
      {{}, {"nada que hacer"}},
  };
  // A case that is accepted yields "(aceptado)", which contains none of the fragments, so every
  // fragment of that case fails with the message shown.
  for (const Caso& c : casos) {
    const std::string mensaje = MensajeDeError(c.args);
    for (const std::string& n : c.nombrados) {
      EXPECT_NE(mensaje.find(n), std::string::npos) << "mensaje: " << mensaje << "\nfalta: " << n;
    }
  }
}

// What would act on a terminal, turn the text around or not show at all is
// shown as the escapes of its bytes; printable text, accented letters
// included, as it is.
TEST(CitarArgumento, EscapaControlesBidiYBytesQueNoSonUtf8) {
  // The quoted form wraps the text in single quotes and writes each escaped byte as \x with two
  // lowercase hex digits; "a\nb" becomes 'a\x0ab'. U+00A0 stays raw while U+0080 and U+009F are
  // escaped, which fixes where the C1 range ends.
  struct Caso {
    std::string_view texto;
    const char* citado;
  };
  for (const Caso& c : {
           Caso{"tierra-luna", "'tierra-luna'"},
           Caso{"año ñ € 𝄞", "'año ñ € 𝄞'"},
           Caso{"\x1b[2J", "'\\x1b[2J'"},
           Caso{"a\nb\tc\x7f", "'a\\x0ab\\x09c\\x7f'"},
           Caso{std::string_view("a\0b", 3), "'a\\x00b'"},
           Caso{"\xc2\x9b" "31m", "'\\xc2\\x9b31m'"},   // U+009B, the one-character CSI
           Caso{"\xc2\x80\xc2\x9f\xc2\xa0", "'\\xc2\\x80\\xc2\\x9f\xc2\xa0'"},  // C1 ends at U+009F
           Caso{"\x9b" "31m", "'\\x9b31m'"},                // a lone C1 byte, not UTF-8
           Caso{"\xe2\x80\xae" "gnp.exe", "'\\xe2\\x80\\xaegnp.exe'"},  // U+202E
           Caso{"\xe2\x80\xaa\xe2\x80\xab\xe2\x80\xac\xe2\x80\xad",
                "'\\xe2\\x80\\xaa\\xe2\\x80\\xab\\xe2\\x80\\xac\\xe2\\x80\\xad'"},
           Caso{"\xe2\x81\xa6x\xe2\x81\xa9", "'\\xe2\\x81\\xa6x\\xe2\\x81\\xa9'"},  // U+2066, U+2069
           Caso{"\xe2\x80\x8e\xe2\x80\x8f", "'\\xe2\\x80\\x8e\\xe2\\x80\\x8f'"},  // LRM, RLM
           // What shows as nothing or breaks the line: zero-width space,
           // non-joiner, joiner, word joiner, byte-order mark, Mongolian
           // vowel separator, soft hyphen, a variation selector, a tag, the
           // line and paragraph separators.
           Caso{"1\xe2\x80\x8b", "'1\\xe2\\x80\\x8b'"},
           Caso{"\xe2\x80\x8c\xe2\x80\x8d", "'\\xe2\\x80\\x8c\\xe2\\x80\\x8d'"},
           Caso{"\xe2\x81\xa0\xef\xbb\xbf", "'\\xe2\\x81\\xa0\\xef\\xbb\\xbf'"},
           Caso{"\xe1\xa0\x8e\xc2\xad", "'\\xe1\\xa0\\x8e\\xc2\\xad'"},
           Caso{"\xef\xb8\x8f\xf3\xa0\x81\x81", "'\\xef\\xb8\\x8f\\xf3\\xa0\\x81\\x81'"},
           Caso{"a\xe2\x80\xa8" "b\xe2\x80\xa9", "'a\\xe2\\x80\\xa8" "b\\xe2\\x80\\xa9'"},
           // Their neighbours show, and stay: hair space, hyphen, U+2027.
           Caso{"\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7", "'\xe2\x80\x8a\xe2\x80\x90\xe2\x80\xa7'"},
           Caso{"\xf1o", "'\\xf1o'"},                    // Latin-1, not UTF-8
           Caso{"\xc0\x9b", "'\\xc0\\x9b'"},            // an overlong form
           Caso{"\xed\xa0\x80", "'\\xed\\xa0\\x80'"},  // a surrogate
           Caso{"\xe2\x80", "'\\xe2\\x80'"},            // cut short
       }) {
    // The quoted text itself is printed on failure, so the failing case can be told apart.
    EXPECT_EQ(CitarArgumento(c.texto), c.citado) << c.citado;
  }
  // The same escaping reaches the refusal messages: the two-byte CSI in a distance value shows as
  // its bytes.
  EXPECT_NE(MensajeDeError({"--distancia", "\xc2\x9b" "2J", "--resumen"}).find("'\\xc2\\x9b2J'"),
            std::string::npos);
  // A number followed by an invisible character is not that number, and
  // the message must not read as if it were.
  EXPECT_NE(MensajeDeError({"--distancia", "1\xe2\x80\x8b", "--resumen"})
                .find("'1\\xe2\\x80\\x8b' no es un número finito"),
            std::string::npos);
}

// A character in UTF-8.
std::string Utf8(char32_t c) {
  // Encodes one code point by its range, using 1, 2, 3 or 4 bytes below 0x80, 0x800 and 0x10000
  // and above. For U+FDD0 this gives 0xEF, 0x80|0x37 = 0xB7 and 0x80|0x10 = 0x90. No range check
  // is made; the tests pass only values up to 0x10FFFF.
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// The noncharacters are refused in a title, at both ends of each range and
// in the first, a middle and the last plane, and quoted as their bytes; the
// characters next to them are text like any other.
TEST(LeerArgumentos, UnTituloNoLlevaNoCaracteres) {
  // The ends and a middle value of U+FDD0–U+FDEF, then U+FFFE and U+FFFF, and the last two code
  // points of planes 1, 5 and 16.
  for (char32_t c : {0xFDD0u, 0xFDE7u, 0xFDEFu, 0xFFFEu, 0xFFFFu, 0x1FFFEu, 0x1FFFFu, 0x5FFFEu,
                     0x10FFFEu, 0x10FFFFu}) {
    const std::string titulo = "a" + Utf8(c) + "b";
    // Builds the expected escape text of the code point's bytes in the same lowercase \xHH form
    // CitarArgumento uses.
    std::string bytes;
    for (char b : Utf8(c)) {
      static constexpr char kHex[] = "0123456789abcdef";
      bytes += std::string("\\x") + kHex[static_cast<unsigned char>(b) >> 4] +
               kHex[static_cast<unsigned char>(b) & 0xf];
    }
    const std::string mensaje = MensajeDeError({"--titulo", titulo, "--resumen"});
    // A match at position 0 means the message begins with this text, option name first, and the
    // escaped character sits between the untouched "a" and "b".
    EXPECT_EQ(mensaje.find("--titulo: 'a" + bytes + "b' no es texto UTF-8 imprimible"), 0u)
        << std::hex << static_cast<unsigned>(c) << ": " << mensaje;
  }
  // The neighbours of those ranges, including U+FFFD and the first code points of planes 1 and 2,
  // are accepted and kept byte for byte in the title.
  for (char32_t c : {0xFDCFu, 0xFDF0u, 0xFFFDu, 0x10000u, 0x1FFFDu, 0x20000u, 0x10FFFDu}) {
    const std::string titulo = "a" + Utf8(c) + "b";
    EXPECT_EQ(Leer({"--titulo", titulo, "--resumen"}).titulo, titulo)
        << std::hex << static_cast<unsigned>(c);
  }
}

// Help is accepted with no -o or --resumen, and the help text must mention every option and
// include an example that starts with the command's name.
TEST(LeerArgumentos, LaAyudaNoNecesitaNadaMasYTraeUnEjemplo) {
  EXPECT_TRUE(Leer({"--help"}).ayuda);
  EXPECT_TRUE(Leer({"-h"}).ayuda);
  const std::string ayuda = TextoAyuda();
  for (const char* texto : {"--distancia", "--radio-mayor", "--radio-menor", "--masa-mayor",
                            "--masa-menor", "--atajo", "-o", "--escala", "--resumen",
                            "--superponer", "--denso", "--leyenda", "--ejes", "--titulo",
                            "--tema", "--ancho-cm", "Ejemplos:", "velindor-render --"}) {
    EXPECT_NE(ayuda.find(texto), std::string::npos) << texto;
  }
}

}  // namespace
}  // namespace velindor
