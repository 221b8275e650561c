#include "render/resumen_json.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace velindor {

namespace {

std::string Numero(double x) {
  if (!std::isfinite(x)) return "null";
  char buf[32];
  const auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, x);
  if (ec != std::errc()) return "null";
  return std::string(buf, fin);
}

std::string Numero(const std::optional<double>& x) { return x ? Numero(*x) : "null"; }

// Writes one "clave": valor per line, with the commas in between.
class Objeto {
 public:
  explicit Objeto(int sangria) : sangria_(sangria) {}

  Objeto& Campo(std::string_view clave, std::string_view valorJson) {
    if (!texto_.empty()) texto_ += ",\n";
    texto_.append(sangria_, ' ');
    texto_ += '"';
    texto_ += clave;
    texto_ += "\": ";
    texto_ += valorJson;
    return *this;
  }
  Objeto& Texto(std::string_view clave, std::string_view valor) {
    return Campo(clave, "\"" + std::string(valor) + "\"");
  }

  std::string Cerrar() const {
    return "{\n" + texto_ + "\n" + std::string(sangria_ - 2, ' ') + "}";
  }

 private:
  int sangria_;
  std::string texto_;
};

std::string FronteraJson(const Frontera& f) {
  Objeto o(4);
  switch (f.tipo) {
    case Frontera::Tipo::Circulo:
      o.Texto("tipo", "circulo")
          .Campo("centro", Numero(f.centro))
          .Campo("radio", Numero(f.radio))
          .Campo("cruceInterior", Numero(f.cruceInterior))
          .Campo("cruceExterior", Numero(f.cruceExterior))
          .Texto("menorDomina", f.menorDentro ? "dentro" : "fuera");
      break;
    case Frontera::Tipo::Recta:
      o.Texto("tipo", "recta")
          .Campo("x", Numero(f.recta))
          .Campo("cruceInterior", Numero(f.cruceInterior))
          .Campo("cruceExterior", "null")
          .Texto("menorDomina", "lado del menor");
      break;
    case Frontera::Tipo::Ninguna:
      o.Texto("tipo", "ninguna").Texto("domina", f.mayorEnTodo ? "mayor" : "menor");
      break;
  }
  return o.Cerrar();
}

}  // namespace

std::string ResumenJson(const Figura& figura, const OpcionesFigura& opciones) {
  const DatosCuerpos& d = figura.datos;
  const Recuento& r = figura.recuento;
  Objeto o(2);
  o.Texto("modo", opciones.denso ? "denso" : "anillos")
      .Campo("escala", std::to_string(opciones.escala))
      .Campo("DistanciaCuerpos", Numero(d.DistanciaCuerpos))
      .Campo("RadioMayor", Numero(d.RadioMayor))
      .Campo("RadioMenor", Numero(d.RadioMenor))
      .Campo("MasaMayor", Numero(d.MasaMayor))
      .Campo("MasaMenor", Numero(d.MasaMenor))
      .Campo("AnchoTotal", Numero(d.AnchoTotal))
      .Campo("pasoAnillos", Numero(d.DistanciaCuerpos / 100))
      .Campo("anillos", r.anillos ? std::to_string(*r.anillos) : "null")
      .Campo("muestras", std::to_string(r.muestras))
      .Campo("muestrasDominaMayor", std::to_string(r.dominaMayor))
      .Campo("muestrasDominaMenor", std::to_string(r.dominaMenor))
      .Campo("frontera", FronteraJson(figura.figuras.frontera))
      .Campo("puntoNeutro", Numero(figura.figuras.puntoNeutro))
      .Campo("radioHill", Numero(figura.figuras.radioHill))
      .Campo("radioLaplace", Numero(figura.figuras.radioLaplace));
  return o.Cerrar() + "\n";
}

}  // namespace velindor
