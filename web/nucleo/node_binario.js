// Under node the WebAssembly beside this module (_scriptDir is its URL) is read from the file
// system (node's fetch cannot read a file: URL), unless the caller passed
// its bytes as wasmBinary.
if (typeof process == 'object' && typeof process.versions == 'object' &&
    typeof process.versions.node == 'string' && typeof window == 'undefined' &&
    typeof importScripts != 'function' && !Module['wasmBinary'] && require) {
  Module['wasmBinary'] = require('fs').readFileSync(new URL('velindor_nucleo.wasm', _scriptDir));
}
