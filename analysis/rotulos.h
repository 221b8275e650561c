#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "plot/color.h"
#include "scenario/cuerpos.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// ---- Numbers for people ------------------------------------------------------
//
// One Spanish style everywhere a figure shows a number: at most four
// significant figures, a decimal comma, the digits of numbers of five or more
// digits in groups of three separated by a space ("384 400", but "3844"), a
// minus sign (U+2212), and "× 10ⁿ" with superscript digits where a number
// is too large or too small to be written out.

// `valor` with at most `cifras` significant figures (1 to 17).
std::string TextoNumero(double valor, int cifras = 4);

// A length with the unit that suits its size: metres below 1 km, km below a
// million km, "millones de km" below one astronomical unit, au from there:
// "850 m", "384 400 km", "48,19 millones de km", "5,203 au".
std::string TextoLongitud(double metros);

// The longest length of the form 1, 2 or 5 times a power of ten of the unit
// TextoLongitud uses for lengths of that size that is at most `metros`;
// 0 when there is none. Its text is therefore a round number.
double LongitudRedondaEnSuUnidad(double metros);

// ---- Axes --------------------------------------------------------------------

// The unit of an axis spanning `metros`: km, 10⁶ km or au.
struct UnidadEje {
  double metros;       // metres per unit
  std::string nombre;  // "km", "10⁶ km", "au"
  std::string enTexto = {};  // after a number: "km", "millones de km", "au"
};
UnidadEje UnidadParaEje(double metros);

// A length in a given unit, with at most four significant figures:
// "1,497 millones de km".
std::string TextoEnUnidad(double metros, const UnidadEje& unidad);

// The longest length of the form 1, 2 or 5 times a power of ten of `unidad`
// that is at most `metros`; 0 when there is none.
double LongitudRedondaEnUnidad(double metros, const UnidadEje& unidad);

// Round tick values (1, 2 or 5 times a power of ten) from `desde` to `hasta`,
// at most `maximo` of them and as many as that allows; none for an empty or
// non-finite range.
std::vector<double> MarcasRedondas(double desde, double hasta, int maximo);

// A tick's label in the axis unit: `valor` in units, written with only the
// figures the tick step needs (`paso` in the same units).
std::string TextoMarca(double valor, double paso);

// ---- Bodies and the key ------------------------------------------------------

// How a body is named on a figure.
struct NombreCuerpo {
  std::string nombre;         // on the map: "Tierra"
  std::string conArticulo;    // in sentences: "la Tierra"
};

// The body of the Solar System's table a short name stands for ("tierra",
// "sol", "jupiter", "luna", ...), if it is one: the presets' names and the
// pairs' bodies are all in the table.
std::optional<NombreCuerpo> CuerpoDeNombre(std::string_view nombreCorto);

// The names a figure uses for its two bodies: the given ones, or
// "cuerpo mayor" and "cuerpo menor".
struct NombresFigura {
  NombreCuerpo mayor;
  NombreCuerpo menor;
};
NombresFigura NombresDeLaFigura(const std::optional<NombreCuerpo>& mayor,
                                const std::optional<NombreCuerpo>& menor);

// The key's two lines: "Domina la Tierra", "Domina el cuerpo menor".
std::string TextoDomina(const NombreCuerpo& cuerpo);

struct Criterio;

// The key's text of each region of `criterio`, region 0 first, for a figure
// of the bodies `nombres` in the scenario `datos`: "Domina la Tierra";
// "Esfera de influencia de la Luna"; "Lóbulo de Roche de la Luna" and the
// zero-velocity bands with their bounds in the order the scenario's levels
// take ("Φ(L1) < Φ < Φ(L2)", ...). Any scenario, whatever its values.
std::vector<std::string> TextosRegiones(const Criterio& criterio, const NombresFigura& nombres,
                                        const DatosCuerpos& datos);

// The label of a body drawn smaller than it should be: "Sol (no a escala)".
std::string TextoNoAEscala(const NombreCuerpo& cuerpo);

