// What the browser tests and the benchmark share: the built site served from
// 127.0.0.1 by Vite's own preview server, and Debian's Chromium driven by
// Playwright's library.
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { preview } from 'vite';

export const RAIZ = fileURLToPath(new URL('../..', import.meta.url));
export const SITIO = join(RAIZ, 'build-web/sitio');
export const CHROMIUM = process.env.VELINDOR_CHROMIUM || '/usr/bin/chromium';

// Serves build-web/sitio/ (or the built site copied to `carpeta`) on a free
// port; resolves to {url, cerrar}.
export async function servirSitio({ carpeta = SITIO } = {}) {
  const servidor = await preview({
    root: fileURLToPath(new URL('..', import.meta.url)),
    configFile: fileURLToPath(new URL('../vite.config.js', import.meta.url)),
    logLevel: 'silent',
    build: { outDir: carpeta },
    preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  const { port } = servidor.httpServer.address();
  return { url: `http://127.0.0.1:${port}/`, cerrar: () => servidor.close() };
}

// Headless Chromium; Playwright gives it a fresh profile of its own and
// removes it when the browser closes.
export function abrirNavegador() {
  return chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
  });
}

// Until the ring map has finished (drawn or stopped on a fault) and the
// explore view has been drawn.
export async function esperarListo(pagina) {
  await pagina.waitForFunction(() => {
    const m = document.getElementById('mapa').dataset.estado;
    const e = document.getElementById('explorar').dataset.estado;
    return (m === 'listo' || m === 'error') && e === 'listo';
  });
}
