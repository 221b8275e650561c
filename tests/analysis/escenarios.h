#pragma once

// Scenarios shared by the tests: typed values, or built from the menu presets.

#include <initializer_list>

#include "scenario/datos_cuerpos.h"
#include "scenario/presets.h"

namespace velindor::prueba {

inline DatosCuerpos ConPresets(std::initializer_list<const char*> elementos) {
  DatosCuerpos d;
  for (const char* e : elementos) AplicarPreset(d, *BuscarPreset(e));
  return d;
}

// A pair of typed values, as the "Otros" fields take them.
inline DatosCuerpos Par(double masaMayor, double masaMenor, double distancia, double radioMayor,
                        double radioMenor) {
  DatosCuerpos d;
  d.MasaMayor = masaMayor;
  d.MasaMenor = masaMenor;
  d.DistanciaCuerpos = distancia;
  d.RadioMayor = radioMayor;
  d.RadioMenor = radioMenor;
  return d;
}

// The menu's Earth and Moon: masses, radii and the "Tierra-Luna" distance.
inline DatosCuerpos TierraLuna() {
  return ConPresets({"mnutierraluna", "mnutierra2", "mnuluna", "mnutierra", "mnuradioluna"});
}

// The Sun with the Earth as minor body. The minor menus offer no Earth, so
// its mass and radius are the figures of the major menus.
inline DatosCuerpos SolTierra() {
  DatosCuerpos d = ConPresets({"mnuSoltierra", "mnusol", "mnuradiosol"});
  d.MasaMenor = 5.98e24;
  d.RadioMenor = 6378000;
  return d;
}

// The Sun with Jupiter as minor body, its figures likewise from the major menus.
inline DatosCuerpos SolJupiter() {
  DatosCuerpos d = ConPresets({"mnuSoljupiter", "mnusol", "mnuradiosol"});
  d.MasaMenor = 1.9e27;
  d.RadioMenor = 71400000;
  return d;
}

}  // namespace velindor::prueba
