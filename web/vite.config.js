import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';

// The core comes from the WebAssembly build (make web-nucleo); the site is
// written to build-web/sitio/ with relative paths, so any static host and
// any folder on it will do.
const nucleo = fileURLToPath(new URL('../build-web/nucleo/bin/velindor_nucleo.mjs', import.meta.url));
const wasm = fileURLToPath(new URL('../build-web/nucleo/bin/velindor_nucleo.wasm', import.meta.url));

export default defineConfig({
  base: './',
  resolve: {
    alias: [
      { find: /^@nucleo-wasm(?=\?|$)/, replacement: wasm },
      { find: /^@nucleo$/, replacement: nucleo },
    ],
  },
  build: {
    outDir: fileURLToPath(new URL('../build-web/sitio', import.meta.url)),
    emptyOutDir: true,
    target: 'es2022',
  },
  worker: { format: 'es' },
  server: { host: '127.0.0.1', port: 8080, fs: { allow: ['..'] } },
  preview: { host: '127.0.0.1', port: 8080, strictPort: true },
  test: { include: ['pruebas/**/*.test.js'], environment: 'node' },
});
