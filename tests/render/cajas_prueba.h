#pragma once

// The boxes a page placed (CajasDeLaPagina, or the lines the command writes
// where VELINDOR_CAJAS names a file): no label over another, over the key
// or the scale bar, or off the map; the key and the bar apart and on the
// page.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <nlohmann/json.hpp>

#include "render/cajas_pagina.h"

namespace velindor::prueba {

inline std::string TextoCaja(const dibujo::Recuadro& r) {
  char s[96];
  std::snprintf(s, sizeof s, "[%.1f, %.1f] x [%.1f, %.1f]", r.x0, r.x1, r.y0, r.y1);
  return s;
}

inline CajasPagina CajasDeJson(const nlohmann::json& j) {
  auto Caja = [](const nlohmann::json& a) {
    return dibujo::Recuadro{a[0].get<double>(), a[1].get<double>(), a[2].get<double>(),
                            a[3].get<double>()};
  };
  CajasPagina c;
  c.ancho = j["pagina"][0].get<int>();
  c.alto = j["pagina"][1].get<int>();
  c.mapa = Caja(j["mapa"]);
  for (const nlohmann::json& k : j["cajas"]) {
    c.cajas.push_back({k["que"].get<std::string>(), k["texto"].get<std::string>(), Caja(k["caja"]),
                       k["libre"].get<bool>()});
  }
  return c;
}

inline void ComprobarCajas(const CajasPagina& c) {
  const dibujo::Recuadro pagina{0, 0, static_cast<double>(c.ancho), static_cast<double>(c.alto)};
  for (std::size_t i = 0; i < c.cajas.size(); ++i) {
    const CajaPagina& a = c.cajas[i];
    SCOPED_TRACE(a.que + " «" + a.texto + "» " + TextoCaja(a.caja));
    EXPECT_TRUE(a.caja.Dentro(pagina));
    if (a.que != "leyenda") {
      EXPECT_TRUE(a.caja.Dentro(c.mapa));
    }
    EXPECT_TRUE(a.libre);
    for (std::size_t j = i + 1; j < c.cajas.size(); ++j) {
      const CajaPagina& b = c.cajas[j];
      EXPECT_FALSE(a.caja.Corta(b.caja)) << b.que << " «" << b.texto << "» " << TextoCaja(b.caja);
    }
  }
}

}  // namespace velindor::prueba
