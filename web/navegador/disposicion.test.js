// The page as a student meets it, in headless Chromium: what the first
// screen shows on a laptop and on a phone, the readout while the map is in
// use, the English page, layout shift, accessibility (axe-core) and the page
// opened again with the server gone.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, describe, it } from 'node:test';
import { abrirNavegador, esperarListo, servirSitio } from './comun.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
const PORTATIL = { ancho: 1366, alto: 768 };
const TELEFONO = { ancho: 390, alto: 844, escala: 3, tactil: true };

let servidor;
let navegador;

before(async () => {
  servidor = await servirSitio();
  navegador = await abrirNavegador();
});

after(async () => {
  await navegador?.close();
  await servidor?.cerrar();
});

async function abrir({ fragmento = '', ancho = 1366, alto = 768, escala = 1, tactil = false, url = servidor.url } = {}) {
  const contexto = await navegador.newContext({
    viewport: { width: ancho, height: alto },
    deviceScaleFactor: escala,
    hasTouch: tactil,
    isMobile: tactil,
  });
  // Every layout shift from the start, as the page's own observer sees it,
  // and the page's height at every frame once its HTML is all read.
  await contexto.addInitScript(() => {
    window.desplazamientos = [];
    new PerformanceObserver((l) => {
      for (const e of l.getEntries()) if (!e.hadRecentInput) window.desplazamientos.push(e.value);
    }).observe({ type: 'layout-shift', buffered: true });
    window.alturas = [];
    const medir = () => {
      if (document.readyState !== 'loading') {
        const h = document.documentElement.scrollHeight;
        if (window.alturas.at(-1) !== h) window.alturas.push(h);
      }
      requestAnimationFrame(medir);
    };
    requestAnimationFrame(medir);
  });
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  await pagina.goto(url + fragmento);
  await pagina.waitForSelector('body[data-listo]');
  await esperarListo(pagina);
  return { pagina, contexto, errores, cerrar: () => contexto.close() };
}

const caja = (pagina, selector) =>
  pagina.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return { izquierda: r.left, arriba: r.top, derecha: r.right, abajo: r.bottom, ancho: r.width, alto: r.height };
  });

const dentroDe = (a, b) =>
  a.izquierda >= b.izquierda - 0.5 && a.derecha <= b.derecha + 0.5 && a.arriba >= b.arriba - 0.5 && a.abajo <= b.abajo + 0.5;