// Below this diameter in pixels a body cannot be seen as a disk: it gets a
// marker and a label saying it is not to scale.
inline constexpr double kDiametroMinimoPx = 2.0;
bool CuerpoDiminuto(double radioPx);

// ---- Figures over the map ----------------------------------------------------

// Why a chosen figure is or is not drawn.
enum class Visibilidad {
  Dibujada,
  NoExiste,
  FueraDeLaImagen,
  MenorQueUnPixel,
  DentroDelCuerpo,
};

// A sphere about the minor body's centre of radius `radio` metres, on a map
// of `pixelesPorMetro`, whose minor body has radius `radioCuerpo` metres:
// smaller than a pixel across, or wholly hidden by the body.
Visibilidad VisibilidadEsfera(double radio, double radioCuerpo, double pixelesPorMetro);

// A point at `x` metres from the major body's centre along the axis, the
// minor one `distancia` away: inside one of the bodies or not.
bool PuntoDentroDeUnCuerpo(double x, double distancia, double radioMayor, double radioMenor);

// Why Hill's and Laplace's radii are not drawn where |m| >= |M|: the key
// appends it to their lines and the summary gives it beside their nulls.
inline constexpr std::string_view kNotaEsferas =
    "la fórmula supone m ≪ M y aquí m ≥ M";

// What the legend appends to a figure that is not drawn, "" for one that is:
// ", fuera de la imagen", ", menor que un píxel", ", dentro del cuerpo".
std::string_view SufijoVisibilidad(Visibilidad v);

// ---- Palette -----------------------------------------------------------------

// The map's colour themes: the window's (dark page, teal and white regions)
// and one for paper (white page, region colours that print and stay apart).
enum class Tema { Oscuro, Claro };

struct ColoresTema {
  Color pagina;         // around and behind the map
  Color dominaMayor;    // where the major body dominates
  Color dominaMenor;    // where the minor body dominates
  Color ejes;
  Color rellenoMayor;
  Color rellenoMenor;
  Color bordeMenor;
  Color texto;          // on the page
  Color fondoLeyenda;   // the legend's box, opaque
  Color textoLeyenda;
  Color bordeLeyenda;
  Color marco;          // the thin frame round the map and the axes
  Color funda;          // the casing drawn under each overlay line
};
const ColoresTema& ColoresDe(Tema tema);

// Repaints a run's picture, drawn in the window's colours on its black
// background, in `tema`'s colours: each of the run's colours becomes the
// theme's. Nothing changes for the dark theme.
void RecolorearTema(Color* pixeles, std::size_t cuantos, Tema tema);

// The ring map on paper: each sample's dot of `lado` pixels grown by as
// much on every side onto the paper round it (a square three times as
// wide), so that a region of sparse dots, averaged by the eye or by a
// printer, still reads apart from the white page. Only pixels of the paper
// colour take a dot's colour, and only from pixels in `regiones`; the
// first dot in reading order wins where two grow onto one pixel.
void EngrosarPuntos(Color* pixeles, int ancho, int alto, int lado, std::span<const Color> regiones,
                    Color papel);

// The overlays, each with its colour and dash pattern (lengths in line
// widths, dash then gap; none for a solid line). Chosen so that the colours
// stay apart for the three common colour-vision deficiencies and no two
// overlays differ by hue alone.
enum class TipoSuperposicion { Frontera, Neutro, Hill, Laplace, Lagrange, Roche, Orbita, Jacobi };
struct EstiloSuperposicion {
  TipoSuperposicion tipo;
  Color color;
  std::vector<double> guiones;
};
const std::vector<EstiloSuperposicion>& PaletaSuperposiciones();
const EstiloSuperposicion& EstiloDe(TipoSuperposicion tipo);

// ---- The legend's texts --------------------------------------------------------

// "Frontera g₁ = g₂" and the line that says what g₁ and g₂ are.
inline constexpr std::string_view kTextoFrontera = "Frontera g₁ = g₂";
std::string TextoDefinicionG(const NombresFigura& nombres);

}  // namespace velindor
