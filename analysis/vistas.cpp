/*
 * Converts between a view (centre in metres, metres per pixel, size) and a pixel frame, reads a
 * view request as a name or three numbers, bounds picture sizes, and resolves a request into a
 * view. ResolverVista takes explicit numbers as given. For names it runs the window's own framing
 * on a copy of the data (Sistema), uses the minor body's region (Menor), centres the major body
 * (Mayor) or boxes the Lagrange points (Lagrange). Every view it returns has passed Finita.
 */
#include "analysis/vistas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/criterio.h"
#include "analysis/encuadre.h"
#include "analysis/figura.h"
#include "analysis/roche.h"
#include "plot/ejecucion.h"
#include "plot/indicador_progreso.h"
#include "scenario/fallo.h"
#include "scenario/numero_estricto.h"

namespace velindor {

namespace {

// How much wider than the five Lagrange points the view of them is, so
// that their markers and labels stay inside.
constexpr double kHolguraLagrange = 1.2;

// The major body spans a third of the picture's shorter side.
constexpr double kDiametrosMayor = 3;

// NaN fails every comparison, so a NaN mpp is rejected as well as zero or a negative one.
bool Finita(const VistaFigura& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.mpp) && v.mpp > 0;
}

}  // namespace

VistaFigura VistaDelMarco(const MarcoPixeles& marco, int anchoPx, int altoPx, int escala) {
  VistaFigura v;
  const double ppm = marco.pixelesPorMetro;
  // The picture's centre pixel minus the major body's pixel, in metres: centroX 100 at 613 px wide
  // and ppm 0.001 gives (306.5 - 100) / 0.001 = 206500 m. Rows grow downward, so y subtracts the
  // other way round.
  v.x = (anchoPx / 2.0 - marco.centroX) / ppm;
  v.y = (marco.centroY - altoPx / 2.0) / std::fabs(ppm);
  v.mpp = escala / std::fabs(ppm);
  // Integer division: at escala 2 a 613-pixel side becomes 306.
  v.ancho = anchoPx / escala;
  v.alto = altoPx / escala;
  return v;
}

MarcoPixeles MarcoDeVista(const VistaFigura& vista, int escala) {
  MarcoPixeles m;
  // Each view pixel covers escala frame pixels, so the frame's metres per pixel shrink by that
  // factor.
  const double mpp = vista.mpp / escala;
  m.pixelesPorMetro = 1 / mpp;
  m.centroX = vista.ancho * escala / 2.0 - vista.x / mpp;
  m.centroY = vista.alto * escala / 2.0 + vista.y / mpp;
  return m;
}

std::optional<NombreVista> VistaDeNombre(std::string_view nombre) {
  for (NombreVista v : {NombreVista::Sistema, NombreVista::Menor, NombreVista::Mayor,
                        NombreVista::Lagrange}) {
    // Matching goes through NombreDeVista, so each name is spelt in one place only.
    if (NombreDeVista(v) == nombre) return v;
  }
  return std::nullopt;
}

std::string_view NombreDeVista(NombreVista vista) {
  switch (vista) {
    case NombreVista::Sistema:
      return "sistema";
    case NombreVista::Menor:
      return "menor";
    case NombreVista::Mayor:
      return "mayor";
    case NombreVista::Lagrange:
      return "lagrange";
  }
  return "sistema";
}

std::optional<PedidoVista> LeerPedidoVista(std::string_view texto) {
  PedidoVista p;
  if (std::optional<NombreVista> n = VistaDeNombre(texto)) {
    p.nombre = n;
    return p;
  }
  double valores[3];
  std::string_view resto = texto;
  for (int i = 0; i < 3; ++i) {
    const std::size_t coma = resto.find(',');
    // Only the first two pieces may end at a comma, so "1,2" and "1,2,3,4" are both refused.
    if ((i < 2) != (coma != std::string_view::npos)) return std::nullopt;
    const std::optional<double> v = LeerNumeroEstricto(resto.substr(0, coma));
    if (!v || !std::isfinite(*v)) return std::nullopt;
    valores[i] = *v;
    if (i < 2) resto.remove_prefix(coma + 1);
  }
  if (!(valores[2] > 0)) return std::nullopt;
  p.x = valores[0];
  p.y = valores[1];
  p.mpp = valores[2];
  return p;
}

