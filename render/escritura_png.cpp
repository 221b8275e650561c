#include "render/escritura_png.h"

#include <png.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

namespace velindor {

namespace {

// ---- PNG encoding ------------------------------------------------------------

struct ErrorPng {
  char mensaje[200] = "";
  bool sinMemoria = false;
};

extern "C" void AlErrorPng(png_structp png, png_const_charp mensaje) {
  auto* error = static_cast<ErrorPng*>(png_get_error_ptr(png));
  std::snprintf(error->mensaje, sizeof error->mensaje, "%s", mensaje);
  // libpng and zlib say "Out of memory", "Insufficient memory", "mem error".
  error->sinMemoria = strcasestr(mensaje, "mem") != nullptr;
  png_longjmp(png, 1);
}

extern "C" void AlAvisoPng(png_structp, png_const_charp) {}

// The image as indices into a palette, when it has at most 256 colours. The
// figures have a handful of colours, and a palette image is a third of the
// data to compress.
struct ImagenIndexada {
  std::vector<png_color> paleta;
  std::vector<png_byte> indices;
};

bool Indexar(const std::uint32_t* pixeles, std::size_t n, ImagenIndexada& imagen) {
  constexpr std::size_t kCasillas = 1024;  // open addressing, at most a quarter full
  std::uint32_t colores[kCasillas];
  int indiceDe[kCasillas];
  for (int& i : indiceDe) i = -1;
  imagen.paleta.clear();
  imagen.indices.resize(n);
  std::uint32_t ultimo = 0;
  int indiceUltimo = -1;
  for (std::size_t p = 0; p < n; ++p) {
    const std::uint32_t color = pixeles[p] & 0xFFFFFFu;
    if (color != ultimo || indiceUltimo < 0) {
      std::size_t casilla = (color * 2654435761u) >> 22;  // 10 bits
      while (indiceDe[casilla] >= 0 && colores[casilla] != color) {
        casilla = (casilla + 1) % kCasillas;
      }
      if (indiceDe[casilla] < 0) {
        if (imagen.paleta.size() == 256) return false;
        colores[casilla] = color;
        indiceDe[casilla] = static_cast<int>(imagen.paleta.size());
        imagen.paleta.push_back({static_cast<png_byte>(color >> 16),
                                 static_cast<png_byte>(color >> 8), static_cast<png_byte>(color)});
      }
      ultimo = color;
      indiceUltimo = indiceDe[casilla];
    }
    imagen.indices[p] = static_cast<png_byte>(indiceUltimo);
  }
  return true;
}

// Encodes the image into `archivo`, as a palette image when `indexada` is
// given, as 8-bit RGB otherwise. libpng reports errors by a long jump back
// here, so this frame holds nothing that needs destroying: the buffers are
// the caller's.
bool CodificarPngEn(std::FILE* archivo, int ancho, int alto, const std::uint32_t* pixeles,
                    const ImagenIndexada* indexada, int puntosPorPulgada, png_byte* fila,
                    ErrorPng& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, AlErrorPng, AlAvisoPng);
  if (png == nullptr) {
    error.sinMemoria = true;  // the only way creation fails
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    error.sinMemoria = true;  // the only way creation fails
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, archivo);
  png_set_IHDR(png, info, static_cast<png_uint_32>(ancho), static_cast<png_uint_32>(alto), 8,
               indexada != nullptr ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (indexada != nullptr) {
    png_set_PLTE(png, info, indexada->paleta.data(), static_cast<int>(indexada->paleta.size()));
  }
  // The picture is mostly long runs of one colour. Run-length matching at a
  // low level compresses it well at a fraction of the default cost; an RGB
  // row is first turned into differences from the pixel on the left, so that
  // a run of one colour becomes a run of one byte.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, indexada != nullptr ? PNG_FILTER_NONE : PNG_FILTER_SUB);
  png_set_compression_strategy(png, Z_RLE);
  png_set_compression_level(png, 1);
  const auto porMetro = static_cast<png_uint_32>(puntosPorPulgada / 0.0254 + 0.5);
  png_set_pHYs(png, info, porMetro, porMetro, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int f = 0; f < alto; ++f) {
    const std::size_t inicio = static_cast<std::size_t>(f) * ancho;
    if (indexada != nullptr) {
      png_write_row(png, indexada->indices.data() + inicio);
      continue;
    }
    const std::uint32_t* origen = pixeles + inicio;
    for (int c = 0; c < ancho; ++c) {
      fila[3 * c] = static_cast<png_byte>(origen[c] >> 16);
      fila[3 * c + 1] = static_cast<png_byte>(origen[c] >> 8);
      fila[3 * c + 2] = static_cast<png_byte>(origen[c]);
    }
    png_write_row(png, fila);
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

void CodificarPng(std::FILE* archivo, int ancho, int alto, const std::uint32_t* pixeles,
                  const OpcionesPng& opciones) {
  if (ancho <= 0 || alto <= 0) throw ErrorEscritura("la imagen está vacía");
  ImagenIndexada indexada;
  const bool conPaleta =
      Indexar(pixeles, static_cast<std::size_t>(ancho) * static_cast<std::size_t>(alto), indexada);
  if (!conPaleta) indexada = {};
  std::vector<png_byte> fila(conPaleta ? 0 : static_cast<std::size_t>(ancho) * 3);
  ErrorPng error;
  if (!CodificarPngEn(archivo, ancho, alto, pixeles, conPaleta ? &indexada : nullptr,
                      opciones.puntosPorPulgada, fila.data(), error)) {
    if (error.sinMemoria) throw std::bad_alloc();
    throw ErrorEscritura(std::string("la codificación PNG falló (") + error.mensaje + ")");
  }
}

void EscribirPng(const std::string& ruta, int ancho, int alto, const std::uint32_t* pixeles,
                 const OpcionesPng& opciones) {
  EscribirArchivoAtomico(ruta, [&](std::FILE* archivo) {
    CodificarPng(archivo, ancho, alto, pixeles, opciones);
  });
}

}  // namespace velindor
