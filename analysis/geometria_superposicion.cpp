#include "analysis/geometria_superposicion.h"

#include <cmath>
#include <cstdio>

namespace velindor {

MarcoPixeles MarcoDeLaEjecucion(const SuperficieRaster& superficie, const DatosCuerpos& datos,
                                double factorEscala) {
  // The run's frame spans x from 0 to W and y from -H/2 to +H/2; the major
  // body's centre is where the disks put it, W/6 + RadioMayor * k.
  const double ancho = superficie.AnchoInterior();
  const double pixelesPorUnidad = superficie.AnchoPx() / ancho;
  MarcoPixeles m;
  m.centroX = (ancho / 6 + datos.RadioMayor * factorEscala) * pixelesPorUnidad;
  m.centroY = superficie.AltoPx() / 2.0;
  m.pixelesPorMetro = factorEscala * pixelesPorUnidad;
  return m;
}

std::string TextoKilometros(double metros) {
  const double km = metros / 1000;
  char buf[64];
  if (!std::isfinite(km)) return "?";
  if (std::fabs(km) < 100) {
    std::snprintf(buf, sizeof buf, "%.3g km", km);
    return buf;
  }
  if (std::fabs(km) >= 1e15) {
    std::snprintf(buf, sizeof buf, "%.3g km", km);
    return buf;
  }
  std::snprintf(buf, sizeof buf, "%.0f", std::fabs(km));
  const std::string digitos = buf;
  std::string texto = km < 0 ? "-" : "";
  for (std::size_t i = 0; i < digitos.size(); ++i) {
    if (i > 0 && (digitos.size() - i) % 3 == 0) texto += ' ';
    texto += digitos[i];
  }
  return texto + " km";
}

double LongitudRedonda(double metros) {
  if (!(metros > 0) || !std::isfinite(metros)) return 0;
  double potencia = std::pow(10.0, std::floor(std::log10(metros)));
  // log10 may land one off for values right at a power of ten.
  if (potencia > metros) potencia /= 10;
  if (potencia * 10 <= metros) potencia *= 10;
  for (double factor : {5.0, 2.0, 1.0}) {
    if (factor * potencia <= metros) return factor * potencia;
  }
  return potencia;
}

}  // namespace velindor
