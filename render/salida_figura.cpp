#include "render/salida_figura.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <new>
#include <string_view>
#include <vector>

#include "render/escritura_archivo.h"
#include "render/escritura_png.h"
#include "render/superposicion.h"

namespace velindor {

namespace {

constexpr double kPuntosPorPulgadaPagina = 72.0;
constexpr const char* kTitulo = "Velindor: dominio gravitatorio de dos cuerpos";

extern "C" cairo_status_t EscribirEnArchivo(void* archivo, const unsigned char* datos,
                                            unsigned int largo) {
  return std::fwrite(datos, 1, largo, static_cast<std::FILE*>(archivo)) == largo
             ? CAIRO_STATUS_SUCCESS
             : CAIRO_STATUS_WRITE_ERROR;
}

// A failure of the drawing library, as this program reports it.
void Comprobar(cairo_status_t estado, const char* formato) {
  if (estado == CAIRO_STATUS_SUCCESS) return;
  if (estado == CAIRO_STATUS_NO_MEMORY) throw std::bad_alloc();
  // The SVG page carries the map as a PNG the library encodes in memory
  // through libpng, which can fail there only for want of memory; the
  // library tells that as an error of libpng.
  if (estado == CAIRO_STATUS_PNG_ERROR && std::string_view(formato) == "SVG") {
    throw std::bad_alloc();
  }
  throw ErrorEscritura(std::string("no se pudo generar el ") + formato + " (" +
                       cairo_status_to_string(estado) + ")");
}

// Whether `bytes` more of memory can be had now, by the same means a large
// malloc takes them (an anonymous private mapping, counted against the
// address-space and data limits and the system's commit limit): they are
// mapped, never touched, and given back at once.
bool HayMemoria(std::size_t bytes) {
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return false;
  munmap(p, bytes);
  return true;
}

// The run's raster as the image a page paints from: 0xFFRRGGBB words are
// the library's RGB24 pixels, rows without padding; the library only reads
// them.
//
// Painting the image, the page takes a snapshot of it, which the library
// keeps attached to the image until the image itself is flushed or
// destroyed; then it copies the whole image for the snapshot, even one no
// one holds any more. That copy's failure is not reported: it leaves a
// snapshot of nothing, on which the library crashes (Cairo 1.16, in
// cairo_surface_finish when the page still holds it, in
// cairo_surface_destroy otherwise). So the image outlives the page, which
// reads it in place when it is finished, and it is destroyed only when
// the memory for that copy is there, asked for and given back right
// before. When it is not, the image is left as it is: the page is done, or
// has failed for want of memory, and the process ends soon after.
class MapaCairo {
 public:
  // `pixeles`: the raster's, or the same in another theme's colours, kept
  // by the caller for as long as this image.
  MapaCairo(const Figura& figura, const std::uint32_t* pixeles, const char* formato) {
    const SuperficieRaster& s = figura.superficie;
    superficie_ = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pixeles)),
        CAIRO_FORMAT_RGB24, s.AnchoPx(), s.AltoPx(), s.AnchoPx() * 4);
    bytes_ = static_cast<std::size_t>(s.AnchoPx()) * 4 * static_cast<std::size_t>(s.AltoPx());
    Comprobar(cairo_surface_status(superficie_), formato);  // a failed one is the library's own
  }
  ~MapaCairo() {
    constexpr std::size_t kMargen = std::size_t{1} << 20;  // the copy's own structures
    if (HayMemoria(bytes_ + kMargen)) cairo_surface_destroy(superficie_);
  }
  MapaCairo(const MapaCairo&) = delete;
  MapaCairo& operator=(const MapaCairo&) = delete;

  cairo_surface_t* Get() const { return superficie_; }

 private:
  cairo_surface_t* superficie_;
  std::size_t bytes_;
};

// Owns a page's Cairo surface and its context, both checked.
class Lienzo {
 public:
  Lienzo(cairo_surface_t* superficie, const char* formato)
      : superficie_(superficie), cr_(cairo_create(superficie)) {
    try {
      Comprobar(cairo_surface_status(superficie_), formato);
      Comprobar(cairo_status(cr_), formato);
    } catch (...) {
      cairo_destroy(cr_);
      cairo_surface_destroy(superficie_);
      throw;
    }
  }
  ~Lienzo() {
    cairo_destroy(cr_);
    cairo_surface_destroy(superficie_);
  }
  Lienzo(const Lienzo&) = delete;
  Lienzo& operator=(const Lienzo&) = delete;

