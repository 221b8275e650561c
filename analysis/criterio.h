#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "analysis/jacobi.h"
#include "analysis/roche.h"
#include "plot/color.h"
#include "scenario/datos_cuerpos.h"

namespace velindor {

// A criterion answers "which body dominates here?" one way. Each point of the
// plane falls in one of the criterion's regions, numbered from 0; region 0 is
// the major body's (teal on the map) and region 1 the minor body's (white).
inline constexpr std::uint8_t kRegionMayor = 0;
inline constexpr std::uint8_t kRegionMenor = 1;

// A named quantity of the readout at a point.
struct Cantidad {
  std::string_view clave;
  double valor = 0;
};

// What a point reads by a criterion: its region and the criterion's own
// quantities there.
struct LecturaCriterio {
  std::uint8_t region = kRegionMayor;
  std::vector<Cantidad> cantidades;
};

// A polyline in metres in the run's frame: the major body at the origin, the
// minor one at (d, 0).
using Curva = std::vector<PuntoPlano>;

// A criterion applied to one scenario, its constants worked out once.
// Positions are metres from the major body's centre: x along the axis
// towards the minor body, y across it, and dx = d - x, given apart so that
// points near the minor body keep their precision.
class ReglaCriterio {
 public:
  virtual ~ReglaCriterio() = default;

  // The region of one point, as a stretch of one. Never throws: a point
  // where the rule has no value (a body's centre) goes to the body whose
  // centre is the nearer.
  std::uint8_t Punto(double x, double dx, double y) const {
    std::uint8_t region;
    Tramo(&x, &dx, 1, y, &region);
    return region;
  }

  // The same for n points of one row at height y, written to `regiones`;
  // the loop is written to be vectorised. Gives the same regions as Punto.
  virtual void Tramo(const double* xs, const double* dxs, int n, double y,
                     std::uint8_t* regiones) const = 0;

  // The region of a whole block of points, when it is certain that Tramo
  // gives every one of them that region; otherwise none. The block's points
  // are those Tramo would be given with xs between x0 and x1, dxs between
  // dx0 and dx1 and y between y0 and y1 (each pair in either order), taken
  // from the block's extreme pixels exactly as Tramo's arguments are formed.
  // A rule that cannot tell gives none, always a correct answer.
  virtual std::optional<std::uint8_t> Bloque(double x0, double x1, double dx0, double dx1,
                                             double y0, double y1) const {
    (void)x0, (void)x1, (void)dx0, (void)dx1, (void)y0, (void)y1;
    return std::nullopt;
  }

  // The readout at a point: the region and the criterion's quantities.
  virtual LecturaCriterio Leer(double x, double dx, double y) const = 0;

  // The boundary in the orbital plane, as curves; none where it is a
  // closed-form figure drawn on its own (the circle of equal accelerations).
  virtual std::vector<Curva> Frontera() const = 0;
};

// What a criterion may be asked for beyond the scenario: the jacobi
// criterion's constant C (by default C(L1)). The other criteria take none.
struct ParametrosCriterio {
  ConstanteJacobi jacobi;
};

struct Criterio {
  std::string_view nombre;    // as velindor-render's --criterio and the page write it
  std::string_view frontera;  // the boundary's name in a legend
  // Each region's key (ASCII) and colour, region 0 first.
  std::span<const std::string_view> regiones;
  std::span<const Color> colores;
  // The rule for a scenario. Throws FalloEjecucion when the scenario does
  // not admit the criterion.
  std::unique_ptr<ReglaCriterio> (*preparar)(const DatosCuerpos& datos);
  // A criterion with a parameter prepares its rule with `parametros`, which
  // a copy of it made by Con() carries; preparar is then its rule at the
  // default parameter.
  std::unique_ptr<ReglaCriterio> (*prepararCon)(const DatosCuerpos& datos,
                                                const ParametrosCriterio& parametros) = nullptr;
  ParametrosCriterio parametros{};

  std::unique_ptr<ReglaCriterio> Preparar(const DatosCuerpos& datos) const {
    return prepararCon ? prepararCon(datos, parametros) : preparar(datos);
  }

  // The same criterion at other parameters, for every function that takes
  // a Criterio. Compare criteria by name, not by address, where a copy may
  // come.
  Criterio Con(const ParametrosCriterio& p) const {
    Criterio c = *this;
    c.parametros = p;
    return c;
  }
};

// The criteria of dominance, the default one first. The jacobi criterion,
// which takes a parameter, is not among them: CriterioDeNombre knows it by
// name.
const Criterio& CriterioAceleracion();
const Criterio& CriterioLaplace();
const Criterio& CriterioRoche();
const Criterio& CriterioJacobi();
std::span<const Criterio* const> Criterios();

// The criterion of that name, or none.
const Criterio* CriterioDeNombre(std::string_view nombre);

// The names, separated by ", ", for messages.
std::string_view NombresCriterios();

// Stops a criterion that needs both masses positive and a finite distance
// other than 0 when the scenario has not: throws FalloEjecucion at `donde`.
void ExigirCriterioFisico(const DatosCuerpos& datos, const char* donde);

}  // namespace velindor
