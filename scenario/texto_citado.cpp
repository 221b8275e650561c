#include "scenario/texto_citado.h"

namespace velindor {

namespace {

// The length of the well-formed UTF-8 sequence that starts `texto` and its
// code point, or 0 if it does not start with one (a stray continuation byte,
// an overlong form, a surrogate, a truncated sequence, beyond U+10FFFF).
std::size_t SecuenciaUtf8(std::string_view texto, char32_t& punto) {
  const auto b0 = static_cast<unsigned char>(texto[0]);
  std::size_t n;
  char32_t minimo;
  if (b0 < 0x80) {
    punto = b0;
    return 1;
  } else if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, minimo = 0x80, punto = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, minimo = 0x800, punto = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, minimo = 0x10000, punto = b0 & 0x07;
  } else {
    return 0;
  }
  if (texto.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(texto[i]);
    if ((b & 0xC0) != 0x80) return 0;
    punto = (punto << 6) | (b & 0x3F);
  }
  if (punto < minimo || punto > 0x10FFFF || (punto >= 0xD800 && punto <= 0xDFFF)) return 0;
  return n;
}

// Characters that would act on the terminal or reorder the text around them
// rather than show: C0 and C1 controls, DEL, and the bidirectional marks,
// embeddings, overrides and isolates.
bool EsControlOBidi(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

// Characters that show as nothing, or as a line break, so that a quoted
// text could read as another: those Unicode marks Default_Ignorable_Code_Point
// (DerivedCoreProperties.txt: the soft hyphen, zero-width space, joiners,
// word joiner, invisible operators, byte-order mark, variation selectors,
// fillers, tags...), the interlinear annotation marks, and the line and
// paragraph separators.
bool EsInvisible(char32_t c) {
  struct Tramo {
    char32_t desde;
    char32_t hasta;
  };
  static constexpr Tramo kInvisibles[] = {
      {0x00AD, 0x00AD},   {0x034F, 0x034F},   {0x061C, 0x061C},   {0x115F, 0x1160},
      {0x17B4, 0x17B5},   {0x180B, 0x180F},   {0x200B, 0x200F},   {0x2028, 0x202E},
      {0x2060, 0x206F},   {0x3164, 0x3164},   {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
      {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFFB},   {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
      {0xE0000, 0xE0FFF},
  };
  for (const Tramo& t : kInvisibles) {
    if (c >= t.desde && c <= t.hasta) return true;
  }
  return false;
}

// The 66 noncharacters, kept by Unicode for a program's internal use and
// never for text that is exchanged: U+FDD0 to U+FDEF, and the last two code
// points of every plane, U+FFFE and U+FFFF to U+10FFFE and U+10FFFF. The
// drawing library refuses them as text that is not valid.
bool EsNoCaracter(char32_t c) { return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE; }

}  // namespace

bool TextoImprimible(std::string_view texto) {
  while (!texto.empty()) {
    char32_t punto = 0;
    const std::size_t n = SecuenciaUtf8(texto, punto);
    if (n == 0 || EsControlOBidi(punto) || EsInvisible(punto) || EsNoCaracter(punto)) return false;
    texto.remove_prefix(n);
  }
  return true;
}

std::string CitarArgumento(std::string_view texto) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string citado = "'";
  auto escapar = [&](std::string_view bytes) {
    for (char c : bytes) {
      const auto b = static_cast<unsigned char>(c);
      citado += "\\x";
      citado += kHex[b >> 4];
      citado += kHex[b & 0xf];
    }
  };
  while (!texto.empty()) {
    char32_t punto = 0;
    const std::size_t n = SecuenciaUtf8(texto, punto);
    if (n == 0) {
      escapar(texto.substr(0, 1));  // a byte that is not part of any character
      texto.remove_prefix(1);
      continue;
    }
    if (EsControlOBidi(punto) || EsInvisible(punto) || EsNoCaracter(punto)) {
      escapar(texto.substr(0, n));
    } else {
      citado += texto.substr(0, n);  // printable text passes through untouched
    }
    texto.remove_prefix(n);
  }
  citado += "'";
  return citado;
}

}  // namespace velindor
