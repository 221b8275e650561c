#include "plot/aritmetica.h"

namespace velindor::aritmetica {

void Fallar(TipoFallo tipo, const char* donde) { throw FalloEjecucion(tipo, donde); }

}  // namespace velindor::aritmetica
