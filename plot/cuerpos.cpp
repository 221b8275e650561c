#include <cstdint>

#include "plot/aritmetica.h"
#include "plot/ejecucion.h"

namespace velindor {

using aritmetica::ASimple;
using aritmetica::Comprobar;

// The two bodies to scale on the horizontal axis, the major one first so that
// the minor one lies on top where they overlap. The major body's left edge
// sits at a sixth of the width, where the map's rings start from.
void Ejecucion::DibujarCuerpos() {
  for (std::uint8_t i = 0; i <= 1; ++i) {
    double radio;
    double centroX;
    Color borde;
    Color relleno;
    if (i == 0) {
      const double k = FactorEscala();
      radio = Comprobar(datos_.RadioMayor * k, "DibujarCuerpos");
      borde = colores::kDominaMayor;
      centroX = Comprobar(static_cast<double>(superficie_.AnchoInterior()) / 6 + radio,
                          "DibujarCuerpos");
      relleno = colores::kRellenoMayor;
    } else {
      radio = Comprobar(datos_.RadioMenor * FactorEscala(), "DibujarCuerpos");
      borde = colores::kBordeMenor;
      const double izquierda = static_cast<double>(superficie_.AnchoInterior()) / 6;
      const double mayor = Comprobar(datos_.RadioMayor * FactorEscala(), "DibujarCuerpos");
      const double distancia =
          Comprobar(datos_.DistanciaCuerpos * FactorEscala(), "DibujarCuerpos");
      centroX = Comprobar(Comprobar(izquierda + mayor, "DibujarCuerpos") + distancia,
                          "DibujarCuerpos");
      relleno = colores::kRellenoMenor;
    }
    superficie_.FijarColorRelleno(relleno);
    const float x = ASimple(centroX, "DibujarCuerpos");
    const float r = ASimple(radio, "DibujarCuerpos");
    superficie_.Circulo(x, 0, r, borde);
  }
}

}  // namespace velindor
