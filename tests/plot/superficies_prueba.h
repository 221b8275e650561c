#pragma once

// Test doubles for the plot: a surface that records every drawing call and a
// progress display that records what the label shows at each repaint.

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "plot/indicador_progreso.h"
#include "plot/superficie_dibujo.h"

namespace velindor::prueba {

struct Escala {
  float x1, y1, x2, y2;
  bool operator==(const Escala&) const = default;
};
struct Punto {
  float x, y;
  Color color;
  bool operator==(const Punto&) const = default;
};
struct Relleno {
  Color color;
  bool operator==(const Relleno&) const = default;
};
struct Circulo {
  float x, y, radio;
  Color borde;
  bool operator==(const Circulo&) const = default;
};
struct Refresco {
  bool operator==(const Refresco&) const = default;
};
using Llamada = std::variant<Escala, Punto, Relleno, Circulo, Refresco>;

// Inner size of the program's picture area in twips: 613 x 357 pixels.
inline constexpr float kAnchoTwips = 9195;
inline constexpr float kAltoTwips = 5355;

class SuperficieGrabadora : public SuperficieDibujo {
 public:
  explicit SuperficieGrabadora(float ancho = kAnchoTwips, float alto = kAltoTwips)
      : ancho_(ancho), alto_(alto) {}

  std::vector<Llamada> llamadas;

  float AnchoInterior() const override { return ancho_; }
  float AltoInterior() const override { return alto_; }
  void FijarEscala(float x1, float y1, float x2, float y2) override {
    llamadas.push_back(Escala{x1, y1, x2, y2});
    ancho_ = x2 - x1;
    alto_ = y2 - y1;
  }
  void Punto(float x, float y, Color color) override {
    llamadas.push_back(prueba::Punto{x, y, color});
  }
  void FijarColorRelleno(Color color) override { llamadas.push_back(Relleno{color}); }
  void Circulo(float x, float y, float radio, Color borde) override {
    llamadas.push_back(prueba::Circulo{x, y, radio, borde});
  }
  void Refrescar() override { llamadas.push_back(Refresco{}); }

  // The points of one colour, in drawing order.
  std::vector<prueba::Punto> PuntosDe(Color color) const {
    std::vector<prueba::Punto> r;
    for (const Llamada& l : llamadas) {
      if (const auto* p = std::get_if<prueba::Punto>(&l); p && p->color == color) r.push_back(*p);
    }
    return r;
  }
  std::vector<prueba::Punto> PuntosDelMapa() const {
    std::vector<prueba::Punto> r;
    for (const Llamada& l : llamadas) {
      if (const auto* p = std::get_if<prueba::Punto>(&l);
          p && (p->color == colores::kDominaMayor || p->color == colores::kDominaMenor)) {
        r.push_back(*p);
      }
    }
    return r;
  }

 private:
  float ancho_;
  float alto_;
};

class ProgresoGrabador : public IndicadorProgreso {
 public:
  float maximo = 100;
  float valor = 0;
  std::string texto;
  std::vector<std::string> mostrados;  // the label's text at each repaint
  std::vector<std::string> textos;     // every text the label was given
  std::vector<float> valores;          // every value the bar was given

  float MaximoBarra() const override { return maximo; }
  void FijarMaximoBarra(float m) override { maximo = m; }
  float ValorBarra() const override { return valor; }
  void FijarValorBarra(float v) override {
    valor = v;
    valores.push_back(v);
  }
  void FijarTextoPorcentaje(std::string_view t) override {
    texto = t;
    textos.emplace_back(t);
  }
  void RepintarPorcentaje() override { mostrados.push_back(texto); }
};

}  // namespace velindor::prueba