  cairo_surface_t* Superficie() const { return superficie_; }
  cairo_t* Contexto() const { return cr_; }

 private:
  cairo_surface_t* superficie_;
  cairo_t* cr_;
};

// The run's raster in the theme's colours: its own pixels, or a copy
// recoloured into `recoloreados`.
const std::uint32_t* PixelesDelTema(const Figura& figura, const Lamina& lamina,
                                    std::vector<std::uint32_t>& recoloreados) {
  const SuperficieRaster& s = figura.superficie;
  if (lamina.presentacion.tema == Tema::Oscuro) return s.Pixeles();
  recoloreados = MapaEnElTema(figura, lamina.presentacion.tema);
  return recoloreados.data();
}

// The page, in the picture's pixels scaled to points: the map at its own
// resolution, each pixel a sharp square, then everything else as vectors.
// The page is finished here, and any failure, of the drawing or of the
// writing that finishing it does, reported.
void DibujarEnPagina(Lienzo& lienzo, const MapaCairo& mapa, const Lamina& lamina,
                     const char* formato) {
  cairo_t* cr = lienzo.Contexto();
  const double puntosPorPixel = lamina.disposicion.puntosPorPixel;
  cairo_scale(cr, puntosPorPixel, puntosPorPixel);
  DibujarPagina(cr, mapa.Get(), lamina);
  Comprobar(cairo_status(cr), formato);
  cairo_surface_finish(lienzo.Superficie());
  Comprobar(cairo_surface_status(lienzo.Superficie()), formato);
}

void ProducirPdf(std::FILE* archivo, const Figura& figura, const Lamina& lamina) {
  const Disposicion& d = lamina.disposicion;
  std::vector<std::uint32_t> recoloreados;  // outlives the image
  const MapaCairo mapa(figura, PixelesDelTema(figura, lamina, recoloreados), "PDF");  // outlives the page
  Lienzo lienzo(cairo_pdf_surface_create_for_stream(EscribirEnArchivo, archivo,
                                                    d.anchoPagina * d.puntosPorPixel,
                                                    d.altoPagina * d.puntosPorPixel),
                "PDF");
  cairo_pdf_surface_set_metadata(lienzo.Superficie(), CAIRO_PDF_METADATA_TITLE, kTitulo);
  cairo_pdf_surface_set_metadata(lienzo.Superficie(), CAIRO_PDF_METADATA_CREATOR,
                                 "velindor-render");
  if (!lamina.presentacion.titulo.empty()) {
    cairo_pdf_surface_set_metadata(lienzo.Superficie(), CAIRO_PDF_METADATA_SUBJECT,
                                   lamina.presentacion.titulo.c_str());
  }
  Comprobar(cairo_surface_status(lienzo.Superficie()), "PDF");
  DibujarEnPagina(lienzo, mapa, lamina, "PDF");
}

// The SVG is gathered in memory, to be completed before it is written.
struct TextoSvg {
  std::string texto;
  bool sinMemoria = false;
};

// No exception may cross the library's frames: memory that runs out is
// told by the status, and remembered.
extern "C" cairo_status_t EscribirEnTexto(void* destino, const unsigned char* datos,
                                          unsigned int largo) {
  auto* svg = static_cast<TextoSvg*>(destino);
  try {
    svg->texto.append(reinterpret_cast<const char*>(datos), largo);
  } catch (const std::bad_alloc&) {
    svg->sinMemoria = true;
    return CAIRO_STATUS_NO_MEMORY;
  }
  return CAIRO_STATUS_SUCCESS;
}

std::string EscaparXml(const std::string& texto) {
  std::string s;
  for (char c : texto) {
    switch (c) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      default: s += c;
    }
  }
  return s;
}