bool TamanoVistaAdmitido(int ancho, int alto, int escala) {
  if (ancho < 1 || alto < 1 || ancho > kLadoVistaMaximo || alto > kLadoVistaMaximo) return false;
  if (escala < kEscalaMinima || escala > kEscalaMaxima) return false;
  // Taken in 64 bits so that the product of four ints is not formed in int.
  const std::int64_t pixeles = std::int64_t{ancho} * alto * escala * escala;
  return pixeles <= kPixelesVistaMaximos;
}

std::optional<VistaFigura> VistaSistema(const DatosCuerpos& datos, int ancho, int alto) {
  if (ancho <= 0 || alto <= 0) return std::nullopt;
  // The run is set up on a copy, so whatever its framing steps change stays off the caller's data.
  DatosCuerpos d = datos;
  SuperficieRaster superficie = SuperficieParaEscala(1);
  ProgresoMudo mudo;
  Ejecucion ejecucion(d, superficie, mudo);
  double k = 0;
  try {
    ejecucion.CalcularAnchoTotal();
    ejecucion.EstablecerEscala();
    k = ejecucion.FactorEscala();
  } catch (const FalloEjecucion&) {
    return std::nullopt;
  }
  // Framed first at the window's own size, then the width is spread over ancho: at 1226 pixels mpp
  // halves, and the height follows at that scale.
  VistaFigura v =
      VistaDelMarco(MarcoDeLaEjecucion(superficie, d, k), kAnchoAreaPx, kAltoAreaPx, 1);
  if (ancho != kAnchoAreaPx) v.mpp = v.mpp * kAnchoAreaPx / ancho;
  v.ancho = ancho;
  v.alto = alto;
  if (!Finita(v)) return std::nullopt;
  return v;
}

std::optional<VistaFigura> ResolverVista(const PedidoVista& pedido, const DatosCuerpos& datos,
                                         const Criterio& criterio, int ancho, int alto) {
  if (ancho <= 0 || alto <= 0) return std::nullopt;
  VistaFigura v;
  v.ancho = ancho;
  v.alto = alto;
  if (!pedido.nombre) {
    v.x = pedido.x;
    v.y = pedido.y;
    v.mpp = pedido.mpp;
    if (!Finita(v)) return std::nullopt;
    return v;
  }
  switch (*pedido.nombre) {
    case NombreVista::Sistema:
      return VistaSistema(datos, ancho, alto);
    case NombreVista::Menor: {
      const std::optional<Encuadre> e = EncuadreMenor(datos, criterio, ancho, alto);
      if (!e) return std::nullopt;
      // The region is symmetric about the axis; its centre's height is 0
      // up to rounding, in either sense.
      v.x = e->xCentro;
      v.y = 0.0 - e->yCentro;
      v.mpp = e->metrosPorPixel;
      break;
    }
    case NombreVista::Mayor: {
      const double radio = std::fabs(datos.RadioMayor);
      // The centre stays at the origin. Radius 6378000 m at 613 x 357 gives 3 * 2 * 6378000 / 357
      // ≈ 107193 m per pixel.
      v.mpp = kDiametrosMayor * 2 * radio / std::min(ancho, alto);
      break;
    }
    case NombreVista::Lagrange: {
      const FigurasRoche roche = CalcularFigurasRoche(datos, false);
      if (!roche.lagrange) return std::nullopt;
      // The box starts empty, and non-finite points are skipped. Both bodies are always added, so
      // the box contains them even where no Lagrange point is known.
      double x0 = std::numeric_limits<double>::infinity();
      double x1 = -x0;
      double y0 = x0;
      double y1 = -x0;
      auto anadir = [&](double x, double y) {
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
      };
      anadir(0, 0);
      anadir(datos.DistanciaCuerpos, 0);
      for (const std::optional<PuntoPlano>& p : *roche.lagrange) {
        if (p) anadir(p->x, p->y);
      }
      // A box with no width has no scale to give.
      if (!(x1 > x0)) return std::nullopt;
      // Halving each bound before adding keeps the sum finite even for bounds near the double
      // range.
      v.x = x0 / 2 + x1 / 2;
      v.y = y0 / 2 + y1 / 2;
      // The larger of the two ratios makes the box fit both ways: 4e8 by 3.3e8 m on 613 x 357
      // gives 924370 from the height, times 1.2.
      v.mpp = kHolguraLagrange * std::max((x1 - x0) / ancho, (y1 - y0) / alto);
      break;
    }
  }
  if (!Finita(v)) return std::nullopt;
  return v;
}

}  // namespace velindor
