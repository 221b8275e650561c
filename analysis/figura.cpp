#include "analysis/figura.h"

#include <optional>
#include <stdexcept>

#include <algorithm>
#include <cmath>

#include "plot/ejecucion.h"
#include "analysis/mapa_denso.h"
#include "analysis/superficie_contadora.h"

namespace velindor {

SuperficieRaster SuperficieParaEscala(int escala, Color fondo) {
  SuperficieRaster s(kAnchoAreaPx * escala, kAltoAreaPx * escala, kTwipsPorPixel / escala, fondo);
  s.FijarLadoPunto(escala);
  return s;
}

namespace {

// A criterion's rule as the ring map's colour for each sample.
class MuestrasPorCriterio final : public ReglaMuestras {
 public:
  MuestrasPorCriterio(const Criterio& criterio, const ReglaCriterio& regla)
      : colores_(criterio.colores), regla_(regla) {}
  Color ColorMuestra(double x, double dx, double y) const override {
    return colores_[regla_.Punto(x, dx, y)];
  }

 private:
  std::span<const Color> colores_;
  const ReglaCriterio& regla_;
};

// What a ring run counted: its rings, and its samples by region.
Recuento RecuentoDeAnillos(const ProgresoContador& contador, const SuperficieContadora& contadora) {
  Recuento r;
  r.anillos = contador.Anillos();
  r.dominaMayor = contadora.DominaMayor();
  r.dominaMenor = contadora.DominaMenor();
  r.muestras = r.dominaMayor + r.dominaMenor + contadora.Otras();
  r.porRegion = {r.dominaMayor, r.dominaMenor};
  r.porRegion.insert(r.porRegion.end(), contadora.PorOtra().begin(), contadora.PorOtra().end());
  return r;
}

// The run with the ring map, exactly as the window's "Ejecutar" by default.
Recuento EjecutarConAnillos(DatosCuerpos& datos, SuperficieRaster& superficie,
                            IndicadorProgreso& progreso, const Criterio& criterio) {
  std::unique_ptr<ReglaCriterio> regla;
  std::optional<MuestrasPorCriterio> muestras;
  if (&criterio != &CriterioAceleracion()) {
    regla = criterio.Preparar(datos);
    muestras.emplace(criterio, *regla);
  }
  SuperficieContadora contadora(superficie, criterio.colores.subspan(2));
  ProgresoContador contador(progreso);
  Ejecucion ejecucion(datos, contadora, contador);
  if (muestras) ejecucion.FijarReglaMuestras(&*muestras);
  ejecucion.Ejecutar();
  return RecuentoDeAnillos(contador, contadora);
}

// The same sequence with the dense map in place of the rings.
Recuento EjecutarDenso(DatosCuerpos& datos, SuperficieRaster& superficie,
                       IndicadorProgreso& progreso, const Criterio& criterio) {
  // A criterion the scenario does not admit stops the run before it draws.
  if (&criterio != &CriterioAceleracion()) criterio.Preparar(datos);
  Ejecucion ejecucion(datos, superficie, progreso);
  ejecucion.CalcularAnchoTotal();
  ejecucion.EstablecerEscala();
  ejecucion.DibujarEjes();
  const RecuentoDenso denso =
      DibujarMapaDenso(datos, ejecucion.FactorEscala(), superficie, progreso, criterio);
  superficie.Refrescar();
  ejecucion.DibujarCuerpos();
  Recuento r;
  r.muestras = denso.pixeles;
  r.dominaMayor = denso.dominaMayor;
  r.dominaMenor = denso.dominaMenor;
  r.porRegion = denso.porRegion;
  return r;
}

// The ring map's samples, placed by the run in its own frame, put where
// they fall in a view: each one a square of `lado` pixels, as the window's
// surface paints them at that escala. The disks and the axes the run would
// draw are drawn by the view itself, to the pixel. Only the samples that
// fall in the view are counted, in `visibles`.
class SuperficieVista final : public SuperficieDibujo {
 public:
  SuperficieVista(SuperficieRaster& destino, const VistaFigura& vista, int escala,
                  SuperficieContadora& visibles)
      : destino_(destino),
        visibles_(visibles),
        marco_(SuperficieParaEscala(1)),
        vista_(vista),
        mpp_(vista.mpp / escala),
        lado_(escala) {}

