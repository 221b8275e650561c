// Lighthouse's view of the built page (figures, not pass/fail): mobile
// performance and accessibility, with the total blocking time, the layout
// shift and the longest main-thread tasks, first on a quiet machine, then
// with one core kept busy by another process (as a build would). It drives
// Debian's Chromium (CHROME_PATH) through Lighthouse's own command, from npm.
import { spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { CHROMIUM, servirSitio } from './comun.js';

const LIGHTHOUSE = fileURLToPath(new URL('../node_modules/.bin/lighthouse', import.meta.url));
const TIERRA_LUNA = '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna';
const VECES = Number(process.env.VELINDOR_FARO_VECES || 3);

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

const servidor = await servirSitio();
const carpeta = mkdtempSync(join(tmpdir(), 'velindor-faro-'));

async function medir(titulo) {
  const informes = [];
  for (let i = 0; i < VECES; i++) {
    const salida = join(carpeta, `informe${titulo.length}-${i}.json`);
    const r = await correr(
      LIGHTHOUSE,
      [
        servidor.url + TIERRA_LUNA,
        '--only-categories=performance,accessibility',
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
  console.log(`Lighthouse ${informes[0].lighthouseVersion}, mobile, median of ${VECES} runs, ${titulo}`);
  console.log(`  performance ${Math.round(cifra((inf) => inf.categories.performance.score) * 100)}  (target >= 90)`);
  console.log(`  accessibility ${Math.round(cifra((inf) => inf.categories.accessibility.score) * 100)}  (target 100)`);
  console.log(`  total blocking time ${cifra(auditoria('total-blocking-time')).toFixed(0)} ms  (target <= 200 ms)`);
  console.log(`  first contentful paint ${cifra(auditoria('first-contentful-paint')).toFixed(0)} ms, ` +
    `largest ${cifra(auditoria('largest-contentful-paint')).toFixed(0)} ms, ` +
    `speed index ${cifra(auditoria('speed-index')).toFixed(0)} ms`);
  console.log(`  cumulative layout shift ${cifra(auditoria('cumulative-layout-shift')).toFixed(3)}  (target <= 0.02)`);
  console.log(`  longest main-thread task ${tareas.length ? Math.max(...tareas).toFixed(0) : 0} ms`);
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
  } finally {
    ocupado.kill();
  }
} finally {
  await servidor.cerrar();
  rmSync(carpeta, { recursive: true, force: true });
}
