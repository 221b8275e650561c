// The explore view's canvas, as the view sees it: the scenes go to its
// painter, in the painter's worker when the page has one, on this page
// otherwise; the frames' bands go there from the core's workers (straight
// to the painter's worker when it started them, through this page
// otherwise). Either way a drawing, or a frame, resolves once it is on
// screen, to the time it was drawn.
import { atender, Pintor } from '../pintor.js';
import { pngDe } from './pintor_remoto.js';

function lienzoDePagina(ancho, alto) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(ancho, alto);
  return Object.assign(document.createElement('canvas'), { width: ancho, height: alto });
}

const siguienteCuadro = () => new Promise((resolver) => requestAnimationFrame(() => resolver(performance.timeOrigin + performance.now())));

export class LienzoExplorar {
  // `remoto`: the painter's worker (a PintorRemoto), or null.
  constructor(canvas, remoto) {
    this.canvas = canvas;
    this.remoto = remoto?.tomar('explorar', canvas) ? remoto : null;
    this.numero = 0;  // the frames and masks asked for
    this.esperas = new Map();  // what waits for each, by number
    this.hechos = new Map();  // those on screen before anything waited for them
    const alCuadro = (r) => {
      const esperar = this.esperas.get(r.n);
      this.esperas.delete(r.n);
      if (esperar) esperar(r);
      else this.hechos.set(r.n, r);
      // Only the last few unclaimed are kept.
      while (this.hechos.size > 8) this.hechos.delete(this.hechos.keys().next().value);
    };
    if (this.remoto) {
      this.remoto.alCuadro = alCuadro;
    } else {
      this.local = new Pintor(canvas.getContext('2d', { alpha: false }), lienzoDePagina);
      this.alCuadroLocal = (r) => siguienteCuadro().then((hecho) => alCuadro({ ...r, hecho }));
    }
  }

  // True when the core's workers send their bands to the painter themselves.
  get directo() {
    return this.remoto !== null;
  }

  enviar(mensaje, transferir = [], esperar = false) {
    if (this.remoto) return this.remoto.enviar(mensaje, transferir, esperar);
    const r = atender(this.local, mensaje, this.alCuadroLocal);
    if (mensaje.tipo !== 'dibujar') return r;
    return r.then((d) => siguienteCuadro().then((hecho) => ({ ...d, hecho })));
  }

  tamano(ancho, alto) {
    this.enviar({ tipo: 'tamano', ancho, alto });
  }

  // A new frame's (or mask's) number.
  nuevo() {
    return ++this.numero;
  }

  // Frame `n` starts: `clase` 'mapa' or 'mascara', of `vista`; with
  // `escena`, the view as it is now is drawn at once.
  empezar(n, clase, vista, escena = null) {
    this.enviar({ tipo: 'empezar', n, clase, vista, escena });
  }

  // A band's pixels that came through this page, moved to the painter;
  // `devolver(buffer)` gets the buffer back once they are in the frame.
  banda(n, filaInicio, filaFin, ancho, pixeles, devolver) {
    const buffer = pixeles?.buffer ?? null;
    this.enviar({ tipo: 'banda', n, filaInicio, filaFin, ancho, buffer }, this.remoto && buffer ? [buffer] : [], true).then(
      (r) => devolver?.(r?.buffer),
    );
  }

  // Resolves once frame `n` is on screen, to {hecho, bandas, pintado}: when
  // it was on screen, when its last band came, when it was drawn (on this
  // page's clock).
  cuadro(n) {
    const listo = this.hechos.get(n);
    const r = listo
      ? Promise.resolve(listo)
      : new Promise((resolver) => {
          this.esperas.set(n, resolver);
        });
    this.hechos.delete(n);
    return r.then((d) => {
      this.canvas.dataset.clave = d.clave ? d.clave.map((v) => Math.round(v)).join(',') : '';
      const local = (t) => t - performance.timeOrigin;
      return { hecho: local(d.hecho), bandas: local(d.bandas), pintado: local(d.pintado) };
    });
  }

  // Resolves to the time (on this page's clock) the scene was drawn. Where
  // the key went is written on the canvas (x,y,ancho,alto in its pixels).
  async dibujar(escena) {
    const r = await this.enviar({ tipo: 'dibujar', escena }, [], true);
    this.canvas.dataset.clave = r.clave ? r.clave.map((v) => Math.round(v)).join(',') : '';
    return r.hecho - performance.timeOrigin;
  }

  // The canvas as it shows now, as a PNG blob (null if it cannot be made).
  png() {
    return this.remoto ? this.remoto.png('explorar') : pngDe(this.canvas);
  }
}
