#pragma once

#include <cstdint>
#include <vector>

#include "analysis/figura.h"
#include "analysis/geometria_superposicion.h"
#include "render/lamina.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace velindor {

// The sheet of a finished run: its picture's size and frame, and the page
// laid out round it.
Lamina LaminaDeLaFigura(const Figura& figura, const Presentacion& presentacion);
Lamina LaminaDeLaFigura(const Figura& figura, const Superposiciones& cuales, int escala);

// The legend's lines, in the order they are drawn: the key of both regions,
// then each chosen figure. A chosen figure that is not on the picture, because
// it does not exist, lies wholly outside the image, is smaller than a pixel or
// is hidden inside a body, gets a line that says so and no sample.
std::vector<LineaLeyenda> Leyenda(const Lamina& lamina);

// Draws the page with `cr`, whose user units must be the page's pixels
// (pixel (c, f) covers [c, c + 1) x [f, f + 1)): the page's colour, the
// run's picture `mapa` (already in the theme's colours), the chosen figures antialiased, a
// legend, body labels, a scale bar, axes and title, the text in DejaVu Sans
// (or the sans-serif face fontconfig offers). A mirrored frame (a negative
// distance) mirrors the figures with the map.
void DibujarPagina(cairo_t* cr, cairo_surface_t* mapa, const Lamina& lamina);

// Only the figures, legend and scale bar over a map at the origin, as
// DibujarPagina draws them; nothing when no text is drawn.
void DibujarSuperposiciones(cairo_t* cr, const Lamina& lamina);

// Gives back what the drawing library and fontconfig keep between drawings
// (font caches, the parsed configuration), so that a leak checker sees
// every block freed. Only when no drawing is under way; a later drawing
// loads them again.
void SoltarTipos();

// The page as 0xFFRRGGBB pixels, rows top to bottom; when nothing is drawn
// round or over the run's picture, its pixels unchanged. Throws
// std::bad_alloc, or ErrorEscritura when the drawing fails.
std::vector<std::uint32_t> PixelesDeLaPagina(const Figura& figura, const Lamina& lamina);

// The run's raster in the theme's colours; on paper a ring map's dots are
// grown so that each region's tone reads apart from the page.
std::vector<std::uint32_t> MapaEnElTema(const Figura& figura, Tema tema);
std::vector<std::uint32_t> PixelesConSuperposiciones(const Figura& figura,
                                                     const Superposiciones& cuales, int escala);

}  // namespace velindor
