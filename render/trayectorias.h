#pragma once

// Paths over the map: the starts read from --trayectoria, the paths
// integrated by the motion unit, their key lines, their drawing from the
// dense output with start and end marks, and their part of the summary.

#include <array>
#include <string_view>
#include <vector>

#include "analysis/estilo_trayectorias.h"
#include "movimiento/trayectoria.h"
#include "render/argumentos.h"
#include "render/lamina.h"
#include "render/plan_figura.h"

typedef struct _cairo cairo_t;

namespace velindor {

// "X,Y,VX,VY": four numbers in the program's strict notation, metres and m/s
// in the frame that turns with both bodies. Throws ArgumentoNoValido naming
// the text.
EstadoPlano LeerInicioTrayectoria(std::string_view texto);

// The checks of the paths asked for, once every option is read: both masses
// positive and a finite distance other than 0, and no start inside or on a
// body. Throws ArgumentoNoValido.
void ComprobarTrayectorias(const OpcionesRender& op);

// The paths of --trayectoria over --duracion seconds (one period of the pair
// by default). Only for options ComprobarTrayectorias has let through.
std::vector<Trayectoria> IntegrarTrayectorias(const OpcionesRender& op);

// The C a jacobi map and --superponer jacobi are drawn at: --jacobi's when
// given, else the first path's, else C(L1).
ConstanteJacobi JacobiElegida(const OpcionesRender& op, const std::vector<Trayectoria>& t);

// The longest --duracion, in periods of the pair: a path's samples and its
// drawing grow with it.
inline constexpr double kPeriodosMaximos = 1000;

namespace dibujo {

// Each path's line of the key (its number, C and how it ended, in its
// colour and dashes), then one that says what the marks mean.
std::vector<EntradaLeyenda> LeyendaTrayectorias(const Lamina& l);

// Strokes path `k`'s style on the current path: a dark casing, then the
// line in its colour and dashes.
void TrazarTrayectoria(cairo_t* cr, int k, double grosor, Color funda);

// Each path over the map (the map's origin at the user origin), drawn from
// the dense output between the stepper's steps finely enough to be smooth at
// the picture's scale, with a disk at its start, a square at its end, or a
// cross where it hits a body. The numbers beside the starts are labels,
// placed with the others.
void DibujarTrayectorias(cairo_t* cr, const Lamina& l);

// Each path's start in the map's pixels, and the radius of its disk.
std::vector<std::array<double, 2>> IniciosTrayectorias(const Lamina& l);
double RadioInicio(const Lamina& l);

}  // namespace dibujo
}  // namespace velindor
