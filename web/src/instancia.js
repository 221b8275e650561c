// One instance of the core from a module compiled once: the page compiles the
// WebAssembly a single time and hands the compiled module to every worker.
import createVelindor from '@nucleo';

export function crearNucleo(modulo) {
  return createVelindor({
    instantiateWasm(importaciones, recibir) {
      WebAssembly.instantiate(modulo, importaciones).then((instancia) => recibir(instancia, modulo));
      return {};
    },
  });
}