  // The run's scale factor (plot units per metre) and the major body's
  // centre in metres from the frame's left edge.
  void FijarMarco(double factor, double margen) {
    factor_ = factor;
    margen_ = margen;
  }

  float AnchoInterior() const override { return marco_.AnchoInterior(); }
  float AltoInterior() const override { return marco_.AltoInterior(); }
  void FijarEscala(float x1, float y1, float x2, float y2) override {
    marco_.FijarEscala(x1, y1, x2, y2);
  }
  void Punto(float x, float y, Color color) override {
    // The run's y grows downwards from the axis.
    const double xm = static_cast<double>(x) / factor_ - margen_;
    const double ym = static_cast<double>(y) / factor_;
    const double col = destino_.AnchoPx() / 2.0 + (xm - vista_.x) / mpp_;
    const double fila = destino_.AltoPx() / 2.0 + (ym + vista_.y) / mpp_;
    if (!(col >= 0 && col < destino_.AnchoPx() && fila >= 0 && fila < destino_.AltoPx())) return;
    visibles_.Contar(color);
    const int atras = (lado_ - 1) / 2;
    const int lado = std::min({lado_, destino_.AnchoPx(), destino_.AltoPx()});
    const int c0 = std::clamp(static_cast<int>(col) - atras, 0, destino_.AnchoPx() - lado);
    const int f0 = std::clamp(static_cast<int>(fila) - atras, 0, destino_.AltoPx() - lado);
    for (int f = f0; f < f0 + lado; ++f) {
      for (int c = c0; c < c0 + lado; ++c) destino_.PintarPixel(c, f, color);
    }
  }
  void FijarColorRelleno(Color) override {}
  void Circulo(float, float, float, Color) override {}
  void Refrescar() override {}

