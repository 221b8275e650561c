#pragma once

#include <cstdint>

namespace velindor {

// 0xFFRRGGBB, the layout of a 32-bit RGB pixel.
using Color = std::uint32_t;

constexpr Color Rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return 0xFF000000u | (Color{r} << 16) | (Color{g} << 8) | Color{b};
}

namespace colores {
inline constexpr Color kEjes = Rgb(255, 0, 0);             // axis lines
inline constexpr Color kDominaMayor = Rgb(0, 128, 128);    // map point; major outline
inline constexpr Color kDominaMenor = Rgb(255, 255, 255);  // map point
inline constexpr Color kBordeMenor = Rgb(128, 128, 128);   // minor outline
inline constexpr Color kRellenoMayor = Rgb(0, 192, 0);     // major fill
inline constexpr Color kRellenoMenor = Rgb(192, 192, 192); // minor fill
// The picture area's background when the desktop gives no other: the usual
// 3-D dark-shadow colour.
inline constexpr Color kFondo = Rgb(0, 0, 0);
}  // namespace colores

}  // namespace velindor
