#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "plot/superficie_dibujo.h"

namespace velindor {

// A drawing surface over a persistent 32-bit RGB pixel buffer (0xFFRRGGBB,
// rows top to bottom, no padding). It starts in units of `unidadesPorPixel`
// per pixel with the origin at the top-left corner; FijarEscala sets any
// other frame. Nothing but construction clears the buffer.
//
// A point (x, y) of the frame (x1, y1)-(x2, y2) lands on the pixel column
// floor((x - x1) / (x2 - x1) * ancho) and row floor((y - y1) / (y2 - y1) *
// alto), evaluated exactly: a point on a pixel's edge belongs to the pixel
// on its right or below.
class SuperficieRaster final : public SuperficieDibujo {
 public:
  struct Celda {
    int columna;
    int fila;
  };

  SuperficieRaster(int anchoPx, int altoPx, double unidadesPorPixel = 15.0,
                   Color fondo = colores::kFondo);

  int AnchoPx() const { return anchoPx_; }
  int AltoPx() const { return altoPx_; }
  const std::uint32_t* Pixeles() const { return pixeles_.data(); }
  std::uint32_t* Pixeles() { return pixeles_.data(); }
  Color Pixel(int columna, int fila) const {
    return pixeles_[static_cast<std::size_t>(fila) * anchoPx_ + columna];
  }
  Color ColorRelleno() const { return relleno_; }
  // Sets one pixel, whatever the frame; (columna, fila) must be inside.
  void PintarPixel(int columna, int fila, Color color) {
    pixeles_[static_cast<std::size_t>(fila) * anchoPx_ + columna] = color;
  }

  // The side in pixels of the square each point paints, centred on the
  // pixel the point lands on and kept inside the image: 1, the default,
  // paints that pixel alone. A picture with N times the pixels paints its
  // points N pixels wide, so that they cover what they cover at 1.
  int LadoPunto() const { return ladoPunto_; }
  void FijarLadoPunto(int lado) { ladoPunto_ = std::clamp(lado, 1, std::min(anchoPx_, altoPx_)); }

  // The pixel that (x, y) of the current frame lands on, if inside the image.
  std::optional<Celda> CeldaDe(float x, float y) const;

  // Called by Refrescar, so that a window can show the image at once.
  void AlRefrescar(std::function<void()> accion) { alRefrescar_ = std::move(accion); }

  float AnchoInterior() const override { return ejeX_.hasta - ejeX_.desde; }
  float AltoInterior() const override { return ejeY_.hasta - ejeY_.desde; }
  void FijarEscala(float x1, float y1, float x2, float y2) override;
  void Punto(float x, float y, Color color) override;
  void Puntos(std::span<const PuntoColor> puntos) override;
  void FijarColorRelleno(Color color) override { relleno_ = color; }
  void Circulo(float x, float y, float radio, Color borde) override;
  void Refrescar() override;

 private:
  // One axis of the frame: the float coordinates it was set with and what
  // the mapping to pixels needs of them.
  struct Eje {
    float desde;
    float hasta;
    int pixeles;
    double extension;  // hasta - desde
    double inversa;    // 1 / extension

    Eje(float desde, float hasta, int pixeles);
    // The pixel index that v falls in, or -1 when outside.
    int Indice(float v) const {
      // (v - desde) * pixeles is exact for the coordinates a frame holds, so
      // the only rounding is in the quotient: the estimate from the
      // reciprocal is corrected with exact products to the true floor.
      const double p = (static_cast<double>(v) - desde) * pixeles;
      if (!(extension > 0)) return IndiceDividiendo(p);
      const double q = p * inversa;
      if (!(q > -2.0 && q < pixeles + 1.0)) return -1;  // also NaN
      int c = static_cast<int>(q + 2.0) - 2;  // floor, give or take one
      if (c * extension > p) {
        --c;
      } else if ((c + 1) * extension <= p) {
        ++c;
      }
      return c >= 0 && c < pixeles ? c : -1;
    }
    int IndiceDividiendo(double p) const;  // a mirrored or empty frame
    double Continuo(float v) const;  // position in pixels, not rounded
  };

  int anchoPx_;
  int altoPx_;
  std::vector<std::uint32_t> pixeles_;
  Eje ejeX_;
  Eje ejeY_;
  void Escribir(float x, float y, Color color);
  void PintarCuadro(int columna, int fila, Color color);
  int ladoPunto_ = 1;

  Color relleno_ = colores::kRellenoMayor;
  std::function<void()> alRefrescar_;
};

}  // namespace velindor
