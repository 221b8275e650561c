/*
 * Checks the body presets and the functions that use them. BuscarPreset finds a preset by its menu
 * item name and returns null for an unknown name. AplicarPreset writes that preset's single value
 * into a DatosCuerpos, and AplicarAtajo writes a fixed group of values at once. The tests pin each
 * preset's field, value, handler name and distance-confirmation flag, and check that no other body
 * field changes.
 */
#include "scenario/presets.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace velindor {
namespace {

TEST(DatosCuerpos, EmpiezaEnCeros) {
  const DatosCuerpos d;
  // Uses exact comparison with 0.0, so a default DatosCuerpos must start with all six fields
  // zeroed.
  for (double v : {d.RadioMayor, d.RadioMenor, d.DistanciaCuerpos, d.MasaMayor, d.MasaMenor,
                   d.AnchoTotal}) {
    EXPECT_EQ(v, 0.0);
  }
}

struct CasoPreset {
  const char* elemento;
  // A pointer to member, so one loop can read and compare whichever field a row names through
  // d.*campo.
  double DatosCuerpos::*campo;
  double valor;
  // The expected confirmaDistancia; only the three distance presets have it set to true.
  bool confirma;
};

// Each menu item sets its one field to its value and leaves the others. The
// same caption under masses and radii sets different fields.
TEST(Presets, CadaElementoFijaSuCampoYNadaMas) {
  const CasoPreset casos[] = {
      {"mnutierraluna", &DatosCuerpos::DistanciaCuerpos, 384400000.0, true},
      {"mnuSoltierra", &DatosCuerpos::DistanciaCuerpos, 149600000000.0, true},
      {"mnuSoljupiter", &DatosCuerpos::DistanciaCuerpos, 778000000000.0, true},
      {"mnusol", &DatosCuerpos::MasaMayor, 1.99e30, false},
      {"mnuJupiter", &DatosCuerpos::MasaMayor, 1.9e27, false},
      {"mnusaturno", &DatosCuerpos::MasaMayor, 5.69e26, false},
      {"mnutierra2", &DatosCuerpos::MasaMayor, 5.98e24, false},
      {"mnuluna", &DatosCuerpos::MasaMenor, 7.37e22, false},
      {"mnuMarte", &DatosCuerpos::MasaMenor, 6.4584e23, false},
      {"mnuMercurio", &DatosCuerpos::MasaMenor, 3.4e23, false},
      {"mnutierra", &DatosCuerpos::RadioMayor, 6378000.0, false},
      {"mnnuradiojupiter", &DatosCuerpos::RadioMayor, 71400000.0, false},
      {"mnuradiosol", &DatosCuerpos::RadioMayor, 696000000.0, false},
      {"mnuradioluna", &DatosCuerpos::RadioMenor, 1740000.0, false},
      {"mnumenormercurio", &DatosCuerpos::RadioMenor, 2439000.0, false},
      {"mnumenormarte", &DatosCuerpos::RadioMenor, 3400000.0, false},
  };
  // Equal counts, every lookup succeeding and unique names together mean the table covers each
  // preset exactly once.
  ASSERT_EQ(std::size(casos), kPresets.size());
  for (const CasoPreset& c : casos) {
    const Preset* p = BuscarPreset(c.elemento);
    ASSERT_NE(p, nullptr) << c.elemento;
    EXPECT_EQ(p->manejador, std::string(c.elemento) + "_Click");
    EXPECT_EQ(p->confirmaDistancia, c.confirma) << c.elemento;

    DatosCuerpos d;
    // -1 differs from every expected value and from the zero defaults, so a field written by
    // mistake shows up.
    d.RadioMayor = d.RadioMenor = d.DistanciaCuerpos = d.MasaMayor = d.MasaMenor = d.AnchoTotal =
        -1;
    AplicarPreset(d, *p);
    EXPECT_EQ(d.*c.campo, c.valor) << c.elemento;
    for (double DatosCuerpos::*otro :
         {&DatosCuerpos::RadioMayor, &DatosCuerpos::RadioMenor, &DatosCuerpos::DistanciaCuerpos,
          &DatosCuerpos::MasaMayor, &DatosCuerpos::MasaMenor, &DatosCuerpos::AnchoTotal}) {
      if (otro != c.campo) {
        EXPECT_EQ(d.*otro, -1) << c.elemento;
      }
    }
  }
}

TEST(Presets, NombresUnicosYDesconocidos) {
  std::set<std::string_view> vistos;
  for (const Preset& p : kPresets) EXPECT_TRUE(vistos.insert(p.elemento).second) << p.elemento;
  // mnuOtros2 is a real menu item, the mass prompt, but not a preset; it and the empty name must
  // both give null.
  EXPECT_EQ(BuscarPreset("mnuOtros2"), nullptr);
  EXPECT_EQ(BuscarPreset(""), nullptr);
}

// The hidden shortcut writes its own Earth-Moon figures, which differ from
// the menu's, and leaves the span alone.
TEST(Presets, AtajoFijaCincoValores) {
  DatosCuerpos d;
  // The shortcut never writes 7, so a 7 that is still there proves AnchoTotal was not overwritten.
  d.AnchoTotal = 7;
  AplicarAtajo(d);
  EXPECT_EQ(d.MasaMayor, 6.018e24);
  EXPECT_EQ(d.DistanciaCuerpos, 384400000.0);
  EXPECT_EQ(d.RadioMayor, 6397770.0);
  EXPECT_EQ(d.MasaMenor, 7.37e22);
  EXPECT_EQ(d.RadioMenor, 1737500.0);
  EXPECT_EQ(d.AnchoTotal, 7);
}

}  // namespace
}  // namespace velindor
