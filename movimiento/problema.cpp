/*
 * Builds a scenario's restricted three-body problem from its body data once the motion criterion
 * passes, keeping the Jacobi model and both radii scaled by |d|. AAdim and APlano move states
 * between metres about the major body and units about the barycentre, with lengths in d and speeds
 * in omega d. Inercial unrotates a turning-frame state. R1, R2, Jacobi and Derivada all work in
 * those units, with the major body's centre at X = -mu and the minor's at X = 1 - mu.
 */
#include "movimiento/problema.h"

#include <cmath>

#include "analysis/criterio.h"

namespace velindor {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

ProblemaRestringido::ProblemaRestringido(const DatosCuerpos& datos) {
  ExigirCriterioFisico(datos, "movimiento");
  const std::optional<ModeloJacobi> m = PrepararModeloJacobi(datos);
  if (!m) ExigirCriterioFisico({}, "movimiento");  // masses too far apart to form a ratio
  m_ = *m;
  const double ad = std::fabs(m_.d);
  radioMayor_ = std::fabs(datos.RadioMayor) / ad;
  radioMenor_ = std::fabs(datos.RadioMenor) / ad;
}

double ProblemaRestringido::Periodo() const { return 2 * kPi / m_.omega; }

EstadoAdim ProblemaRestringido::AAdim(const EstadoPlano& e) const {
  const double v = m_.omega * m_.d;
  // Subtracting mu puts the origin at the barycentre: the minor body at x = d becomes X = 1 - mu,
  // the centre R2 measures from.
  return {e.x / m_.d - m_.mu, e.y / m_.d, e.vx / v, e.vy / v};
}

EstadoPlano ProblemaRestringido::APlano(const EstadoAdim& s) const {
  const double v = m_.omega * m_.d;
  return {(s[0] + m_.mu) * m_.d, s[1] * m_.d, s[2] * v, s[3] * v};
}

EstadoPlano ProblemaRestringido::Inercial(double t, const EstadoPlano& e) const {
  // About the barycentre, at mu d from the major body; v + omega x r, then
  // the frame turned by omega t.
  const double x = e.x - m_.mu * m_.d;
  const double y = e.y;
  // Adding omega x r, that is (-omega y, omega x), turns a velocity relative to the turning frame
  // into one relative to the fixed frame.
  const double vx = e.vx - m_.omega * y;
  const double vy = e.vy + m_.omega * x;
  const double c = std::cos(m_.omega * t);
  const double s = std::sin(m_.omega * t);
  return {c * x - s * y, s * x + c * y, c * vx - s * vy, s * vx + c * vy};
}

double ProblemaRestringido::R1(const EstadoAdim& s) const {
  const double a = s[0] + m_.mu;
  return std::sqrt(a * a + s[1] * s[1]);
}

double ProblemaRestringido::R2(const EstadoAdim& s) const {
  const double b = s[0] - m_.unoMenosMu;
  return std::sqrt(b * b + s[1] * s[1]);
}

double ProblemaRestringido::Jacobi(const EstadoAdim& s) const {
  const double a = s[0] + m_.mu;
  return m_.DosOmega(a, s[0] - m_.unoMenosMu, s[1]) - (s[2] * s[2] + s[3] * s[3]);
}

void ProblemaRestringido::operator()(const EstadoAdim& s, EstadoAdim& ds, double) const {
  Derivada(s, {0, 0, 0, 0}, ds);
}

void ProblemaRestringido::Derivada(const EstadoAdim& base, const EstadoAdim& desvio,
                                   EstadoAdim& ds) const {
  const double x = base[0] + desvio[0];
  const double y = base[1] + desvio[1];
  const double a = (base[0] + m_.mu) + desvio[0];
  const double b = (base[0] - m_.unoMenosMu) + desvio[0];
  const double vx = base[2] + desvio[2];
  const double vy = base[3] + desvio[3];
  const double y2 = y * y;
  const double r1c = a * a + y2;
  const double r2c = b * b + y2;
  // k1 and k2 are each body's mass fraction over its distance cubed, the pull per unit of offset
  // from that centre.
  const double k1 = m_.unoMenosMu / (r1c * std::sqrt(r1c));
  const double k2 = m_.mu / (r2c * std::sqrt(r2c));
  ds[0] = vx;
  ds[1] = vy;
  // The Coriolis term 2Y', the centrifugal X, and each body's pull along its offset a or b.
  ds[2] = 2 * vy + x - k1 * a - k2 * b;
  ds[3] = -2 * vx + y - k1 * y - k2 * y;
}

}  // namespace velindor
