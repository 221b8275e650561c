// The bindings to the core: one instance on the page for the quick calls
// (presets, number reading, figures, readout, scale text) and Web Workers for
// the heavy ones (a run, the explore view's pixels), so input never waits.
import createVelindor from '@nucleo';

let principal;

export function cargarNucleo() {
  principal ??= createVelindor();
  return principal;
}

function nuevoTrabajador() {
  return new Worker(new URL('./trabajador.js', import.meta.url), { type: 'module' });
}

let siguienteId = 1;

// One worker and the replies it still owes.
class Trabajador {
  constructor() {
    this.worker = nuevoTrabajador();
    this.pendientes = new Map();
    this.worker.onmessage = ({ data }) => {
      const p = this.pendientes.get(data.id);
      this.pendientes.delete(data.id);
      p?.resolver(data);
    };
    this.worker.onerror = (e) => {
      for (const p of this.pendientes.values()) p.rechazar(e);
      this.pendientes.clear();
    };
  }

  pedir(mensaje, transferir = []) {
    const id = siguienteId++;
    return new Promise((resolver, rechazar) => {
      this.pendientes.set(id, { resolver, rechazar });
      this.worker.postMessage({ ...mensaje, id }, transferir);
    });
  }

  get ocupado() {
    return this.pendientes.size > 0;
  }

  terminar() {
    this.worker.terminate();
    for (const p of this.pendientes.values()) p.rechazar(new Error('cancelado'));
    this.pendientes.clear();
  }
}

// "Ejecutar" in its own worker. A new run while one is still going (a huge
// scenario can take long) ends the old worker and starts afresh.
export class Ejecutor {
  constructor() {
    this.trabajador = new Trabajador();
  }

  listo() {
    return this.trabajador.pedir({ tipo: 'listo' });
  }

  async ejecutar(escenario, escala, fondo) {
    if (this.trabajador.ocupado) {
      this.trabajador.terminar();
      this.trabajador = new Trabajador();
    }
    const { resultado, ms } = await this.trabajador.pedir({ tipo: 'ejecutar', escenario, escala, fondo });
    return { ...resultado, pixeles: new Uint8ClampedArray(resultado.pixeles), ms };
  }
}

// The explore view's pixels, split into one band of rows per worker.
export class Piscina {
  constructor(cantidad = Math.max(2, Math.min(navigator.hardwareConcurrency || 2, 8))) {
    this.trabajadores = Array.from({ length: cantidad }, () => new Trabajador());
  }

  listo() {
    return Promise.all(this.trabajadores.map((t) => t.pedir({ tipo: 'listo' })));
  }

  // Resolves to the RGBA pixels of the whole view.
  async mapa(escenario, vista) {
    const n = this.trabajadores.length;
    const salida = new Uint8ClampedArray(vista.ancho * vista.alto * 4);
    const bandas = [];
    for (let i = 0; i < n; i++) {
      const filaInicio = Math.floor((vista.alto * i) / n);
      const filaFin = Math.floor((vista.alto * (i + 1)) / n);
      if (filaFin > filaInicio) {
        bandas.push(this.trabajadores[i].pedir({ tipo: 'mapa', escenario, vista, filaInicio, filaFin }));
      }
    }
    for (const { filaInicio, pixeles } of await Promise.all(bandas)) {
      salida.set(new Uint8Array(pixeles), filaInicio * vista.ancho * 4);
    }
    return salida;
  }
}
