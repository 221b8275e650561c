import { readFile, stat } from 'node:fs/promises';
import { join, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import { gzipSync } from 'node:zlib';
import { defineConfig } from 'vite';
import { VitePWA } from 'vite-plugin-pwa';
import { textosIniciales } from './textos_html.js';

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
  includeAssets: ['icono-48.png'],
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
    // PNG only: an SVG icon would be laid out as a document of its own on
    // the page's main thread whenever the browser looks at the manifest.
    // The drawing they come from is docs/icono.svg.
    icons: [
      { src: 'icono-192.png', sizes: '192x192', type: 'image/png' },
      { src: 'icono-512.png', sizes: '512x512', type: 'image/png' },
      { src: 'icono-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
    ],
  },
  workbox: {
    globPatterns: ['**/*.{html,js,css,wasm,json,svg,png,webmanifest}'],
    maximumFileSizeToCacheInBytes: 8 * 1024 * 1024,
    cleanupOutdatedCaches: true,
    clientsClaim: true,
    // A link's fragment never reaches the server; any path of the site
    // opens the page.
    navigateFallback: 'index.html',
  },
});

// The WebAssembly and the core's tables are asked for as soon as the page is
// read, not once the script that needs them has been loaded and run.
const precargarWasm = {
  name: 'velindor-precargar-wasm',
  transformIndexHtml: {
    order: 'post',
    handler(html, { bundle }) {
      const archivos = bundle ? Object.values(bundle) : [];
      return [
        ['.wasm', 'application/wasm'],
        ['.json', 'application/json'],
      ].flatMap(([final, type]) => {
        const f = archivos.find((a) => a.fileName.endsWith(final));
        if (!f) return [];
        const attrs = { rel: 'preload', href: `./${f.fileName}`, as: 'fetch', type, crossorigin: '' };
        return [{ tag: 'link', attrs, injectTo: 'head-prepend' }];
      });
    },
  },
};

// The preview server (make web, the browser tests, the benchmark) sends the
// WebAssembly gzip-compressed to a browser that accepts it, as static hosts
// do: Vite's own compression covers text types only, and the core is the
// site's largest file by far (some 380 KB, 140 KB compressed).
const wasmComprimido = {
  name: 'velindor-wasm-comprimido',
  configurePreviewServer(servidor) {
    const raiz = resolve(servidor.config.root, servidor.config.build.outDir);
    const hechos = new Map();  // path -> {mtimeMs, datos}: compressed once per build of the file
    servidor.middlewares.use(async (req, res, next) => {
      try {
        const ruta = decodeURIComponent(new URL(req.url, 'http://x').pathname);
        if ((req.method !== 'GET' && req.method !== 'HEAD') || !ruta.endsWith('.wasm')) return next();
        if (!/\bgzip\b/.test(req.headers['accept-encoding'] ?? '')) return next();
        const archivo = join(raiz, ruta);
        if (!archivo.startsWith(raiz + sep)) return next();
        const { mtimeMs } = await stat(archivo);
        let hecho = hechos.get(archivo);
        if (hecho?.mtimeMs !== mtimeMs) {
          hecho = { mtimeMs, datos: gzipSync(await readFile(archivo)) };
          hechos.set(archivo, hecho);
        }
        res.setHeader('Content-Type', 'application/wasm');
        res.setHeader('Content-Encoding', 'gzip');
        res.setHeader('Vary', 'Accept-Encoding');
        res.setHeader('Cache-Control', 'no-cache');
        res.setHeader('Content-Length', hecho.datos.length);
        res.end(req.method === 'HEAD' ? undefined : hecho.datos);
      } catch {
        next();
      }
    });
  },
};

export default defineConfig({
  base: './',
  plugins: [textosIniciales, pwa, precargarWasm, wasmComprimido],
  resolve: {
    alias: [
      { find: /^@nucleo-wasm(?=\?|$)/, replacement: wasm },
      { find: /^@nucleo$/, replacement: nucleo },
      { find: /^@tablas(?=\?|$)/, replacement: tablas },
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
