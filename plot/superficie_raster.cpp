#include "plot/superficie_raster.h"

#include <algorithm>
#include <cmath>

#include "plot/variantes.h"

namespace velindor {

namespace {

// A pixel index from a continuous pixel coordinate, clamped so that huge or
// non-finite values never reach an integer conversion.
int IndiceAcotado(double v, int minimo, int maximo) {
  if (!(v >= minimo)) return minimo;  // also NaN
  if (v > maximo) return maximo;
  return static_cast<int>(v);
}

}  // namespace

SuperficieRaster::Eje::Eje(float desde, float hasta, int pixeles)
    : desde(desde),
      hasta(hasta),
      pixeles(pixeles),
      extension(static_cast<double>(hasta) - desde),
      inversa(1 / extension) {}

int SuperficieRaster::Eje::IndiceDividiendo(double p) const {
  const double c = std::floor(p / extension);
  return c >= 0 && c < pixeles ? static_cast<int>(c) : -1;
}

double SuperficieRaster::Eje::Continuo(float v) const {
  return (static_cast<double>(v) - desde) * pixeles / extension;
}

SuperficieRaster::SuperficieRaster(int anchoPx, int altoPx, double unidadesPorPixel, Color fondo)
    : anchoPx_(std::max(anchoPx, 1)),
      altoPx_(std::max(altoPx, 1)),
      pixeles_(static_cast<std::size_t>(anchoPx_) * altoPx_, fondo),
      ejeX_(0, static_cast<float>(anchoPx_ * unidadesPorPixel), anchoPx_),
      ejeY_(0, static_cast<float>(altoPx_ * unidadesPorPixel), altoPx_) {}

void SuperficieRaster::FijarEscala(float x1, float y1, float x2, float y2) {
  ejeX_ = Eje(x1, x2, anchoPx_);
  ejeY_ = Eje(y1, y2, altoPx_);
}

std::optional<SuperficieRaster::Celda> SuperficieRaster::CeldaDe(float x, float y) const {
  const int columna = ejeX_.Indice(x);
  const int fila = ejeY_.Indice(y);
  if (columna < 0 || fila < 0) return std::nullopt;
  return Celda{columna, fila};
}

void SuperficieRaster::Escribir(float x, float y, Color color) {
  const int columna = ejeX_.Indice(x);
  const int fila = ejeY_.Indice(y);
  if (columna >= 0 && fila >= 0) {
    if (ladoPunto_ > 1) {
      PintarCuadro(columna, fila, color);
    } else {
      pixeles_[static_cast<std::size_t>(fila) * anchoPx_ + columna] = color;
    }
  }
}

void SuperficieRaster::PintarCuadro(int columna, int fila, Color color) {
  const int atras = (ladoPunto_ - 1) / 2;
  const int c0 = std::clamp(columna - atras, 0, anchoPx_ - ladoPunto_);
  const int f0 = std::clamp(fila - atras, 0, altoPx_ - ladoPunto_);
  for (int f = f0; f < f0 + ladoPunto_; ++f) {
    std::fill_n(pixeles_.data() + static_cast<std::size_t>(f) * anchoPx_ + c0, ladoPunto_, color);
  }
}

void SuperficieRaster::Punto(float x, float y, Color color) { Escribir(x, y, color); }

namespace {

// The pixel index along one axis, as Eje::Indice computes it, without
// branches so that a batch of points can be mapped in vector registers: the
// estimate from the reciprocal, then corrected with exact products. Returns
// -1 outside. Inside the image the estimate is within one of the true floor,
// which the two corrections then reach; far outside it may stay off by more,
// but stays outside, and NaN or an infinity fails the last test.
inline double IndiceSinSaltos(float v, double desde, double pixeles, double extension,
                              double inversa) {
  const double p = (static_cast<double>(v) - desde) * pixeles;
  double c = std::floor(p * inversa);
  c = c * extension > p ? c - 1.0 : c;
  c = (c + 1.0) * extension <= p ? c + 1.0 : c;
  return ((c >= 0.0) & (c < pixeles)) ? c : -1.0;
}

// Buffer offsets of a batch of points, -1 for those outside the image.
VELINDOR_VARIANTES_X86 void IndicesLote(
    const SuperficieDibujo::PuntoColor* puntos, int n, double x1, double anchoPx, double anchoX,
    double inversaX, double y1, double altoPx, double anchoY, double inversaY,
    std::int32_t* indices) {
  for (int i = 0; i < n; ++i) {
    const double columna = IndiceSinSaltos(puntos[i].x, x1, anchoPx, anchoX, inversaX);
    const double fila = IndiceSinSaltos(puntos[i].y, y1, altoPx, anchoY, inversaY);
    const bool dentro = (columna >= 0.0) & (fila >= 0.0);
    indices[i] = static_cast<std::int32_t>(dentro ? fila * anchoPx + columna : -1.0);
  }
}

}  // namespace

void SuperficieRaster::Puntos(std::span<const PuntoColor> puntos) {
  if (!(ejeX_.extension > 0 && ejeY_.extension > 0)) {
    for (const PuntoColor& p : puntos) Escribir(p.x, p.y, p.color);
    return;
  }
  constexpr std::size_t kLote = 128;
  std::int32_t indices[kLote];
  for (std::size_t desde = 0; desde < puntos.size(); desde += kLote) {
    const int n = static_cast<int>(std::min(kLote, puntos.size() - desde));
    IndicesLote(puntos.data() + desde, n, ejeX_.desde, ejeX_.pixeles, ejeX_.extension,
                ejeX_.inversa, ejeY_.desde, ejeY_.pixeles, ejeY_.extension, ejeY_.inversa,
                indices);
    if (ladoPunto_ > 1) {
      for (int i = 0; i < n; ++i) {
        if (indices[i] >= 0) {
          PintarCuadro(indices[i] % anchoPx_, indices[i] / anchoPx_, puntos[desde + i].color);
        }
      }
      continue;
    }
    for (int i = 0; i < n; ++i) {
      if (indices[i] >= 0) pixeles_[static_cast<std::size_t>(indices[i])] = puntos[desde + i].color;
    }
  }
}

// The circle is drawn in pixel space: a pixel belongs to it when its centre
// lies within the radius, and to the outline when that centre lies less than
// one pixel inside the edge. Only the rows and columns inside the image are
// visited, so a circle of any size or position costs at most one pass over
// the image.
void SuperficieRaster::Circulo(float x, float y, float radio, Color borde) {
  if (!(radio > 0)) return;
  const double cx = ejeX_.Continuo(x);
  const double cy = ejeY_.Continuo(y);
  const double rp = static_cast<double>(radio) * anchoPx_ / std::abs(ejeX_.extension);
  if (!(std::isfinite(cx) && std::isfinite(cy) && std::isfinite(rp))) return;

  const double rp2 = rp * rp;
  const double interior = rp - 1;
  const double interior2 = interior > 0 ? interior * interior : -1;
  bool dibujado = false;

  const int filaDesde = IndiceAcotado(std::ceil(cy - rp - 0.5), 0, altoPx_);
  const int filaHasta = IndiceAcotado(std::floor(cy + rp - 0.5), -1, altoPx_ - 1);
  for (int fila = filaDesde; fila <= filaHasta; ++fila) {
    const double dy = fila + 0.5 - cy;
    const double resto = rp2 - dy * dy;
    if (resto < 0) continue;
    const double media = std::sqrt(resto);
    const int desde = IndiceAcotado(std::ceil(cx - media - 0.5), 0, anchoPx_);
    const int hasta = IndiceAcotado(std::floor(cx + media - 0.5), -1, anchoPx_ - 1);
    if (desde > hasta) continue;

    // The interior run of this row, if the row reaches inside the outline.
    int interiorDesde = hasta + 1;
    int interiorHasta = hasta;
    const double restoInterior = interior2 - dy * dy;
    if (restoInterior >= 0) {
      const double mediaInterior = std::sqrt(restoInterior);
      interiorDesde = IndiceAcotado(std::ceil(cx - mediaInterior - 0.5), desde, hasta + 1);
      interiorHasta = IndiceAcotado(std::floor(cx + mediaInterior - 0.5), desde - 1, hasta);
    }
    std::uint32_t* const linea = pixeles_.data() + static_cast<std::size_t>(fila) * anchoPx_;
    for (int c = desde; c <= hasta; ++c) {
      linea[c] = (c >= interiorDesde && c <= interiorHasta) ? relleno_ : borde;
    }
    dibujado = true;
  }

  // A circle smaller than a pixel still shows as one dot in its outline colour.
  if (!dibujado && cx >= 0 && cx < anchoPx_ && cy >= 0 && cy < altoPx_) {
    pixeles_[static_cast<std::size_t>(cy) * anchoPx_ + static_cast<std::size_t>(cx)] = borde;
  }
}

void SuperficieRaster::Refrescar() {
  if (alRefrescar_) alRefrescar_();
}

}  // namespace velindor
