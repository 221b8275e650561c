import { fileURLToPath } from 'node:url';
import { defineConfig } from 'vite';
import { VitePWA } from 'vite-plugin-pwa';

// The core comes from the WebAssembly build (make web-nucleo); the site is
// written to build-web/sitio/ with relative paths, so any static host and
// any folder on it will do.
const nucleo = fileURLToPath(new URL('../build-web/nucleo/bin/velindor_nucleo.mjs', import.meta.url));
const wasm = fileURLToPath(new URL('../build-web/nucleo/bin/velindor_nucleo.wasm', import.meta.url));
const tablas = fileURLToPath(new URL('../build-web/nucleo/bin/velindor_tablas.json', import.meta.url));

// Offline and installable: a web app manifest, and a service worker (Workbox,
// through vite-plugin-pwa) that precaches every file of the site, the
// WebAssembly included, on the first visit and updates itself on the next.
const pwa = VitePWA({
  registerType: 'autoUpdate',
  // Registered by the page itself once its first frame is drawn (main.js).
  injectRegister: false,
  includeAssets: ['icono.svg'],
  manifest: {
    name: 'Velindor',
    short_name: 'Velindor',
    description: 'Dónde domina la gravedad de cada uno de dos cuerpos celestes',
    lang: 'es',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#101418',
    theme_color: '#101418',
    icons: [
      { src: 'icono-192.png', sizes: '192x192', type: 'image/png' },
      { src: 'icono-512.png', sizes: '512x512', type: 'image/png' },
      { src: 'icono-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
      { src: 'icono.svg', sizes: 'any', type: 'image/svg+xml' },
    ],
  },
  workbox: {
    globPatterns: ['**/*.{html,js,css,wasm,svg,png,webmanifest}'],
    maximumFileSizeToCacheInBytes: 8 * 1024 * 1024,
    cleanupOutdatedCaches: true,
    clientsClaim: true,
    // A link's fragment never reaches the server; any path of the site
    // opens the page.
    navigateFallback: 'index.html',
  },
});

// The WebAssembly is asked for as soon as the page is read, not once the
// script that needs it has been loaded and run.
const precargarWasm = {
  name: 'velindor-precargar-wasm',
  transformIndexHtml: {
    order: 'post',
    handler(html, { bundle }) {
      const wasm = bundle && Object.values(bundle).find((f) => f.fileName.endsWith('.wasm'));
      if (!wasm) return html;
      const attrs = { rel: 'preload', href: `./${wasm.fileName}`, as: 'fetch', type: 'application/wasm', crossorigin: '' };
      return [{ tag: 'link', attrs, injectTo: 'head-prepend' }];
    },
  },
};

export default defineConfig({
  base: './',
  plugins: [pwa, precargarWasm],
  resolve: {
    alias: [
      { find: /^@nucleo-wasm(?=\?|$)/, replacement: wasm },
      { find: /^@nucleo$/, replacement: nucleo },
      { find: /^@tablas$/, replacement: tablas },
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
