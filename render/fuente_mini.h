#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace velindor::fuente {

// A small bitmap font for the legend and the scale bar: every character is
// drawn on a cell 5 dots wide and 11 high. Rows 0-1 hold the accents of
// capitals, rows 2-8 the capitals and digits (row 8 is the baseline), rows
// 9-10 the descenders; small letters stand on rows 4-8.
inline constexpr int kAnchoGlifo = 5;
inline constexpr int kAltoCelda = 11;
inline constexpr int kAvance = 6;  // dots from one character to the next
inline constexpr int kFilasMaximas = 9;

struct Glifo {
  char32_t codigo;
  int arriba;                                         // the cell row of the first pattern row
  std::array<std::string_view, kFilasMaximas> filas;  // '#' is ink; unused rows empty
};

// The glyph of a code point; a box for one the font does not hold.
const Glifo& GlifoDe(char32_t codigo);

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodificarUtf8(std::string_view texto);

// Width of a text in dots, without the gap after the last character.
int AnchoTexto(std::string_view texto);

// Calls `tinta(x, y)` for each inked dot of the text, x and y in dots from
// the top-left corner of its first cell.
void RecorrerTexto(std::string_view texto, const std::function<void(int, int)>& tinta);

}  // namespace velindor::fuente
