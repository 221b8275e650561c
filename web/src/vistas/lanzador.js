// Launching a particle by hand on the explore map. With launching on, a press
// on the map sets the start, dragging sets the velocity (an arrow from the
// start to the pointer), and letting go launches it; a press let go where it
// was still reads the point; Escape gives it up. Wheel, pinch and keys keep
// moving the view, and with launching off a drag pans as always. This layer
// listens on the map's frame before the map does and keeps to itself only
// the presses it takes.
//
// The arrow's length on screen gives the speed, whatever the zoom:
// PIXELES_POR_UNIDAD CSS pixels are the pair's own speed unit ωd (the minor
// body's speed about the major one, about 1 km/s for Earth-Moon).
export const PIXELES_POR_UNIDAD = 150;

export class Lanzador {
  // `explorar`: the explore view; `unidadVelocidad()`: ωd in m/s, 0 without
  // a scenario that has one; `alArrastrar(inicio)` while the arrow
  // moves ({x, y, vx, vy}), `alSoltar(inicio)` on release, `alCancelar()`
  // when the drag is given up.
  constructor({ marco, explorar, unidadVelocidad, alArrastrar, alSoltar, alCancelar }) {
    this.explorar = explorar;
    this.unidadVelocidad = unidadVelocidad;
    this.canvas = explorar.canvas;
    this.alArrastrar = alArrastrar;
    this.alSoltar = alSoltar;
    this.alCancelar = alCancelar;
    this.activo = false;
    this.arrastre = null;  // {id, inicio: [px, py], metros: [x, y], pos}
    const captura = { capture: true };
    marco.addEventListener('pointerdown', (e) => this.presionar(e), captura);
    marco.addEventListener('pointermove', (e) => this.mover(e), captura);
    marco.addEventListener('pointerup', (e) => this.soltar(e, true), captura);
    marco.addEventListener('pointercancel', (e) => this.soltar(e, false), captura);
    // Escape gives a drag up without launching.
    window.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' && this.arrastre) this.cancelar();
    });
  }

  presionar(e) {
    if (!this.activo || e.target !== this.canvas || !(this.unidadVelocidad() > 0)) return;
    if (this.arrastre) {
      // A second finger: the launch is given up and the pinch goes on to the map.
      this.cancelar();
      return;
    }
    if (!e.isPrimary || e.button !== 0) return;
    e.stopPropagation();
    this.canvas.setPointerCapture?.(e.pointerId);
    const pos = this.explorar.posicion(e);
    this.arrastre = { id: e.pointerId, inicio: pos, metros: this.explorar.aMetros(...pos), pos, movido: false };
  }

  mover(e) {
    const a = this.arrastre;
    if (!a || e.pointerId !== a.id) return;
    e.stopPropagation();
    a.pos = this.explorar.posicion(e);
    if (!a.movido && Math.hypot(a.pos[0] - a.inicio[0], a.pos[1] - a.inicio[1]) < 4 * this.explorar.escala) return;
    a.movido = true;
    this.alArrastrar?.(this.inicio());
  }

  soltar(e, lanzar) {
    const a = this.arrastre;
    if (!a || e.pointerId !== a.id) return;
    e.stopPropagation();
    this.arrastre = null;
    if (!lanzar) {
      this.alCancelar?.();
      return;
    }
    a.pos = this.explorar.posicion(e);
    if (!a.movido) {
      this.alCancelar?.();
      this.explorar.leer(...a.inicio, true);
      return;
    }
    this.alSoltar?.(this.inicio(a));
  }

  cancelar() {
    if (!this.arrastre) return;
    this.arrastre = null;
    this.alCancelar?.();
  }

  // The start the arrow gives now: the pressed point in metres, and the
  // velocity from the arrow's length in CSS pixels.
  inicio(a = this.arrastre) {
    const ex = this.explorar;
    const escala = ex.escala;
    const ud = this.unidadVelocidad();
    const dx = (a.pos[0] - a.inicio[0]) / escala;
    const dy = (a.pos[1] - a.inicio[1]) / escala;
    return { x: a.metros[0], y: a.metros[1], vx: (dx * ud) / PIXELES_POR_UNIDAD, vy: (dy * ud) / PIXELES_POR_UNIDAD };
  }

  // The arrow for the painter: from the start, as long on screen as dragged.
  flecha(inicio) {
    const ud = this.unidadVelocidad();
    if (!(ud > 0)) return null;
    const mpp = this.explorar.vista.metrosPorPixel * this.explorar.escala;
    const k = (PIXELES_POR_UNIDAD * mpp) / ud;
    return { x: inicio.x, y: inicio.y, dx: inicio.vx * k, dy: inicio.vy * k };
  }
}
