// The real core for the unit tests, loaded under node from the WebAssembly build.
import { existsSync, readFileSync } from 'node:fs';
import createVelindor from '@nucleo';

const wasm = new URL('../../build-web/nucleo/bin/velindor_nucleo.wasm', import.meta.url);

export function cargar() {
  return createVelindor(existsSync(wasm) ? { wasmBinary: readFileSync(wasm) } : {});
}
