// The page's side of the painter's worker, which draws the two maps' canvases
// once the page has handed them over: neither putting a frame's pixels nor
// handing a canvas to the compositor then takes the page's thread. It also
// starts the core's workers for the page, whose bands then go to it
// straight. Null from `crear` when the browser
// cannot hand a canvas to a worker.

// A canvas of this page as a PNG blob (null if it cannot be made).
export const pngDe = (canvas) => new Promise((resolver) => canvas.toBlob(resolver, 'image/png'));

export class PintorRemoto {
  static crear() {
    if (typeof HTMLCanvasElement === 'undefined' || typeof OffscreenCanvas === 'undefined') return null;
    if (typeof HTMLCanvasElement.prototype.transferControlToOffscreen !== 'function') return null;
    try {
      return new PintorRemoto();
    } catch {
      return null;
    }
  }

  constructor() {
    this.worker = new Worker(new URL('../trabajador_pintor.js', import.meta.url), { type: 'module' });
    this.esperas = new Map();
    this.siguienteId = 1;
    this.fallos = new Map();  // what to do when each worker it started fails
    this.siguienteTrabajador = 1;
    this.alCuadro = null;  // hears each frame the worker puts in place and draws
    this.worker.onmessage = ({ data }) => {
      if (data.tipo === 'fallo') {
        this.fallos.get(data.trabajador)?.();
        return;
      }
      if (data.tipo === 'cuadro') {
        this.alCuadro?.(data);
        return;
      }
      const resolver = this.esperas.get(data.id);
      this.esperas.delete(data.id);
      resolver?.(data);
    };
  }

  // Hands `canvas` to the worker as its `cual` ('explorar' or 'mapa'); false
  // when it cannot be handed over (it is then still the page's to draw).
  tomar(cual, canvas) {
    let lienzo;
    try {
      lienzo = canvas.transferControlToOffscreen();
    } catch {
      return false;
    }
    this.worker.postMessage({ tipo: 'lienzo', cual, lienzo }, [lienzo]);
    return true;
  }

  // A worker of the core, started by this one: the port to talk to it, and
  // how to end it. `alFallar` is called if it fails.
  trabajador(alFallar) {
    const canal = new MessageChannel();
    const trabajador = this.siguienteTrabajador++;
    this.fallos.set(trabajador, alFallar);
    this.worker.postMessage({ tipo: 'trabajador', trabajador, puerto: canal.port2 }, [canal.port2]);
    return {
      puerto: canal.port1,
      terminar: () => {
        this.fallos.delete(trabajador);
        canal.port1.close();
        this.worker.postMessage({ tipo: 'terminarTrabajador', trabajador });
      },
    };
  }

  // The canvas `cual` as it shows now, as a PNG blob (null if it cannot be made).
  async png(cual) {
    const r = await this.enviar({ tipo: 'png', cual }, [], true);
    return r.blob ?? null;
  }

  // A message for the worker; with `esperar`, resolves to its answer.
  enviar(mensaje, transferir = [], esperar = false) {
    const id = this.siguienteId++;
    const respuesta = esperar
      ? new Promise((resolver) => {
          this.esperas.set(id, resolver);
        })
      : null;
    this.worker.postMessage({ ...mensaje, id }, transferir);
    return respuesta;
  }
}