 private:
  SuperficieRaster& destino_;
  SuperficieContadora& visibles_;
  SuperficieRaster marco_;  // the run's frame, in its units
  VistaFigura vista_;
  double mpp_;
  int lado_;
  double factor_ = 0;
  double margen_ = 0;
};

// Pixel (c, f)'s centre in a view of `ancho` x `alto` pixels at `mpp`,
// relative to the point (x0, y0) of the plane: the view's centre is taken
// off first, so that a point far from the origin keeps its precision.
struct RejillaVista {
  double dxCentro;  // the view's centre minus x0
  double dyCentro;  // the view's centre minus y0
  double mpp;
  int ancho;
  int alto;
  double X(int c) const { return dxCentro + (c + 0.5 - ancho / 2.0) * mpp; }
  double Y(int f) const { return dyCentro - (f + 0.5 - alto / 2.0) * mpp; }
};

// A body's disk to the pixel: the pixels whose centre lies inside it in
// its fill, those within a window's pixel of its edge in `borde`; a disk
// that no pixel's centre falls in shows as the pixel under its centre.
void PintarDisco(SuperficieRaster& s, const VistaFigura& v, int escala, double cx, double radio,
                 Color borde, Color relleno) {
  const RejillaVista r{v.x - cx, v.y, v.mpp / escala, s.AnchoPx(), s.AltoPx()};
  radio = std::fabs(radio);
  if (!std::isfinite(radio) || !std::isfinite(r.dxCentro)) return;
  const double filo = v.mpp;  // one pixel at escala 1
  // The disk's box in pixels, within the image.
  const double c0 = std::floor((-radio - r.dxCentro) / r.mpp + r.ancho / 2.0);
  const double c1 = std::ceil((radio - r.dxCentro) / r.mpp + r.ancho / 2.0);
  const double f0 = std::floor((r.dyCentro - radio) / r.mpp + r.alto / 2.0);
  const double f1 = std::ceil((r.dyCentro + radio) / r.mpp + r.alto / 2.0);
  const int cDesde = static_cast<int>(std::clamp(c0, 0.0, static_cast<double>(r.ancho)));
  const int cHasta = static_cast<int>(std::clamp(c1, 0.0, static_cast<double>(r.ancho)));
  const int fDesde = static_cast<int>(std::clamp(f0, 0.0, static_cast<double>(r.alto)));
  const int fHasta = static_cast<int>(std::clamp(f1, 0.0, static_cast<double>(r.alto)));
  bool alguno = false;
  for (int f = fDesde; f < fHasta; ++f) {
    const double y = r.Y(f);
    for (int c = cDesde; c < cHasta; ++c) {
      const double d = std::hypot(r.X(c), y);
      if (!(d < radio)) continue;
      s.PintarPixel(c, f, d >= radio - filo ? borde : relleno);
      alguno = true;
    }
  }
  if (alguno) return;
  const double c = std::floor(-r.dxCentro / r.mpp + r.ancho / 2.0);
  const double f = std::floor(r.dyCentro / r.mpp + r.alto / 2.0);
  if (c >= 0 && c < r.ancho && f >= 0 && f < r.alto) {
    s.PintarPixel(static_cast<int>(c), static_cast<int>(f), borde);
  }
}

// The window's axes where they fall in the view: the x axis across the
// frame's width, the y axis at its left edge over its height, a window's
// pixel wide.
void PintarEjes(SuperficieRaster& s, const VistaFigura& v, int escala, double izquierda,
                double derecha, double mitadAlto) {
  const RejillaVista r{v.x, v.y, v.mpp / escala, s.AnchoPx(), s.AltoPx()};
  const double filaEje = std::floor(r.dyCentro / r.mpp + r.alto / 2.0);
  const double colEje = std::floor((izquierda - r.dxCentro) / r.mpp + r.ancho / 2.0);
  for (int f = 0; f < r.alto; ++f) {
    const bool enFila = f >= filaEje && f < filaEje + escala;
    const bool dentroAlto = std::fabs(r.Y(f)) <= mitadAlto;
    for (int c = 0; c < r.ancho; ++c) {
      const bool enCol = c >= colEje && c < colEje + escala;
      const double x = r.X(c);
      if ((enFila && x >= izquierda && x <= derecha) || (enCol && dentroAlto)) {
        s.PintarPixel(c, f, colores::kEjes);
      }
    }
  }
}

// A run drawn on a view: the same scenario and rule, the picture the view's.
Recuento EjecutarEnVista(DatosCuerpos& datos, SuperficieRaster& superficie,
                         IndicadorProgreso& progreso, const Criterio& criterio,
                         const VistaFigura& vista, int escala, bool denso) {
  Recuento r;
  if (denso) {
    if (&criterio != &CriterioAceleracion()) criterio.Preparar(datos);
    Ejecucion ejecucion(datos, superficie, progreso);
    ejecucion.CalcularAnchoTotal();
    const int ancho = superficie.AnchoPx();
    const int alto = superficie.AltoPx();
    progreso.FijarMaximoBarra(static_cast<float>(alto));
    const MapaRegiones m =
        RegionesDeVista(datos, vista.x, vista.y, vista.mpp / escala, ancho, alto, criterio);
    for (int f = 0; f < alto; ++f) {
      const std::uint8_t* fila = m.regiones.data() + static_cast<std::size_t>(f) * ancho;
      for (int c = 0; c < ancho; ++c) superficie.PintarPixel(c, f, criterio.colores[fila[c]]);
    }
    progreso.FijarValorBarra(static_cast<float>(alto));
    r.muestras = m.recuento.pixeles;
    r.dominaMayor = m.recuento.dominaMayor;
    r.dominaMenor = m.recuento.dominaMenor;
    r.porRegion = m.recuento.porRegion;
  } else {
    std::unique_ptr<ReglaCriterio> regla;
    std::optional<MuestrasPorCriterio> muestras;
    if (&criterio != &CriterioAceleracion()) {
      regla = criterio.Preparar(datos);
      muestras.emplace(criterio, *regla);
    }
    // The counter only counts: the view passes it the samples it shows.
    SuperficieContadora visibles(superficie, criterio.colores.subspan(2));
    SuperficieVista enVista(superficie, vista, escala, visibles);
    ProgresoContador contador(progreso);
    Ejecucion ejecucion(datos, enVista, contador);
    if (muestras) ejecucion.FijarReglaMuestras(&*muestras);
    ejecucion.CalcularAnchoTotal();
    ejecucion.EstablecerEscala();
    const double factor = static_cast<double>(enVista.AnchoInterior()) / datos.AnchoTotal;
    const double margen = datos.AnchoTotal / 6 + datos.RadioMayor;
    enVista.FijarMarco(factor, margen);
    if (std::isfinite(factor) && factor > 0) {
      PintarEjes(superficie, vista, escala, -margen, enVista.AnchoInterior() / factor - margen,
                 enVista.AltoInterior() / 2.0 / factor);
    }
    ejecucion.DibujarCampo();
    r = RecuentoDeAnillos(contador, visibles);
  }
  PintarDisco(superficie, vista, escala, 0, datos.RadioMayor, colores::kDominaMayor,
              colores::kRellenoMayor);
  PintarDisco(superficie, vista, escala, datos.DistanciaCuerpos, datos.RadioMenor,
              colores::kBordeMenor, colores::kRellenoMenor);
  superficie.Refrescar();
  return r;
}

}  // namespace

MarcoPixeles MarcoDeLaFigura(const Figura& figura, int escala) {
  if (figura.vista) return MarcoDeVista(*figura.vista, escala);
  // The run has succeeded, so its scale factor is a finite quotient.
  const double k =
      static_cast<double>(figura.superficie.AnchoInterior()) / figura.datos.AnchoTotal;
  return MarcoDeLaEjecucion(figura.superficie, figura.datos, k);
}

VistaFigura VistaDeLaFigura(const Figura& figura, int escala) {
  if (figura.vista) return *figura.vista;
  return VistaDelMarco(MarcoDeLaFigura(figura, escala), figura.superficie.AnchoPx(),
                       figura.superficie.AltoPx(), escala);
}

Figura DibujarFigura(const DatosCuerpos& entrada, const OpcionesFigura& opciones,
                     IndicadorProgreso& progreso) {
  if (opciones.escala < kEscalaMinima || opciones.escala > kEscalaMaxima) {
    throw std::invalid_argument("escala fuera de 1 a 16");
  }
  if (opciones.vista) {
    const VistaFigura& v = *opciones.vista;
    if (!TamanoVistaAdmitido(v.ancho, v.alto, opciones.escala) || !(v.mpp > 0) ||
        !std::isfinite(v.mpp) || !std::isfinite(v.x) || !std::isfinite(v.y)) {
      throw std::invalid_argument("vista fuera de los límites");
    }
  }
  // The picture: the window's area, or the view's pixels, at the escala.
  SuperficieRaster superficie =
      opciones.vista ? SuperficieRaster(opciones.vista->ancho * opciones.escala,
                                        opciones.vista->alto * opciones.escala,
                                        kTwipsPorPixel / opciones.escala, opciones.fondo)
                     : SuperficieParaEscala(opciones.escala, opciones.fondo);
  superficie.FijarLadoPunto(opciones.escala);
  Figura figura{std::move(superficie), entrada, {}, CalcularFiguras(entrada), {},
                &CriterioAceleracion()};
  figura.datos.AnchoTotal = 0;  // a fresh window's record
  const Criterio& criterio = opciones.criterio ? *opciones.criterio : CriterioAceleracion();
  figura.criterio = &criterio;
  figura.roche = CalcularFigurasRoche(entrada, false);  // the points; the radii on demand
  if (opciones.vista) {
    figura.vista = opciones.vista;
    figura.recuento = EjecutarEnVista(figura.datos, figura.superficie, progreso, criterio,
                                      *opciones.vista, opciones.escala, opciones.denso);
    return figura;
  }
  figura.recuento =
      opciones.denso ? EjecutarDenso(figura.datos, figura.superficie, progreso, criterio)
                     : EjecutarConAnillos(figura.datos, figura.superficie, progreso, criterio);

  return figura;
}

}  // namespace velindor
