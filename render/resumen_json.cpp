/*
 * Gathers a computed figure into one indented JSON summary: the bodies' data, the sample counts
 * overall and by region, the boundary, neutral point and spheres, the axis cuts, the view, the
 * Roche and Lagrange figures, and Jacobi's constants. When they are passed, it also writes the
 * data's sources and the integrated paths. Every number goes through Numero, so a non-finite or
 * absent value becomes null. EntradasFrontera describes the boundary as key and value pairs, which
 * FronteraJson turns into an object.
 */
#include "render/resumen_json.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analysis/cortes_eje.h"
#include "analysis/geometria_superposicion.h"
#include "analysis/rotulos.h"
#include "analysis/vistas.h"
#include "scenario/presets.h"

#include <nlohmann/json.hpp>

namespace velindor {

namespace {

// Keys keep the order they are written in.
using Json = nlohmann::ordered_json;

// A double as a JSON number, or null when it does not fit one. The library
// writes the shortest text that reads back to the same double.
Json Numero(double x) { return std::isfinite(x) ? Json(x) : Json(nullptr); }
// An absent value is null, just as a non-finite one is.
Json Numero(const std::optional<double>& x) { return x ? Numero(*x) : Json(nullptr); }

// Each text value is written as a string, and each numeric one, present or not, goes through
// Numero, so a key may hold null.
Json FronteraJson(const Frontera& f) {
  Json o = Json::object();
  for (const EntradaFrontera& e : EntradasFrontera(f)) {
    if (const auto* texto = std::get_if<std::string_view>(&e.valor)) {
      o[std::string(e.clave)] = std::string(*texto);
    } else {
      o[std::string(e.clave)] = Numero(std::get<std::optional<double>>(e.valor));
    }
  }
  return o;
}

// A colour as "#rrggbb".
std::string TextoColor(Color c) {
  // Eight bytes: '#', six hex digits and the terminating nul. Each channel is masked to one byte,
  // so each takes exactly two digits.
  char texto[8];
  std::snprintf(texto, sizeof texto, "#%02x%02x%02x", static_cast<unsigned>((c >> 16) & 0xFF),
                static_cast<unsigned>((c >> 8) & 0xFF), static_cast<unsigned>(c & 0xFF));
  return texto;
}

}  // namespace

// Circulo gives six entries and Recta five, with cruceExterior always null. Ninguna, and any other
// value, falls out of the switch to the two entries tipo and domina.
std::vector<EntradaFrontera> EntradasFrontera(const Frontera& f) {
  switch (f.tipo) {
    case Frontera::Tipo::Circulo:
      return {{"tipo", "circulo"},
              {"centro", f.centro},
              {"radio", f.radio},
              {"cruceInterior", f.cruceInterior},
              {"cruceExterior", f.cruceExterior},
              {"menorDomina", f.menorDentro ? "dentro" : "fuera"}};
    case Frontera::Tipo::Recta:
      return {{"tipo", "recta"},
              {"x", f.recta},
              {"cruceInterior", f.cruceInterior},
              {"cruceExterior", std::nullopt},
              {"menorDomina", "lado del menor"}};
    case Frontera::Tipo::Ninguna:
      break;
  }
  return {{"tipo", "ninguna"}, {"domina", f.mayorEnTodo ? "mayor" : "menor"}};
}

std::string ResumenJson(const Figura& figura, const OpcionesFigura& opciones,
                        const ProcedenciaPar* procedencia, Tema tema,
                        const std::vector<Trayectoria>* trayectorias) {
  const DatosCuerpos& d = figura.datos;
  const Recuento& r = figura.recuento;
  Json o = Json::object();
  o["modo"] = opciones.denso ? "denso" : "anillos";
  o["escala"] = opciones.escala;
  o["DistanciaCuerpos"] = Numero(d.DistanciaCuerpos);
  o["RadioMayor"] = Numero(d.RadioMayor);
  o["RadioMenor"] = Numero(d.RadioMenor);
  o["MasaMayor"] = Numero(d.MasaMayor);
  o["MasaMenor"] = Numero(d.MasaMenor);
  o["AnchoTotal"] = Numero(d.AnchoTotal);
  // The rings' step is a hundredth of the bodies' distance: 3.84e8 m gives 3.84e6 m.
  o["pasoAnillos"] = Numero(d.DistanciaCuerpos / 100);
  // Null when the recount carries no ring count.
  o["anillos"] = r.anillos ? Json(*r.anillos) : Json(nullptr);
  o["muestras"] = r.muestras;
  o["muestrasDominaMayor"] = r.dominaMayor;
  o["muestrasDominaMenor"] = r.dominaMenor;
  o["frontera"] = FronteraJson(figura.figuras.frontera);
  o["puntoNeutro"] = Numero(figura.figuras.puntoNeutro);
  // Where the formulas do not hold, no radius, and why.
  const bool sinValidez = figura.figuras.esferasSinValidez;
  // The radii are null whenever the spheres lack validity, and notaEsferas is null otherwise, so
  // the note appears only beside null radii.
  o["radioHill"] = sinValidez ? Json(nullptr) : Numero(figura.figuras.radioHill);
  o["radioLaplace"] = sinValidez ? Json(nullptr) : Numero(figura.figuras.radioLaplace);
  o["notaEsferas"] = sinValidez ? Json(std::string(kNotaEsferas)) : Json(nullptr);
  // figura.criterio must be set: it is dereferenced here and in the loop below.
  o["criterio"] = std::string(figura.criterio->nombre);
  const Criterio& criterio = *figura.criterio;
  Json regiones = Json::array();
  // Regions are paired with colours by index, and the loop stops at the shorter list. Each colour
  // is first recoloured for the theme, and a region past the end of porRegion counts 0 samples.
  for (std::size_t k = 0; k < criterio.regiones.size() && k < criterio.colores.size(); ++k) {
    Color color = criterio.colores[k];
    RecolorearTema(&color, 1, tema);
    const std::int64_t muestras = k < r.porRegion.size() ? r.porRegion[k] : 0;
    regiones.push_back(
        {{"clave", std::string(criterio.regiones[k])}, {"color", TextoColor(color)}, {"muestras", muestras}});
  }
  o["regiones"] = regiones;
  Json cortes = Json::array();
  for (const double x : CortesEje(d, criterio, figura.figuras, figura.roche)) cortes.push_back(Numero(x));
  o["cortesEje"] = cortes;
  const VistaFigura v = VistaDeLaFigura(figura, opciones.escala);
  o["vista"] = {{"x", Numero(v.x)}, {"y", Numero(v.y)}, {"mpp", Numero(v.mpp)},
                {"ancho", v.ancho}, {"alto", v.alto}};
  // The lobes' radii are worked out here, the one place that gives them.
  const FigurasRoche roche = CalcularFigurasRoche(figura.datos);
  if (roche.lagrange) {
    Json puntos = Json::object();
    // Points are named L1, L2 and so on from their index. A point that does not exist is written
    // as null under its name.
    for (std::size_t i = 0; i < roche.lagrange->size(); ++i) {
      const std::optional<PuntoPlano>& p = (*roche.lagrange)[i];
      Json punto = nullptr;
      if (p) punto = Json{{"x", Numero(p->x)}, {"y", Numero(p->y)}};
      puntos["L" + std::to_string(i + 1)] = punto;
    }
    o["puntosLagrange"] = puntos;
  } else {
    o["puntosLagrange"] = nullptr;
  }
  o["radioRocheMenor"] = Numero(roche.radioMenor);
  o["radioRocheMayor"] = Numero(roche.radioMayor);
  o["radioRocheMenorEggleton"] = Numero(roche.radioMenorEggleton);
  o["radioRocheMayorEggleton"] = Numero(roche.radioMayorEggleton);
  // Jacobi's constant at the Lagrange points, dimensionless and in m^2/s^2.
  if (const std::optional<ModeloJacobi> j = PrepararModeloJacobi(figura.datos)) {
    Json cs = Json::object();
    for (std::size_t i = 0; i < j->cLagrange.size(); ++i) {
      Json c = Json::object();
      c["adimensional"] = Numero(j->cLagrange[i]);
      c["si"] = Numero(j->cLagrange[i] * j->unidadC);
      cs["L" + std::to_string(i + 1)] = c;
    }
    o["jacobiL"] = cs;
  } else {
    o["jacobiL"] = nullptr;
  }
  // The pair and its sources are written only when a provenance is passed, and each of the five
  // fields is read by its Campo index.
  if (procedencia != nullptr) {
    auto fuente = [&](Campo c) { return procedencia->fuentes[static_cast<std::size_t>(c)]; };
    o["par"] = procedencia->par;
    o["fuentes"] = {
        {"DistanciaCuerpos", fuente(Campo::DistanciaCuerpos)},
        {"RadioMayor", fuente(Campo::RadioMayor)},
        {"RadioMenor", fuente(Campo::RadioMenor)},
        {"MasaMayor", fuente(Campo::MasaMayor)},
        {"MasaMenor", fuente(Campo::MasaMenor)},
    };
  }
  // Each path gives its start state, its Jacobi constant and drift, how and when it ended, and
  // every sample as an array [t, x, y, vx, vy].
  if (trayectorias != nullptr) {
    Json lista = Json::array();
    for (const Trayectoria& t : *trayectorias) {
      Json puntos = Json::array();
      for (const MuestraPlano& m : t.muestras) {
        puntos.push_back({Numero(m.t), Numero(m.e.x), Numero(m.e.y), Numero(m.e.vx), Numero(m.e.vy)});
      }
      Json j = Json::object();
      j["inicio"] = {Numero(t.inicio.x), Numero(t.inicio.y), Numero(t.inicio.vx), Numero(t.inicio.vy)};
      j["jacobi"] = {{"adimensional", Numero(t.jacobi)}, {"si", Numero(t.jacobiSi)}};
      j["derivaJacobi"] = Numero(t.derivaJacobi);
      j["fin"] = {{"motivo", NombreFin(t.fin)}, {"t", Numero(t.tFin)}};
      j["puntos"] = std::move(puntos);
      lista.push_back(std::move(j));
    }
    o["trayectorias"] = std::move(lista);
  }
  // The numbers are finite or null. The texts are UTF-8: the sources' "±",
  // and the options' text as typed, which the library refuses if it is not
  // valid UTF-8.
  return o.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace velindor