describe('the first screen', () => {
  it('on a laptop the explore map fills most of it, with no scrolling, the scenario beside it', async () => {
    const { pagina, errores, cerrar } = await abrir(PORTATIL);
    const mapa = await caja(pagina, '#explorar');
    const pantalla = { izquierda: 0, arriba: 0, derecha: PORTATIL.ancho, abajo: PORTATIL.alto };
    assert.ok(dentroDe(mapa, pantalla), JSON.stringify(mapa));
    const parte = (mapa.ancho * mapa.alto) / (PORTATIL.ancho * PORTATIL.alto);
    assert.ok(parte >= 0.4, `the map takes ${(parte * 100).toFixed(1)}% of the screen`);
    const datos = await caja(pagina, '#datos');
    assert.ok(datos.izquierda >= mapa.derecha && datos.arriba < PORTATIL.alto / 4, JSON.stringify(datos));
    assert.equal(await pagina.isVisible('#valor-distancia'), true);
    // The ring map's legend names both bodies and the red lines.
    assert.match(await pagina.textContent('#clave-mayor'), /Tierra/);
    assert.match(await pagina.textContent('#clave-menor'), /Luna/);
    assert.match(await pagina.textContent('#clave-mapa'), /Rojo/);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('on a phone the map spans the width, the scenario folds away and nothing is wider than the screen', async () => {
    const { pagina, errores, cerrar } = await abrir(TELEFONO);
    assert.ok((await pagina.evaluate(() => document.documentElement.scrollWidth)) <= TELEFONO.ancho);
    const mapa = await caja(pagina, '#explorar');
    // Across the screen, and whole on the first screen.
    assert.ok(mapa.ancho >= TELEFONO.ancho - 16 && mapa.abajo <= TELEFONO.alto, JSON.stringify(mapa));
    assert.equal(await pagina.isVisible('#valor-distancia'), false);
    await pagina.click('#plegable-datos summary');
    assert.equal(await pagina.isVisible('#valor-distancia'), true);
    // The ring map inside its frame, whole.
    await pagina.$eval('#mapa', (c) => c.scrollIntoView());
    const anillos = await caja(pagina, '#mapa');
    assert.ok(dentroDe(anillos, await caja(pagina, '#marco-mapa')), JSON.stringify(anillos));
    assert.ok(anillos.derecha <= TELEFONO.ancho, JSON.stringify(anillos));
    assert.equal(await pagina.$eval('#mapa', (c) => getComputedStyle(c).imageRendering), 'pixelated');
    assert.ok((await pagina.evaluate(() => document.documentElement.scrollWidth)) <= TELEFONO.ancho);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  const EN_INGLES = { fragmento: '#idioma=en' };
  for (const [nombre, tamano] of [
    ['laptop', PORTATIL],
    ['phone', TELEFONO],
    ['laptop, in English', { ...PORTATIL, ...EN_INGLES }],
    ['phone, in English', { ...TELEFONO, ...EN_INGLES }],
  ]) {
    it(`moves by at most 0.02 while it loads (${nombre})`, async () => {
      const { pagina, cerrar } = await abrir(tamano);
      await pagina.waitForTimeout(300);
      const total = await pagina.evaluate(() => window.desplazamientos.reduce((s, v) => s + v, 0));
      assert.ok(total <= 0.02, `layout shift ${total}`);
      // Below the first screen too, nothing grows once the page is read:
      // texts are in the HTML and later ones have their room (a page that
      // grows makes a phone's scrollbars flash while it starts).
      assert.equal((await pagina.evaluate(() => window.alturas)).length, 1);
      await cerrar();
    });

    it(`has no accessibility violation by axe-core (${nombre})`, async () => {
      const { pagina, cerrar } = await abrir(tamano);
      await pagina.addScriptTag({ content: AXE });
      const violaciones = await pagina.evaluate(async () => {
        const r = await window.axe.run(document, { resultTypes: ['violations'] });
        return r.violations.map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
      });
      assert.deepEqual(violaciones, []);
      await cerrar();
    });
  }
});

describe('the readout while the map is in use', () => {
  it('is on screen while the map is hovered, marks the point, and speaks only when asked', async () => {
    for (const tamano of [PORTATIL, { ancho: 1366, alto: 600 }]) {
      const { pagina, cerrar } = await abrir({ ...tamano });
      const mapa = await caja(pagina, '#explorar');
      const punto = [mapa.izquierda + mapa.ancho * 0.3, mapa.arriba + mapa.alto * 0.6];
      await pagina.mouse.move(...punto);
      await pagina.waitForSelector('#lectura dd');
      const lectura = await caja(pagina, '#caja-lectura');
      assert.ok(dentroDe(lectura, { izquierda: 0, arriba: 0, derecha: tamano.ancho, abajo: tamano.alto }), JSON.stringify(lectura));
      const marca = await caja(pagina, '#marca-lectura');
      assert.ok(Math.hypot(marca.izquierda + marca.ancho / 2 - punto[0], marca.arriba + marca.alto / 2 - punto[1]) < 2);
      assert.equal((await pagina.textContent('#anuncio-lectura')).trim(), '');
      await pagina.mouse.down();
      await pagina.mouse.up();
      assert.match(await pagina.textContent('#anuncio-lectura'), /g₁/);
      await cerrar();
    }
  });

  it('from the keyboard reads and marks the point at the centre', async () => {
    const { pagina, cerrar } = await abrir(PORTATIL);
    await pagina.focus('#explorar');
    await pagina.keyboard.press('Enter');
    await pagina.waitForSelector('#lectura dd');
    const mapa = await caja(pagina, '#explorar');
    const marca = await caja(pagina, '#marca-lectura');
    const centro = [mapa.izquierda + mapa.ancho / 2, mapa.arriba + mapa.alto / 2];
    assert.ok(Math.hypot(marca.izquierda + marca.ancho / 2 - centro[0], marca.arriba + marca.alto / 2 - centro[1]) < 2);
    assert.notEqual((await pagina.textContent('#anuncio-lectura')).trim(), '');
    await cerrar();
  });

  it('tells neighbouring pixels apart at a metre a pixel, never reads 1 when the minor body wins, and says when inside a body', async () => {
    // One metre a pixel about the neutral point, where the ratio is closest to 1.
    const neutro = 384400000 / (1 + Math.sqrt(7.37e22 / 5.98e24));
    const fragmento = `#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna&vista=${neutro},0,1`;
    const { pagina, cerrar } = await abrir({ ...PORTATIL, fragmento });
    const mapa = await caja(pagina, '#explorar');
    const leer = async (x, y) => {
      await pagina.mouse.move(x, y);
      return pagina.$$eval('#lectura dd', (dds) => Object.fromEntries(dds.map((e) => [e.dataset.lectura, e.textContent])));
    };
    const y = mapa.arriba + mapa.alto / 2 + 0.5;
    const vistos = [];
    for (let i = -3; i <= 3; i++) vistos.push(await leer(mapa.izquierda + mapa.ancho / 2 + i, y));
    assert.equal(new Set(vistos.map((l) => l.d1)).size, vistos.length, vistos.map((l) => l.d1).join(' | '));
    for (const l of vistos) {
      assert.match(l.d1, / m$/);
      if (l.domina.startsWith('el cuerpo menor')) assert.ok(Number(l.razon) < 1, l.razon);
      else assert.ok(Number(l.razon) >= 1, l.razon);
    }
    // Framed on the Moon's region, the Moon's centre read.
    await pagina.click('#al-menor');
    await esperarListo(pagina);
    const v = await pagina.$eval('#explorar', (c) => ({ x: Number(c.dataset.xCentro), y: Number(c.dataset.yCentro), mpp: Number(c.dataset.metrosPorPixel) }));
    const dentro = await leer(mapa.izquierda + mapa.ancho / 2 + (384400000 - v.x) / v.mpp, mapa.arriba + mapa.alto / 2 - v.y / v.mpp);
    assert.match(dentro.dentro ?? '', /Dentro del cuerpo menor/);
    await cerrar();
  });
});

describe('in English', () => {
  const ESPANOL = /\b(Ejecutar|Atajo|Distancia|Copiar|Descargar|Valor|Otros|Superponer|Frontera|Esfera|Vista|Aumento|Lectura|Domina|Datos|Masa|MASA|Radio|En vivo|Tierra|Luna|Sol|Júpiter|Saturno|Marte|Mercurio|Mapa|Explorar|mayor|menor|predefinido)\b/;

  it('every control, preset, body name and report is in English, from the link and remembered', async () => {
    const { pagina, contexto, errores, cerrar } = await abrir({ ...PORTATIL, fragmento: '#distancia=0&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna&idioma=en' });
    assert.equal(await pagina.getAttribute('html', 'lang'), 'en');
    const textos = await pagina.evaluate(() => {
      const r = [document.title, document.querySelector('meta[name=description]').content];
      for (const e of document.querySelectorAll('button, label, legend, option, summary, h1, h2, h3, [aria-label], .clave li, #informe, #aviso-mapa')) {
        if (e.id === 'idioma') continue;  // the switch names the other language
        r.push(e.textContent.trim(), e.getAttribute('aria-label') ?? '', e.getAttribute('title') ?? '');
      }
      return r.filter((x) => x);
    });
    const espanol = textos.filter((x) => ESPANOL.test(x));
    assert.deepEqual(espanol, []);
    assert.match(await pagina.textContent('#texto-informe'), /^Division by zero\. /);
    assert.ok(textos.includes('Earth-Moon') && textos.includes('Moon'));
    // Remembered: the next visit without the link's choice is in English too.
    const otra = await contexto.newPage();
    await otra.goto(servidor.url);
    await otra.waitForSelector('body[data-listo]');
    assert.equal(await otra.getAttribute('html', 'lang'), 'en');
    assert.equal(await otra.textContent('#ejecutar'), 'Run');
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('the five preset choosers have distinct accessible names', async () => {
    const { pagina, cerrar } = await abrir(PORTATIL);
    const nombres = await pagina.$$eval('#campos select', (ss) => ss.map((s) => s.getAttribute('aria-label')));
    assert.equal(nombres.length, 5);
    assert.equal(new Set(nombres).size, 5, nombres.join(' | '));
    await cerrar();
  });
});

describe('offline', () => {
  it('after one visit the page opens and draws with the server stopped', async () => {
    const propio = await servirSitio();
    const { pagina, contexto, cerrar } = await abrir({ ...PORTATIL, url: propio.url });
    const manifiesto = await pagina.$eval('link[rel=manifest]', (l) => l.href);
    assert.match(manifiesto, /manifest\.webmanifest$/);
    // Until the service worker has precached the site (it is active only then).
    await pagina.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    await propio.cerrar();
    await contexto.setOffline(true);  // nor any connection left open
    await pagina.reload();
    await pagina.waitForSelector('body[data-listo]');
    await esperarListo(pagina);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
    assert.equal(await pagina.$eval('#mapa', (c) => c.width), 613);
    await cerrar();
  });
});
