#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "plot/indicador_progreso.h"
#include "plot/superficie_dibujo.h"

namespace velindor {

// A surface that passes everything on to another one and counts the map's
// points by colour. The map plots each sample once, in one of the two
// dominance colours or, by a criterion with more regions, in one of
// `otras`; the axes and the disks use other colours or circles.
class SuperficieContadora final : public SuperficieDibujo {
 public:
  explicit SuperficieContadora(SuperficieDibujo& destino, std::span<const Color> otras = {})
      : destino_(destino), otras_(otras), porOtra_(otras.size(), 0) {}

  std::int64_t DominaMayor() const { return mayor_; }
  std::int64_t DominaMenor() const { return menor_; }
  std::int64_t Otras() const { return cuentaOtras_; }
  // The points in each colour of `otras`, in its order.
  const std::vector<std::int64_t>& PorOtra() const { return porOtra_; }
  // Counts one point of `color` without drawing it.
  void Contar(Color color);

  float AnchoInterior() const override { return destino_.AnchoInterior(); }
  float AltoInterior() const override { return destino_.AltoInterior(); }
  void FijarEscala(float x1, float y1, float x2, float y2) override {
    destino_.FijarEscala(x1, y1, x2, y2);
  }
  void Punto(float x, float y, Color color) override {
    Contar(color);
    destino_.Punto(x, y, color);
  }
  void Puntos(std::span<const PuntoColor> puntos) override;
  void FijarColorRelleno(Color color) override { destino_.FijarColorRelleno(color); }
  void Circulo(float x, float y, float radio, Color borde) override {
    destino_.Circulo(x, y, radio, borde);
  }
  void Refrescar() override { destino_.Refrescar(); }

 private:
  SuperficieDibujo& destino_;
  std::span<const Color> otras_;
  std::int64_t mayor_ = 0;
  std::int64_t menor_ = 0;
  std::int64_t cuentaOtras_ = 0;
  std::vector<std::int64_t> porOtra_;
};

// A progress display that passes everything on and counts the rings: the
// map repaints the percentage label once after each ring, and only then.
class ProgresoContador final : public IndicadorProgreso {
 public:
  explicit ProgresoContador(IndicadorProgreso& destino) : destino_(destino) {}

  std::int64_t Anillos() const { return anillos_; }

  float MaximoBarra() const override { return destino_.MaximoBarra(); }
  void FijarMaximoBarra(float maximo) override { destino_.FijarMaximoBarra(maximo); }
  float ValorBarra() const override { return destino_.ValorBarra(); }
  void FijarValorBarra(float valor) override { destino_.FijarValorBarra(valor); }
  void FijarTextoPorcentaje(std::string_view texto) override {
    destino_.FijarTextoPorcentaje(texto);
  }
  void RepintarPorcentaje() override {
    ++anillos_;
    destino_.RepintarPorcentaje();
  }

 private:
  IndicadorProgreso& destino_;
  std::int64_t anillos_ = 0;
};

}  // namespace velindor
