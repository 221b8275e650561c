#pragma once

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
  Color Pixel(int columna, int fila) const {
    return pixeles_[static_cast<std::size_t>(fila) * anchoPx_ + columna];
  }
  Color ColorRelleno() const { return relleno_; }

  // The pixel that (x, y) of the current frame lands on, if inside the image.
  std::optional<Celda> CeldaDe(float x, float y) const;

  // Called by Refrescar, so that a window can show the image at once.
  void AlRefrescar(std::function<void()> accion) { alRefrescar_ = std::move(accion); }

  float AnchoInterior() const override { return static_cast<float>(x2_ - x1_); }
  float AltoInterior() const override { return static_cast<float>(y2_ - y1_); }
  void FijarEscala(float x1, float y1, float x2, float y2) override;
  void Punto(float x, float y, Color color) override;
  void Puntos(std::span<const PuntoColor> puntos) override;
  void FijarColorRelleno(Color color) override { relleno_ = color; }
  void Circulo(float x, float y, float radio, Color borde) override;
  void Refrescar() override;

 private:
  int anchoPx_;
  int altoPx_;
  std::vector<std::uint32_t> pixeles_;
  // The frame, kept as the floats it was set with.
  float x1_ = 0;
  float y1_ = 0;
  float x2_;
  float y2_;
  Color relleno_ = colores::kRellenoMayor;
  std::function<void()> alRefrescar_;
};

}  // namespace velindor
