// The bindings to the core: one instance on the page for the quick calls
// (presets, number reading, figures, readout, scale text) and Web Workers for
// the heavy ones (a run, the explore view's pixels), so input never waits.
import urlTablas from '@tablas?url';
import urlWasm from '@nucleo-wasm?url';
import { crearNucleo } from './instancia.js';

let compilado;
let principal;

// The WebAssembly compiled once, as it streams in; from the whole file when
// the host does not serve it as application/wasm.
function compilar() {
  compilado ??= WebAssembly.compileStreaming(fetch(urlWasm)).catch(() =>
    fetch(urlWasm)
      .then((r) => r.arrayBuffer())
      .then((b) => WebAssembly.compile(b)),
  );
  return compilado;
}

// The page's instance answers the constant tables from the copy written when
// the core was built, so that start-up does not wait for the core to build
// them; the copy is a JSON file of its own, fetched beside the WebAssembly
// (read as data, it costs the page far less than the same tables as script).
function leerTablas() {
  return fetch(urlTablas).then((r) => {
    if (!r.ok) throw new Error(`${urlTablas}: ${r.status}`);
    return r.json();
  });
}

export function cargarNucleo() {
  principal ??= Promise.all([compilar().then(crearNucleo), leerTablas()]).then(([m, tablas]) =>
    Object.assign(m, {
      presets: () => tablas.presets,
      cuerpos: () => tablas.cuerpos,
      pares: () => tablas.pares,
      atajo: () => tablas.atajo,
      criterios: () => tablas.criterios,
      criterioJacobi: () => tablas.criterioJacobi,
      paleta: () => tablas.paleta,
    }),
  );
  return principal;
}

let siguienteId = 1;

// One worker and the replies it still owes. With `remoto` (the painter's
// worker), that worker starts it and the two talk through a port: starting a
// worker takes its starter's thread several milliseconds, which the page's
// thread is then spared. `preparar`: this worker also compiles the functions
// the page calls first.
class Trabajador {
  constructor({ preparar = false, remoto = null } = {}) {
    this.pendientes = new Map();
    const fallar = (e) => {
      for (const p of this.pendientes.values()) p.rechazar(e);
      this.pendientes.clear();
    };
    if (remoto) {
      const t = remoto.trabajador(() => fallar(new Error('trabajador')));
      this.worker = t.puerto;
      this.cerrar = t.terminar;
    } else {
      this.worker = new Worker(new URL('./trabajador.js', import.meta.url), { type: 'module' });
      this.worker.onerror = fallar;
      this.cerrar = () => this.worker.terminate();
    }
    this.worker.onmessage = ({ data }) => {
      const p = this.pendientes.get(data.id);
      if (data.tipo === 'avance') {
        p?.alAvance?.(data);
        return;
      }
      this.pendientes.delete(data.id);
      p?.resolver(data);
    };
    compilar().then((modulo) => this.worker.postMessage({ tipo: 'modulo', modulo, preparar }));
  }

  // `alAvance` hears the request's progress reports, if it sends any.
  pedir(mensaje, transferir = [], alAvance = null) {
    const id = siguienteId++;
    return new Promise((resolver, rechazar) => {
      this.pendientes.set(id, { resolver, rechazar, alAvance });
      this.worker.postMessage({ ...mensaje, id }, transferir);
    });
  }

  // A drawn band's buffer back to the worker, for its next one to fill.
  // The array that held it is empty afterwards.
  devolver(pixeles) {
    const buffer = pixeles?.buffer;
    if (!(buffer instanceof ArrayBuffer) || buffer.byteLength === 0) return;
    this.worker.postMessage({ tipo: 'devolver', buffer }, [buffer]);
  }

  get ocupado() {
    return this.pendientes.size > 0;
  }

  terminar() {
    this.cerrar();
    for (const p of this.pendientes.values()) p.rechazar(new Error('cancelado'));
    this.pendientes.clear();
  }
}

// "Ejecutar" in its own worker. A new run while one is still going (a huge
// scenario can take long) ends the old worker and starts afresh, and so does
// stopping it: a run cannot be interrupted inside the core.
export class Ejecutor {
  constructor(remoto = null) {
    this.remoto = remoto;
    this.trabajador = new Trabajador({ remoto });
  }

  // `alAvance({hechos, total, anchoTotal})`: the rings done and their number,
  // first before the first ring. Rejects if the run is stopped or replaced.
  async ejecutar(escenario, escala, fondo, alAvance = null) {
    this.detener();
    const { resultado, ms } = await this.trabajador.pedir({ tipo: 'ejecutar', escenario, escala, fondo }, [], alAvance);
    return { ...resultado, ms };
  }

  // Ends the run under way, if any; true if there was one.
  detener() {
    if (!this.trabajador.ocupado) return false;
    this.trabajador.terminar();
    this.trabajador = new Trabajador({ remoto: this.remoto });
    return true;
  }
}

// The explore view's pixels, split into one band of rows per worker.
export class Piscina {
  constructor({ cantidad = Math.max(2, Math.min(navigator.hardwareConcurrency || 2, 8)), remoto = null } = {}) {
    // The first also readies the page's own calls while the run's worker
    // computes the first run.
    this.trabajadores = Array.from({ length: cantidad }, (_, i) => new Trabajador({ preparar: i === 0, remoto }));
  }

  // Hands each band's RGBA pixels to `alBanda(filaInicio, filaFin, pixeles,
  // devolver)` as it arrives, to be drawn at once; the array goes back to its
  // worker when alBanda returns, unless alBanda moved its buffer elsewhere:
  // then `devolver(buffer)` hands it back later. Resolves, once all are in,
  // to the longest time a worker spent computing.
  // `criterio` names the map's rule; `alFallo(informe)` hears when the
  // scenario does not admit it; `parametro`, the jacobi criterion's C.
  // With `cuadro` (the frame's number), workers the painter's worker started
  // send it their bands straight, and alBanda hears only of the others'.
  async mapa(escenario, vista, alBanda, criterio = 'aceleracion', alFallo = null, parametro = undefined, cuadro = undefined) {
    const n = this.trabajadores.length;
    const bandas = [];
    for (let i = 0; i < n; i++) {
      const filaInicio = Math.floor((vista.alto * i) / n);
      const filaFin = Math.floor((vista.alto * (i + 1)) / n);
      if (filaFin > filaInicio) {
        const trabajador = this.trabajadores[i];
        const banda = trabajador.pedir({ tipo: 'mapa', escenario, vista, filaInicio, filaFin, criterio, parametro, cuadro });
        bandas.push(
          banda.then((b) => {
            if (b.fallo) alFallo?.(b.fallo);
            if (b.pintor) return b.ms;
            const pixeles = new Uint8ClampedArray(b.pixeles);
            alBanda(b.filaInicio, b.filaFin, pixeles, (buffer) => {
              if (buffer instanceof ArrayBuffer && buffer.byteLength > 0) trabajador.devolver(new Uint8ClampedArray(buffer));
            });
            trabajador.devolver(pixeles);
            return b.ms;
          }),
        );
      }
    }
    return Math.max(0, ...(await Promise.all(bandas)));
  }
}
