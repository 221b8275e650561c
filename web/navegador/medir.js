// Benchmarks of the page in headless Chromium (figures, not pass/fail):
// the compute time of an Earth-Moon "Ejecutar", the explore view at one
// megapixel from a zoom step to its preview and to the whole new frame, the
// bytes the page transfers (as served here and gzip-compressed) and the time
// until it is ready. VELINDOR_MEDIR names the parts to measure, separated by
// commas (carga, ejecutar, explorar, movimiento; all of them by default).
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { abrirNavegador, esperarListo, servirSitio, SITIO } from './comun.js';

const REPETICIONES = Number(process.env.VELINDOR_REPETICIONES || 20);
const PARTES = new Set((process.env.VELINDOR_MEDIR || 'carga,ejecutar,explorar,movimiento').split(','));
const TIERRA_LUNA = '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna';

const mediana = (xs) => {
  const o = [...xs].sort((a, b) => a - b);
  return o.length % 2 ? o[(o.length - 1) / 2] : (o[o.length / 2 - 1] + o[o.length / 2]) / 2;
};
const cifra = (xs, unidad) => !xs.length ? 'none' :
  `median ${mediana(xs).toFixed(2)} ${unidad}, min ${Math.min(...xs).toFixed(2)}, max ${Math.max(...xs).toFixed(2)} (${xs.length} runs)`;

async function abrir(navegador, { ancho = 1280, alto = 900 } = {}) {
  const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
  const pagina = await contexto.newPage();
  return { contexto, pagina };
}

