// What the browser tests and the benchmark share: the built site served from
// 127.0.0.1 by Vite's own preview server, and Debian's Chromium driven by
// Playwright's library.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { preview } from 'vite';

export const RAIZ = fileURLToPath(new URL('../..', import.meta.url));
export const SITIO = join(RAIZ, 'build-web/sitio');
export const CHROMIUM = process.env.VELINDOR_CHROMIUM || '/usr/bin/chromium';

// Serves build-web/sitio/ on a free port; resolves to {url, cerrar}.
export async function servirSitio({ comprimir = false } = {}) {
  const servidor = await preview({
    root: fileURLToPath(new URL('..', import.meta.url)),
    configFile: fileURLToPath(new URL('../vite.config.js', import.meta.url)),
    logLevel: 'silent',
    preview: { host: '127.0.0.1', port: 0, strictPort: false, open: false },
  });
  const { port } = servidor.httpServer.address();
  void comprimir;
  return { url: `http://127.0.0.1:${port}/`, cerrar: () => servidor.close() };
}

// Headless Chromium with a fresh profile that is removed on close.
export async function abrirNavegador() {
  const perfil = mkdtempSync(join(tmpdir(), 'velindor-chromium-'));
  const contexto = await chromium.launchPersistentContext(perfil, {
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
    viewport: { width: 1280, height: 900 },
  });
  return {
    contexto,
    async cerrar() {
      await contexto.close();
      rmSync(perfil, { recursive: true, force: true });
    },
  };
}
