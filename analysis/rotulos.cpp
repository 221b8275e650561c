#include "analysis/rotulos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "analysis/criterio.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/roche.h"
#include "scenario/cuerpos.h"

namespace velindor {

namespace {

constexpr const char* kMenos = "\u2212";  // the minus sign
constexpr std::array<const char*, 10> kVolados = {"\u2070", "\u00b9", "\u00b2", "\u00b3",
                                                  "\u2074", "\u2075", "\u2076", "\u2077",
                                                  "\u2078", "\u2079"};

std::string Volado(int n) {
  std::string s = n < 0 ? "\u207b" : "";
  const std::string digitos = std::to_string(n < 0 ? -n : n);
  for (char c : digitos) s += kVolados[static_cast<std::size_t>(c - '0')];
  return s;
}

// The digits before the comma in groups of three when there are five or
// more of them.
std::string Agrupar(const std::string& entero) {
  if (entero.size() < 5) return entero;
  std::string s;
  for (std::size_t i = 0; i < entero.size(); ++i) {
    if (i > 0 && (entero.size() - i) % 3 == 0) s += ' ';
    s += entero[i];
  }
  return s;
}

// A non-negative number as printf's "%f" writes it, in this style.
std::string EstiloDeFijo(const std::string& fijo, bool negativo) {
  const std::size_t punto = fijo.find('.');
  std::string texto = Agrupar(fijo.substr(0, punto));
  if (punto != std::string::npos) texto += "," + fijo.substr(punto + 1);
  return (negativo ? kMenos : "") + texto;
}

}  // namespace

std::string TextoNumero(double valor, int cifras) {
  if (!std::isfinite(valor)) return "?";
  if (valor == 0) return "0";
  cifras = std::clamp(cifras, 1, 17);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", cifras - 1, std::fabs(valor));
  const std::string s = buf;
  const std::size_t e = s.find('e');
  std::string digitos;
  for (std::size_t i = 0; i < e; ++i) {
    if (s[i] != '.') digitos += s[i];
  }
  const int exponente = std::atoi(s.c_str() + e + 1);
  while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();
  const std::string signo = valor < 0 ? kMenos : "";

  if (exponente >= 9 || exponente < -3) {
    std::string mantisa = digitos.substr(0, 1);
    if (digitos.size() > 1) mantisa += "," + digitos.substr(1);
    return signo + mantisa + " \u00d7 10" + Volado(exponente);
  }
  if (exponente < 0) {
    return signo + "0," + std::string(static_cast<std::size_t>(-exponente - 1), '0') + digitos;
  }
  const auto enteras = static_cast<std::size_t>(exponente) + 1;
  std::string entero = digitos.substr(0, std::min(enteras, digitos.size()));
  if (entero.size() < enteras) entero += std::string(enteras - entero.size(), '0');
  std::string texto = signo + Agrupar(entero);
  if (digitos.size() > enteras) texto += "," + digitos.substr(enteras);
  return texto;
}

namespace {

// The unit TextoLongitud writes a length of `metros` in, chosen by the size
// that length shows with four figures.
struct UnidadLongitud {
  double metros;
  const char* nombre;
};

UnidadLongitud UnidadDeLongitud(double metros) {
  const double a = std::fabs(metros);
  constexpr double kRedondeo = 1 - 5e-5;  // what rounds up to the next unit
  if (a < 1e3 * kRedondeo) return {1, " m"};
  if (a < 1e9 * kRedondeo) return {1e3, " km"};
  if (a < kUnidadAstronomica * kRedondeo) return {1e9, " millones de km"};
  return {kUnidadAstronomica, " au"};
}

}  // namespace

std::string TextoLongitud(double metros) {
  if (!std::isfinite(metros)) return "?";
  if (metros == 0) return "0 km";
  const UnidadLongitud u = UnidadDeLongitud(metros);
  return TextoNumero(metros / u.metros) + u.nombre;
}

double LongitudRedondaEnSuUnidad(double metros) {
  if (!(metros > 0) || !std::isfinite(metros)) return 0;
  const UnidadLongitud u = UnidadDeLongitud(metros);
  const double redonda = LongitudRedonda(metros / u.metros) * u.metros;
  return std::isfinite(redonda) ? redonda : 0;
}

UnidadEje UnidadParaEje(double metros) {
  const double a = std::fabs(metros);
  if (!(a < 2e9)) {
    if (a < 3 * kUnidadAstronomica) return {1e9, "10\u2076 km", "millones de km"};
    return {kUnidadAstronomica, "au", "au"};
  }
  return {1e3, "km", "km"};
}

std::string TextoEnUnidad(double metros, const UnidadEje& unidad) {
  if (!std::isfinite(metros)) return "?";
  const std::string& nombre = unidad.enTexto.empty() ? unidad.nombre : unidad.enTexto;
  return TextoNumero(metros / unidad.metros) + " " + nombre;
}

double LongitudRedondaEnUnidad(double metros, const UnidadEje& unidad) {
  if (!(metros > 0) || !std::isfinite(metros)) return 0;
  const double redonda = LongitudRedonda(metros / unidad.metros) * unidad.metros;
  return std::isfinite(redonda) ? redonda : 0;
}

std::vector<double> MarcasRedondas(double desde, double hasta, int maximo) {
  std::vector<double> marcas;
  const double extension = hasta - desde;
  if (!(extension > 0) || !std::isfinite(extension) || maximo < 1) return marcas;
  const double minimo = extension / maximo;
  double potencia = std::pow(10.0, std::floor(std::log10(minimo)));
  if (!(potencia > 0) || !std::isfinite(potencia)) return marcas;
  double paso = 10 * potencia;
  for (const double f : {1.0, 2.0, 5.0, 10.0}) {
    if (f * potencia >= minimo) {
      paso = f * potencia;
      break;
    }
  }
  const double primero = std::ceil(desde / paso);
  const double ultimo = std::floor(hasta / paso);
  if (!(ultimo - primero < maximo + 1.0)) return marcas;  // also non-finite
  for (double i = primero; i <= ultimo; i += 1) marcas.push_back(i * paso);
  return marcas;
}

std::string TextoMarca(double valor, double paso) {
  if (!std::isfinite(valor) || !(paso > 0)) return "?";
  const int decimales = std::clamp(static_cast<int>(-std::floor(std::log10(paso) + 1e-9)), 0, 12);
  if (std::fabs(valor) < paso * 1e-6) valor = 0;  // no "−0"
  char buf[400];
  std::snprintf(buf, sizeof buf, "%.*f", decimales, std::fabs(valor));
  return EstiloDeFijo(buf, valor < 0);
}

// ---- Bodies ------------------------------------------------------------------

namespace {

// The article Spanish puts before a body's name in a sentence.
std::string_view Articulo(std::string_view nombreCorto) {
  if (nombreCorto == "sol") return "el ";
  if (nombreCorto == "tierra" || nombreCorto == "luna") return "la ";
  return "";
}

}  // namespace

std::optional<NombreCuerpo> CuerpoDeNombre(std::string_view nombreCorto) {
  const Cuerpo* c = BuscarCuerpo(nombreCorto);
  if (c == nullptr) return std::nullopt;
  const std::string etiqueta(c->etiqueta);
  return NombreCuerpo{etiqueta, std::string(Articulo(nombreCorto)) + etiqueta};
}

NombresFigura NombresDeLaFigura(const std::optional<NombreCuerpo>& mayor,
                                const std::optional<NombreCuerpo>& menor) {
  return {mayor.value_or(NombreCuerpo{"cuerpo mayor", "el cuerpo mayor"}),
          menor.value_or(NombreCuerpo{"cuerpo menor", "el cuerpo menor"})};
}

std::string TextoDomina(const NombreCuerpo& cuerpo) { return "Domina " + cuerpo.conArticulo; }

std::string TextoNoAEscala(const NombreCuerpo& cuerpo) { return cuerpo.nombre + " (no a escala)"; }

bool CuerpoDiminuto(double radioPx) { return !(2 * std::fabs(radioPx) >= kDiametroMinimoPx); }

namespace {

// "de la Tierra", "del Sol", "de Júpiter".
std::string De(const NombreCuerpo& c) {
  if (c.conArticulo.starts_with("el ")) return "del " + c.conArticulo.substr(3);
  return "de " + c.conArticulo;
}

}  // namespace

std::string TextoDefinicionG(const NombresFigura& nombres) {
  return "g\u2081, g\u2082: gravedad " + De(nombres.mayor) + " y " + De(nombres.menor);
}

namespace {

// Whether Phi at L2, beyond the minor body, lies below Phi at L3, beyond the
// major one: so it does about the lighter body. Without a model (masses
// that are not both positive) the lighter body is the one of smaller mass.
bool L2MasBajoQueL3(const DatosCuerpos& datos) {
  const std::optional<ModeloRoche> r = PrepararModeloRoche(datos.MasaMayor, datos.MasaMenor);
  if (!r) return !(datos.MasaMenor > datos.MasaMayor);
  const bool ligeroMasBajo = r->psiLigero <= r->psiPesado;
  return ligeroMasBajo == r->menorLigero;
}

}  // namespace

std::vector<std::string> TextosRegiones(const Criterio& criterio, const NombresFigura& nombres,
                                        const DatosCuerpos& datos) {
  if (&criterio == &CriterioAceleracion()) {
    return {TextoDomina(nombres.mayor), TextoDomina(nombres.menor)};
  }
  if (&criterio == &CriterioLaplace()) {
    const std::string de = De(nombres.menor);
    return {"Fuera de la esfera de influencia " + de, "Esfera de influencia " + de};
  }
  if (&criterio == &CriterioRoche()) {
    const std::string bajo = L2MasBajoQueL3(datos) ? "L2" : "L3";
    const std::string alto = bajo == "L2" ? "L3" : "L2";
    auto phi = [](const std::string& punto) { return "\u03a6(" + punto + ")"; };
    auto banda = [&](const std::string& desde, const std::string& hasta) {
      return phi(desde) + " < \u03a6 < " + phi(hasta);
    };
    return {"L\u00f3bulo de Roche " + De(nombres.mayor),
            "L\u00f3bulo de Roche " + De(nombres.menor),
            banda("L1", bajo),
            banda(bajo, alto),
            banda(alto, "L4"),
            "\u03a6 < " + phi("L1") + ", fuera de los l\u00f3bulos"};
  }
  if (criterio.nombre == CriterioJacobi().nombre) {
    return {"Regi\u00f3n " + De(nombres.mayor), "Regi\u00f3n " + De(nombres.menor),
            "Regi\u00f3n exterior", "Prohibida: 2\u03a9 < C"};
  }
  // A criterion without texts of its own: its regions' keys.
  return {criterio.regiones.begin(), criterio.regiones.end()};
}

// ---- Figures -------------------------------------------------------------------

Visibilidad VisibilidadEsfera(double radio, double radioCuerpo, double pixelesPorMetro) {
  const double r = std::fabs(radio);
  if (!std::isfinite(r)) return Visibilidad::NoExiste;
  if (r <= std::fabs(radioCuerpo)) return Visibilidad::DentroDelCuerpo;
  if (!(2 * r * std::fabs(pixelesPorMetro) >= 1)) return Visibilidad::MenorQueUnPixel;
  return Visibilidad::Dibujada;
}

bool PuntoDentroDeUnCuerpo(double x, double distancia, double radioMayor, double radioMenor) {
  return std::fabs(x) < std::fabs(radioMayor) || std::fabs(x - distancia) < std::fabs(radioMenor);
}

std::string_view SufijoVisibilidad(Visibilidad v) {
  switch (v) {
    case Visibilidad::Dibujada: return "";
    case Visibilidad::NoExiste: return ": no hay";
    case Visibilidad::FueraDeLaImagen: return ", fuera de la imagen";
    case Visibilidad::MenorQueUnPixel: return ", menor que un píxel";
    case Visibilidad::DentroDelCuerpo: return ", dentro del cuerpo";
  }
  return "";
}

// ---- Palette ---------------------------------------------------------------------

const ColoresTema& ColoresDe(Tema tema) {
  static const ColoresTema kOscuro{
      colores::kFondo,        colores::kDominaMayor,  colores::kDominaMenor, colores::kEjes,
      colores::kRellenoMayor, colores::kRellenoMenor, colores::kBordeMenor,  Rgb(235, 235, 235),
      Rgb(0, 0, 0),           Rgb(235, 235, 235),     Rgb(120, 120, 120),    Rgb(160, 160, 160),
      Rgb(0, 0, 0)};
  // For paper: blue and amber stay apart for every common colour-vision
  // deficiency, and both are light enough to print a filled region.
  static const ColoresTema kClaro{
      Rgb(255, 255, 255), Rgb(100, 155, 205), Rgb(235, 170, 60),  Rgb(90, 90, 90),
      Rgb(50, 130, 60),   Rgb(150, 150, 150), Rgb(70, 70, 70),    Rgb(20, 20, 20),
      Rgb(255, 255, 255), Rgb(20, 20, 20),    Rgb(100, 100, 100), Rgb(40, 40, 40),
      Rgb(30, 30, 30)};
  return tema == Tema::Claro ? kClaro : kOscuro;
}

void RecolorearTema(Color* pixeles, std::size_t cuantos, Tema tema) {
  if (tema == Tema::Oscuro) return;
  const ColoresTema& t = ColoresDe(tema);
  for (std::size_t i = 0; i < cuantos; ++i) {
    Color& p = pixeles[i];
    switch (p) {
      case colores::kFondo: p = t.pagina; break;
      case colores::kDominaMayor: p = t.dominaMayor; break;
      case colores::kDominaMenor: p = t.dominaMenor; break;
      case colores::kEjes: p = t.ejes; break;
      case colores::kRellenoMayor: p = t.rellenoMayor; break;
      case colores::kRellenoMenor: p = t.rellenoMenor; break;
      case colores::kBordeMenor: p = t.bordeMenor; break;
      default: break;
    }
  }
}

void EngrosarPuntos(Color* pixeles, int ancho, int alto, int lado, std::span<const Color> regiones,
                    Color papel) {
  if (ancho <= 0 || alto <= 0 || lado <= 0) return;
  const std::vector<Color> antes(pixeles, pixeles + static_cast<std::size_t>(ancho) * alto);
  auto esRegion = [&](Color c) {
    return c != papel && std::find(regiones.begin(), regiones.end(), c) != regiones.end();
  };
  for (int y = 0; y < alto; ++y) {
    for (int x = 0; x < ancho; ++x) {
      const Color c = antes[static_cast<std::size_t>(y) * ancho + x];
      if (!esRegion(c)) continue;
      for (int j = std::max(0, y - lado); j <= std::min(alto - 1, y + lado); ++j) {
        for (int i = std::max(0, x - lado); i <= std::min(ancho - 1, x + lado); ++i) {
          const std::size_t k = static_cast<std::size_t>(j) * ancho + i;
          if (antes[k] == papel && pixeles[k] == papel) pixeles[k] = c;
        }
      }
    }
  }
}

const std::vector<EstiloSuperposicion>& PaletaSuperposiciones() {
  // Yellow, red, purple and sky blue (from the palettes of Okabe & Ito and
  // of Tol), then violet, pale green and tan chosen to stay apart from them
  // and from each other; each line a pattern of its own: solid, long dashes,
  // short dashes, dash and dot, very long dashes; the zero-velocity curve in
  // light orange, dash and two dots.
  static const std::vector<EstiloSuperposicion> kPaleta{
      {TipoSuperposicion::Frontera, colores_superposicion::kFrontera, {}},
      {TipoSuperposicion::Neutro, colores_superposicion::kNeutro, {}},
      {TipoSuperposicion::Hill, colores_superposicion::kHill, {4, 2}},
      {TipoSuperposicion::Laplace, colores_superposicion::kLaplace, {1.5, 1.5}},
      {TipoSuperposicion::Lagrange, colores_superposicion::kLagrange, {}},
      {TipoSuperposicion::Roche, colores_superposicion::kRoche, {5, 1.5, 1.5, 1.5}},
      {TipoSuperposicion::Orbita, colores_superposicion::kOrbita, {8, 3}},
      {TipoSuperposicion::Jacobi, colores_superposicion::kJacobi, {4, 1.5, 1, 1.5, 1, 1.5}},
  };
  return kPaleta;
}

const EstiloSuperposicion& EstiloDe(TipoSuperposicion tipo) {
  for (const EstiloSuperposicion& e : PaletaSuperposiciones()) {
    if (e.tipo == tipo) return e;
  }
  throw std::logic_error("overlay without a style");
}

}  // namespace velindor