const servidor = await servirSitio();
const navegador = await abrirNavegador();
try {
  // Loading: a fresh context each time, so nothing is cached.
  const controles = [];
  const primerMapa = [];
  const primeraVista = [];
  let recursos = [];
  for (let i = 0; i < (PARTES.has('carga') ? 5 : 0); i++) {
    const { contexto, pagina } = await abrir(navegador);
    await pagina.goto(servidor.url + TIERRA_LUNA);
    await esperarListo(pagina);
    const marcas = await pagina.evaluate(() =>
      Object.fromEntries(performance.getEntriesByType('mark').map((m) => [m.name, m.startTime])),
    );
    controles.push(marcas['velindor-controles']);
    primerMapa.push(marcas['velindor-mapa']);
    primeraVista.push(marcas['velindor-explorar']);
    // The page's own downloads, and its workers' (a worker started by
    // another one fetches its script itself).
    const suyos = () => performance.getEntriesByType('resource').map((r) => ({ name: r.name, transferSize: r.transferSize }));
    recursos = [
      await pagina.evaluate(() => ({ name: location.href, transferSize: performance.getEntriesByType('navigation')[0].transferSize })),
      ...(await pagina.evaluate(suyos)),
    ];
    for (const w of pagina.workers()) recursos.push(...(await w.evaluate(suyos)));
    await contexto.close();
  }
  const servidos = recursos.reduce((s, r) => s + r.transferSize, 0);
  // What a host that compresses every file (the WebAssembly too) would send.
  let comprimidos = 0;
  const archivos = [];
  for (const r of recursos.filter((r, i) => recursos.findIndex((o) => o.name === r.name) === i)) {
    const ruta = new URL(r.name).pathname;
    const archivo = join(SITIO, ruta.endsWith('/') ? `${ruta}index.html` : ruta);
    const datos = readFileSync(archivo);
    const gz = gzipSync(datos, { level: 9 }).length;
    comprimidos += gz;
    archivos.push(`    ${ruta.padEnd(40)} ${String(datos.length).padStart(8)} B, gzip ${String(gz).padStart(7)} B`);
  }

  // "Ejecutar" for Earth-Moon: the core's time in its worker.
  const { contexto, pagina } = await abrir(navegador);
  await pagina.goto(servidor.url + TIERRA_LUNA);
  await esperarListo(pagina);
  const ejecutar = [];
  const ejecutarPantalla = [];
  for (let i = 0; i < (PARTES.has('ejecutar') ? REPETICIONES : 0); i++) {
    await pagina.evaluate(() => {
      document.getElementById('mapa').dataset.ms = '';
      document.getElementById('ejecutar').click();
    });
    await pagina.waitForFunction(() => document.getElementById('mapa').dataset.ms);
    const [ms, pantalla] = await pagina.$eval('#mapa', (c) => [c.dataset.ms, c.dataset.msPantalla]);
    ejecutar.push(Number(ms));
    ejecutarPantalla.push(Number(pantalla));
    // As a user would click again: once the explore view that follows each
    // run has been drawn, not while its workers still hold both cores.
    await esperarListo(pagina);
  }
  await contexto.close();

  // The explore view at 1000 x 1000 pixels: a zoom step from the keyboard to
  // the new frame drawn, in and out about the Moon's region.
  const grande = await abrir(navegador, { ancho: 1200, alto: 1300 });
  await grande.pagina.goto(servidor.url + TIERRA_LUNA);
  await esperarListo(grande.pagina);
  await grande.pagina.addStyleTag({ content: '#marco-explorar { width: 1000px !important; height: 1000px !important; }' });
  await grande.pagina.waitForFunction(() => document.getElementById('explorar').width === 1000);
  await esperarListo(grande.pagina);
  await grande.pagina.click('#al-menor');
  await esperarListo(grande.pagina);
  await grande.pagina.focus('#explorar');
  const tamano = await grande.pagina.$eval('#explorar', (c) => `${c.width} x ${c.height}`);
  // By each criterion of the switch in turn.
  const porCriterio = {};
  for (const criterio of PARTES.has('explorar') ? ['aceleracion', 'laplace', 'roche', 'jacobi'] : []) {
  // The frame's time cleared first: the next frame may take just as long.
  await grande.pagina.$eval('#explorar', (c) => {
    delete c.dataset.ms;
  });
  await grande.pagina.check(`#criterio-${criterio}`);
  if (criterio !== 'aceleracion') {
    await grande.pagina.waitForFunction(() => {
      const c = document.getElementById('explorar');
      return c.dataset.estado === 'listo' && c.dataset.ms !== undefined;
    });
  }
  await grande.pagina.focus('#explorar');
  const vista = [];
  const calculoVista = [];
  const vistaPrevia = [];
  const bandas = [];
  const pintado = [];
  porCriterio[criterio] = { vista, calculoVista, vistaPrevia, bandas, pintado };
  for (let i = 0; i < REPETICIONES; i++) {
    const antes = await grande.pagina.$eval('#explorar', (c) => c.dataset.metrosPorPixel);
    await grande.pagina.keyboard.press(i % 2 ? '-' : '+');
    await grande.pagina.waitForFunction(
      (a) => {
        const c = document.getElementById('explorar');
        return c.dataset.metrosPorPixel !== a && c.dataset.estado === 'listo';
      },
      antes,
    );
    const [ms, calculo, previo, enPintor, pintadoMs] = await grande.pagina.$eval('#explorar', (c) =>
      [c.dataset.ms, c.dataset.calculoMs, c.dataset.msPrevio, c.dataset.msBandas, c.dataset.msPintado]);
    vista.push(Number(ms));
    calculoVista.push(Number(calculo));
    if (previo !== undefined) vistaPrevia.push(Number(previo));
    if (enPintor !== undefined) bandas.push(Number(enPintor));
    if (pintadoMs !== undefined) pintado.push(Number(pintadoMs));
  }
  }
  const nucleos = await grande.pagina.evaluate(() => navigator.hardwareConcurrency);

  // Motion at the same size, over the acceleration's map of the whole
  // system: the region a launch's C forbids, redrawn at each step of the
  // drag (from the step to that frame on screen), and a path of 10 periods
  // on screen after release (drawn whole at once), with the time until its
  // frame is asked of the painter and, of that, the core's integration.
  await grande.contexto.close();
  const movimiento = await abrir(navegador, { ancho: 1200, alto: 1300 });
  const p = movimiento.pagina;
  await p.goto(servidor.url + TIERRA_LUNA);
  await esperarListo(p);
  await p.addStyleTag({ content: '#marco-explorar { width: 1000px !important; height: 1000px !important; }' });
  await p.waitForFunction(() => document.getElementById('explorar').width === 1000);
  await esperarListo(p);
  await p.$eval('#velocidad-reloj', (e) => {
    e.value = '7';
    e.dispatchEvent(new Event('input'));
  });
  await p.click('#lanzar');
  // Near L4, barely moving: a tadpole, a regular path.
  const [x0, y0] = await p.$eval('#explorar', (c) => {
    const r = c.getBoundingClientRect();
    const d = 384400000;
    const mpp = Number(c.dataset.metrosPorPixel) * c.width / r.width;
    return [r.left + r.width / 2 + (0.5 * d - Number(c.dataset.xCentro)) / mpp,
      r.top + r.height / 2 + (-0.866 * d - Number(c.dataset.yCentro)) / mpp];
  });
  const prohibida = [];
  const prohibidaBandas = [];
  const prohibidaPintada = [];
  const trayectoria = [];
  const integracion = [];
  const pedido = [];
  for (let i = 0; i < (PARTES.has('movimiento') ? REPETICIONES : 0); i++) {
    await p.mouse.move(x0, y0);
    await p.mouse.down();
    for (let k = 1; k <= 5; k++) {
      await p.$eval('#explorar', (c) => {
        delete c.dataset.msProhibida;
      });
      await p.mouse.move(x0 + 6 + k, y0 + 3);
      await p.waitForFunction(() => document.getElementById('explorar').dataset.msProhibida !== undefined);
      if (k > 1) {
        const [ms, enPintor, pintadoMs] = await p.$eval('#explorar', (c) =>
          [c.dataset.msProhibida, c.dataset.msProhibidaBandas, c.dataset.msProhibidaPintado]);
        prohibida.push(Number(ms));
        prohibidaBandas.push(Number(enPintor));
        prohibidaPintada.push(Number(pintadoMs));
      }
    }
    await p.$eval('#explorar', (c) => {
      delete c.dataset.msTrayectoria;
    });
    await p.mouse.up();
    await p.waitForFunction(() => document.getElementById('explorar').dataset.msTrayectoria !== undefined);
    const [ms, integrar, pedir] = await p.$eval('#explorar', (c) => [c.dataset.msTrayectoria, c.dataset.msIntegracion, c.dataset.msPedido]);
    trayectoria.push(Number(ms));
    integracion.push(Number(integrar));
    pedido.push(Number(pedir));
    // Cleared without scrolling the page, which would move the map.
    await p.$eval('#limpiar-trayectorias', (b) => b.click());
  }
  const periodos = await p.$eval('#duracion-trayectoria', (e) => e.value);
  const tamanoMovimiento = await p.$eval('#explorar', (c) => `${c.width} x ${c.height}`);
  await movimiento.contexto.close();

  console.log('Velindor in headless Chromium');
  if (ejecutar.length) {
    console.log(`  Earth-Moon "Ejecutar", compute time in the worker: ${cifra(ejecutar, 'ms')}  (target <= 3 ms)`);
    console.log(`    from the click to the picture on screen: ${cifra(ejecutarPantalla, 'ms')}`);
  }
  for (const [criterio, { vista, calculoVista, vistaPrevia, bandas, pintado }] of Object.entries(porCriterio)) {
    console.log(`  explore view ${tamano} px by ${criterio}, zoom step, ${nucleos} workers:`);
    if (vistaPrevia.length) console.log(`    to its preview at half the resolution: ${cifra(vistaPrevia, 'ms')} (${vistaPrevia.length} of ${vista.length} steps had one)  (target <= 16 ms)`);
    console.log(`    to the whole frame on screen: ${cifra(vista, 'ms')}  (target <= 16 ms)`);
    console.log(`      of which the slower worker computing its half: ${cifra(calculoVista, 'ms')}`);
    // From the step: the whole frame's last band at the painter, the frame
    // drawn there; the rest is the wait for the next animation frame.
    console.log(`      its last band at the painter: ${cifra(bandas, 'ms')}`);
    console.log(`      drawn by the painter: ${cifra(pintado, 'ms')}`);
  }
  if (trayectoria.length) {
    console.log(`  motion at ${tamanoMovimiento} px:`);
    console.log(`    the forbidden region of a launch's C redrawn at a drag step: ${cifra(prohibida, 'ms')}  (target <= 16 ms)`);
    console.log(`      its last band at the painter: ${cifra(prohibidaBandas, 'ms')}`);
    console.log(`      drawn by the painter: ${cifra(prohibidaPintada, 'ms')}`);
    console.log(`    a path of ${periodos} periods on screen after release: ${cifra(trayectoria, 'ms')}  (target <= 16 ms)`);
    console.log(`      until its frame is asked of the painter: ${cifra(pedido, 'ms')}`);
    console.log(`        of which the core integrating it: ${cifra(integracion, 'ms')}`);
  }
  if (controles.length) {
    console.log(`  page transfer: ${(servidos / 1024).toFixed(1)} KB as served by vite preview, ` +
      `${(comprimidos / 1024).toFixed(1)} KB with every file gzip-compressed  (target <= 300 KB)`);
    for (const a of archivos) console.log(a);
    console.log(`  ready: controls ${cifra(controles, 'ms')}`);
    console.log(`         first ring map drawn ${cifra(primerMapa, 'ms')}`);
    console.log(`         first explore frame drawn ${cifra(primeraVista, 'ms')}  (target <= 1000 ms)`);
  }
} finally {
  await navegador.close();
  await servidor.cerrar();
}