// The SVG's type is drawn as glyph outlines, which no reader takes for
// text; the title and the description carry the legend as text, for search
// and for screen readers.
void ProducirSvg(std::FILE* archivo, const Figura& figura, const Lamina& lamina) {
  const Disposicion& d = lamina.disposicion;
  TextoSvg salida;
  std::vector<std::uint32_t> recoloreados;  // outlives the image
  try {
    const MapaCairo mapa(figura, PixelesDelTema(figura, lamina, recoloreados), "SVG");  // outlives the page
    Lienzo lienzo(cairo_svg_surface_create_for_stream(EscribirEnTexto, &salida,
                                                      d.anchoPagina * d.puntosPorPixel,
                                                      d.altoPagina * d.puntosPorPixel),
                  "SVG");
    DibujarEnPagina(lienzo, mapa, lamina, "SVG");
  } catch (const ErrorEscritura&) {
    if (salida.sinMemoria) throw std::bad_alloc();
    throw;
  }
  if (salida.sinMemoria) throw std::bad_alloc();
  std::string& svg = salida.texto;
  std::string descripcion;
  if (lamina.presentacion.Texto()) {
    for (const LineaLeyenda& l : Leyenda(lamina)) {
      descripcion += (descripcion.empty() ? "" : "\n") + EscaparXml(l.texto);
    }
  }
  const std::string& titulo =
      lamina.presentacion.titulo.empty() ? std::string(kTitulo) : lamina.presentacion.titulo;
  std::string cabecera = "\n<title>" + EscaparXml(titulo) + "</title>\n";
  if (!descripcion.empty()) cabecera += "<desc>" + descripcion + "</desc>\n";
  const std::size_t svgAbre = svg.find("<svg");
  const std::size_t fin = svgAbre == std::string::npos ? svgAbre : svg.find('>', svgAbre);
  if (fin != std::string::npos) svg.insert(fin + 1, cabecera);
  // The map's pixels stay sharp squares when the page is enlarged, as in
  // the PDF, where the image is marked not to be interpolated.
  for (std::size_t i = svg.find("<image "); i != std::string::npos;
       i = svg.find("<image ", i + 1)) {
    svg.insert(i + 7, "image-rendering=\"optimizeSpeed\" ");
  }
  std::fwrite(svg.data(), 1, svg.size(), archivo);
}

// Once the page is done or has failed, and its surface is gone.
struct AlTerminarSoltarTipos {
  ~AlTerminarSoltarTipos() { SoltarTipos(); }
};

std::string Minusculas(std::string_view texto) {
  std::string s(texto);
  for (char& c : s) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return s;
}

}  // namespace

std::optional<FormatoSalida> FormatoDeNombre(std::string_view nombre) {
  if (nombre == "png") return FormatoSalida::Png;
  if (nombre == "pdf") return FormatoSalida::Pdf;
  if (nombre == "svg") return FormatoSalida::Svg;
  return std::nullopt;
}

std::optional<FormatoSalida> FormatoDeExtension(std::string_view ruta) {
  const std::size_t barra = ruta.rfind('/');
  const std::string_view nombre = barra == std::string_view::npos ? ruta : ruta.substr(barra + 1);
  const std::size_t punto = nombre.rfind('.');
  if (punto == std::string_view::npos || punto == 0) return std::nullopt;  // ".pdf" is a name
  return FormatoDeNombre(Minusculas(nombre.substr(punto + 1)));
}

void EscribirFigura(DestinoEscritura& destino, FormatoSalida formato, const Figura& figura,
                    const Presentacion& presentacion) {
  const SuperficieRaster& s = figura.superficie;
  const Lamina lamina = LaminaDeLaFigura(figura, presentacion);
  switch (formato) {
    case FormatoSalida::Png: {
      const OpcionesPng opciones{kPuntosPorPulgadaPagina / lamina.disposicion.puntosPorPixel};
      if (!presentacion.Algo()) {
        destino.Escribir([&](std::FILE* archivo) {
          CodificarPng(archivo, s.AnchoPx(), s.AltoPx(), s.Pixeles(), opciones);
        });
        return;
      }
      destino.Escribir([&](std::FILE* archivo) {
        const std::vector<std::uint32_t> pixeles = PixelesDeLaPagina(figura, lamina);
        CodificarPng(archivo, lamina.disposicion.anchoPagina, lamina.disposicion.altoPagina,
                     pixeles.data(), opciones);
      });
      return;
    }
    case FormatoSalida::Pdf:
      destino.Escribir([&](std::FILE* archivo) {
        const AlTerminarSoltarTipos soltar;
        ProducirPdf(archivo, figura, lamina);
      });
      return;
    case FormatoSalida::Svg:
      destino.Escribir([&](std::FILE* archivo) {
        const AlTerminarSoltarTipos soltar;
        ProducirSvg(archivo, figura, lamina);
      });
      return;
  }
}

void EscribirFigura(DestinoEscritura& destino, FormatoSalida formato, const Figura& figura,
                    const Superposiciones& cuales, int escala) {
  Presentacion p;
  p.cuales = cuales;
  p.escala = escala;
  EscribirFigura(destino, formato, figura, p);
}

}  // namespace velindor
