#include "render/figura_pedida.h"

#include <string>
#include <utility>
#include <vector>

#include "analysis/vistas.h"
#include "render/superposicion.h"
#include "render/trayectorias.h"

namespace velindor {

FiguraPedida PrepararFigura(const OpcionesRender& op) {
  FiguraPedida f;
  std::vector<Trayectoria> trayectorias = IntegrarTrayectorias(op);
  ParametrosCriterio parametros = op.parametros;
  parametros.jacobi = JacobiElegida(op, trayectorias);
  f.opciones.escala = op.escala;
  f.opciones.denso = op.denso;
  // A criterion with a parameter is drawn by its copy at the parameter
  // asked for; the others as they are.
  if (op.criterio->prepararCon != nullptr) {
    f.conParametros = std::make_unique<const Criterio>(op.criterio->Con(parametros));
  }
  f.opciones.criterio = f.conParametros ? f.conParametros.get() : op.criterio;
  // A view other than the window's own frame at its own size.
  if (op.vista || op.tamano) {
    const int ancho = op.tamano ? (*op.tamano)[0] : kAnchoAreaPx;
    const int alto = op.tamano ? (*op.tamano)[1] : kAltoAreaPx;
    const PedidoVista pedido = op.vista.value_or(PedidoVista{NombreVista::Sistema});
    const bool marcoDeLaVentana =
        pedido.nombre == NombreVista::Sistema && ancho == kAnchoAreaPx && alto == kAltoAreaPx;
    if (!marcoDeLaVentana) {
      f.opciones.vista = ResolverVista(pedido, op.datos, *f.opciones.criterio, ancho, alto);
      if (!f.opciones.vista) {
        throw VistaNoEncuadrable(
            "la vista «" + std::string(NombreDeVista(pedido.nombre.value_or(NombreVista::Sistema))) +
            "» no se puede encuadrar en este escenario");
      }
    }
  }
  f.presentacion = PresentacionElegida(op);
  f.presentacion.jacobi = parametros.jacobi;
  f.presentacion.trayectorias = std::move(trayectorias);
  return f;
}

PaginaPixeles PaginaDeLaFigura(const Figura& figura, const Presentacion& presentacion) {
  PaginaPixeles p;
  const Lamina lamina = LaminaDeLaFigura(figura, presentacion);
  p.pixeles = PixelesDeLaPagina(figura, lamina);
  if (presentacion.Algo()) {
    p.ancho = lamina.disposicion.anchoPagina;
    p.alto = lamina.disposicion.altoPagina;
  } else {
    p.ancho = figura.superficie.AnchoPx();
    p.alto = figura.superficie.AltoPx();
  }
  return p;
}

PaginaPixeles ImagenPedida(const OpcionesRender& op, IndicadorProgreso& progreso) {
  const FiguraPedida pedida = PrepararFigura(op);
  const Figura figura = DibujarFigura(op.datos, pedida.opciones, progreso);
  return PaginaDeLaFigura(figura, pedida.presentacion);
}

}  // namespace velindor
