// Lighthouse's view of the built page (figures, not pass/fail): mobile
// performance and accessibility, with the total blocking time, the layout
// shift and the longest main-thread tasks, first on a quiet machine, then
// with one core kept busy by another process (as a build would). Under that
// load the page's HTML and style are measured alone as well, without the
// page's script: what Lighthouse gives there to a page that runs nothing,
// against which the page's own share of the figures shows. It drives
// Debian's Chromium (CHROME_PATH) through Lighthouse's own command, from npm.
import { spawn } from 'node:child_process';
import { cpSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CHROMIUM, servirSitio, SITIO } from './comun.js';

const LIGHTHOUSE = fileURLToPath(new URL('../node_modules/.bin/lighthouse', import.meta.url));
const TIERRA_LUNA = '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna';
// Each figure is the median of five runs: Lighthouse's own account of its
// variability (docs/variability.md in its repository) finds that the median
// of five halves the spread of single runs, and under load single runs here
// range over twenty points.
const VECES = Number(process.env.VELINDOR_FARO_VECES || 5);

const mediana = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// Lighthouse's command, run without blocking: the site is served from this
// same process, which must stay free to answer it. Resolves to its status
// (or signal) and what it wrote on standard error.
function correr(orden, argumentos, opciones) {
  return new Promise((resolver) => {
    const hijo = spawn(orden, argumentos, { ...opciones, stdio: ['ignore', 'ignore', 'pipe'] });
    let error = '';
    hijo.stderr.on('data', (d) => {
      error += d;
    });
    hijo.on('error', (e) => resolver({ estado: String(e), error }));
    hijo.on('close', (codigo, senal) => resolver({ estado: codigo ?? senal, error }));
  });
}

// A process that keeps one core busy until it is ended.
function ocuparNucleo() {
  return spawn(process.execPath, ['-e', 'for (;;) {}'], { stdio: 'ignore' });
}

const carpeta = mkdtempSync(join(tmpdir(), 'velindor-faro-'));

// A copy of the built site whose page loads without its script.
function sitioSinGuion() {
  const sitio = join(carpeta, 'sitio');
  cpSync(SITIO, sitio, { recursive: true });
  const indice = join(sitio, 'index.html');
  const html = readFileSync(indice, 'utf8');
  const sinGuion = html.replace(/<script type="module"[^>]*><\/script>/, '');
  if (sinGuion === html) throw new Error(`${indice}: the page's script was not found`);
  writeFileSync(indice, sinGuion);
  return sitio;
}

const servidor = await servirSitio();
const servidorSinGuion = await servirSitio({ carpeta: sitioSinGuion() });
let informe = 0;

async function medir(titulo, { url = servidor.url, accesibilidad = true } = {}) {
  const informes = [];
  for (let i = 0; i < VECES; i++) {
    const salida = join(carpeta, `informe-${informe++}.json`);
    const r = await correr(
      LIGHTHOUSE,
      [
        url + TIERRA_LUNA,
        `--only-categories=${accesibilidad ? 'performance,accessibility' : 'performance'}`,
        '--form-factor=mobile',
        '--output=json',
        `--output-path=${salida}`,
        '--quiet',
        // Lighthouse's own choice of Chromium flags, with no sandbox as root.
        '--chrome-flags=--headless=new --no-sandbox',
      ],
      { env: { ...process.env, CHROME_PATH: CHROMIUM } },
    );
    // Lighthouse may end by the signal it sent Chromium (status 143) once
    // the report is written: the report is what counts.
    if (!existsSync(salida)) throw new Error(`lighthouse failed (${r.estado}): ${r.error}`);
    informes.push(JSON.parse(readFileSync(salida, 'utf8')));
  }
  const cifra = (f) => mediana(informes.map(f));
  const auditoria = (id) => (inf) => inf.audits[id]?.numericValue ?? NaN;
  const tareas = informes.flatMap((inf) => inf.audits['long-tasks']?.details?.items ?? []).map((t) => t.duration);
  const puntos = informes.map((inf) => Math.round(inf.categories.performance.score * 100));
  console.log(`Lighthouse ${informes[0].lighthouseVersion}, mobile, median of ${VECES} runs, ${titulo}`);
  console.log(`  performance ${mediana(puntos)}  (target >= 90; runs ${[...puntos].sort((a, b) => a - b).join(', ')})`);
  console.log(`  total blocking time ${cifra(auditoria('total-blocking-time')).toFixed(0)} ms  (target <= 200 ms)`);
  console.log(`  first contentful paint ${cifra(auditoria('first-contentful-paint')).toFixed(0)} ms, ` +
    `largest ${cifra(auditoria('largest-contentful-paint')).toFixed(0)} ms, ` +
    `speed index ${cifra(auditoria('speed-index')).toFixed(0)} ms`);
  console.log(`  cumulative layout shift ${cifra(auditoria('cumulative-layout-shift')).toFixed(3)}  (target <= 0.02)`);
  console.log(`  longest main-thread task ${tareas.length ? Math.max(...tareas).toFixed(0) : 0} ms`);
  if (!accesibilidad) return;
  console.log(`  accessibility ${Math.round(cifra((inf) => inf.categories.accessibility.score) * 100)}  (target 100)`);
  const fallos = informes[0].categories.accessibility.auditRefs
    .filter((a) => informes[0].audits[a.id].score === 0)
    .map((a) => a.id);
  if (fallos.length) console.log(`  accessibility audits failed: ${fallos.join(', ')}`);
}

try {
  await medir('quiet');
  const ocupado = ocuparNucleo();
  try {
    await medir('one core kept busy by another process');
    await medir('the same load, the page without its script', { url: servidorSinGuion.url, accesibilidad: false });
  } finally {
    ocupado.kill();
  }
} finally {
  await servidor.cerrar();
  await servidorSinGuion.cerrar();
  rmSync(carpeta, { recursive: true, force: true });
}
