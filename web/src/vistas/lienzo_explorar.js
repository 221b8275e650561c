// The explore view's canvas, as the view sees it: the frames' bands and the
// scenes go to its painter, in the painter's worker when the page has one,
// on this page otherwise. Either way a drawing resolves once its frame is on
// screen, to the time it was drawn.
import { atender, Pintor } from '../pintor.js';
import { pngDe } from './pintor_remoto.js';

function lienzoDePagina(ancho, alto) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(ancho, alto);
  return Object.assign(document.createElement('canvas'), { width: ancho, height: alto });
}

export class LienzoExplorar {
  // `remoto`: the painter's worker (a PintorRemoto), or null.
  constructor(canvas, remoto) {
    this.canvas = canvas;
    this.remoto = remoto?.tomar('explorar', canvas) ? remoto : null;
    if (!this.remoto) this.local = new Pintor(canvas.getContext('2d', { alpha: false }), lienzoDePagina);
  }

  enviar(mensaje, transferir = [], esperar = false) {
    if (this.remoto) return this.remoto.enviar(mensaje, transferir, esperar);
    const r = atender(this.local, mensaje);
    if (mensaje.tipo !== 'dibujar') return r;
    return r.then(
      (d) => new Promise((resolver) => requestAnimationFrame(() => resolver({ ...d, hecho: performance.timeOrigin + performance.now() }))),
    );
  }

  tamano(ancho, alto) {
    this.enviar({ tipo: 'tamano', ancho, alto });
  }

  empezar(n, previo, ancho, alto) {
    this.enviar({ tipo: 'empezar', n, previo, ancho, alto });
  }

  // A band's pixels, moved to the painter; `devolver(buffer)` gets the
  // buffer back once they are in the frame.
  banda(n, filaInicio, filaFin, ancho, pixeles, devolver) {
    const buffer = pixeles.buffer;
    this.enviar({ tipo: 'banda', n, filaInicio, filaFin, ancho, buffer }, this.remoto ? [buffer] : [], true).then(
      (r) => devolver?.(r?.buffer),
    );
  }

  terminar(n, vista) {
    this.enviar({ tipo: 'terminar', n, vista });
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
