// Motion on the built page in headless Chromium: a launch by drag against the
// module's own trajectory, the link that replays it, the clock's speed, a
// launch from the keyboard alone and the download with its path, and the C
// slider of the fourth criterion.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { after, before, describe, it } from 'node:test';
import { PNG } from 'pngjs';
import { leerMovimiento } from '../src/fragmento_movimiento.js';
import { abrirNavegador, esperarListo, RAIZ, servirSitio } from './comun.js';

const ESCENARIO = { distancia: 384400000, radioMayor: 6378000, radioMenor: 1740000, masaMayor: 5.98e24, masaMenor: 7.37e22 };
const TIERRA_LUNA = '#distancia=384400000&radio-mayor=6378000&radio-menor=1740000&masa-mayor=5.98e24&masa-menor=7.37e22';
const PROHIBIDA = [96, 32, 32];

let servidor;
let navegador;
let nucleo;

before(async () => {
  servidor = await servirSitio();
  navegador = await abrirNavegador();
  const ruta = join(RAIZ, 'build-web/nucleo/bin/velindor_nucleo.mjs');
  const { default: crear } = await import(pathToFileURL(ruta).href);
  nucleo = await crear();
});

after(async () => {
  await navegador?.close();
  await servidor?.cerrar();
});

async function abrir(fragmento) {
  const contexto = await navegador.newContext({ viewport: { width: 1280, height: 900 } });
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  await pagina.goto(servidor.url + fragmento);
  await pagina.waitForSelector('body[data-listo]');
  await esperarListo(pagina);
  return { pagina, errores, cerrar: () => contexto.close() };
}

async function lienzo(pagina) {
  const url = await pagina.$eval('#explorar', (c) => c.toDataURL('image/png'));
  return PNG.sync.read(Buffer.from(url.split(',')[1], 'base64'));
}

function distintos(a, b) {
  let n = 0;
  for (let i = 0; i < a.data.length; i += 4) n += a.data.readUInt32BE(i) !== b.data.readUInt32BE(i);
  return n;
}

// The canvas once it shows what `vale` accepts (the painter's worker puts its
// frames on screen in its own time), or the last one read after 15 s.
async function lienzoCuando(pagina, vale) {
  let png = await lienzo(pagina);
  for (let i = 0; i < 150 && !vale(png); i++) {
    await pagina.waitForTimeout(100);
    png = await lienzo(pagina);
  }
  return png;
}

// The canvas once it has stopped changing: the same picture read three times
// in a row.
async function lienzoQuieto(pagina) {
  let png = await lienzo(pagina);
  for (let iguales = 0, i = 0; iguales < 2 && i < 150; i++) {
    await pagina.waitForTimeout(100);
    const otro = await lienzo(pagina);
    iguales = distintos(otro, png) === 0 ? iguales + 1 : 0;
    png = otro;
  }
  return png;
}

const cuenta = (png, rgb) => {
  let n = 0;
  for (let i = 0; i < png.data.length; i += 4) {
    n += png.data[i] === rgb[0] && png.data[i + 1] === rgb[1] && png.data[i + 2] === rgb[2];
  }
  return n;
};

// Where the point (x, y) in metres is on the screen.
async function enPantalla(pagina, x, y) {
  return pagina.$eval('#explorar', (c, [x, y]) => {
    const r = c.getBoundingClientRect();
    const escala = c.width / r.width;
    const mpp = Number(c.dataset.metrosPorPixel);
    return [
      r.left + ((x - Number(c.dataset.xCentro)) / mpp + c.width / 2) / escala,
      r.top + ((y - Number(c.dataset.yCentro)) / mpp + c.height / 2) / escala,
    ];
  }, [x, y]);
}

// Once every path kept has been traced to its end.
const trazadas = (pagina) =>
  pagina.waitForFunction(() => {
    const lis = [...document.querySelectorAll('#lista-trayectorias li')];
    return lis.length > 0 && lis.every((li) => li.dataset.trazado === 'si');
  });

const ponerVelocidad = (pagina, i) =>
  pagina.$eval('#velocidad-reloj', (e, i) => {
    e.value = String(i);
    e.dispatchEvent(new Event('input'));
  }, i);

describe('launching particles', () => {
  it('a drag launches the path the core integrates from its start, and the link replays it', async () => {
    const { pagina, errores, cerrar } = await abrir(TIERRA_LUNA);
    await ponerVelocidad(pagina, 7);  // drawn whole at once
    await pagina.click('#lanzar');
    const d = ESCENARIO.distancia;
    const [x0, y0] = await enPantalla(pagina, 0.8 * d, 0);
    await pagina.mouse.move(x0, y0);
    await pagina.mouse.down();
    await pagina.mouse.move(x0 + 30, y0 - 45, { steps: 4 });
    // While dragging: the readout's speed and C, and the forbidden region drawn.
    await pagina.waitForFunction(() => document.getElementById('explorar').dataset.msProhibida !== undefined);
    const durante = await pagina.textContent('#salida-lanzamiento');
    await pagina.mouse.up();
    await pagina.waitForSelector('#lista-trayectorias li');
    assert.equal(await pagina.textContent('#salida-lanzamiento'), '');

    const { trayectorias: [inicio], duracion } = leerMovimiento(new URL(pagina.url()).hash);
    const u = nucleo.jacobiLagrange(ESCENARIO);
    assert.ok(Math.abs(duracion - 10 * u.periodo) < 1e-6 * u.periodo);
    // The start where pressed (within a pixel), the velocity the arrow's length.
    const mpp = await pagina.$eval('#explorar', (c) => Number(c.dataset.metrosPorPixel) * c.width / c.getBoundingClientRect().width);
    assert.ok(Math.abs(inicio.x - 0.8 * d) <= mpp && Math.abs(inicio.y) <= mpp, JSON.stringify(inicio));
    const unidad = Math.sqrt(u.unidadC) / 150;  // the arrow's 150 CSS pixels are omega d
    assert.ok(Math.abs(inicio.vx - 30 * unidad) < 0.02 * unidad && Math.abs(inicio.vy + 45 * unidad) < 0.02 * unidad, JSON.stringify(inicio));

    const r = nucleo.trayectoria(ESCENARIO, inicio, duracion, {});
    assert.ok(r.ok);
    const li = await pagina.$eval('#lista-trayectorias li', (e) => ({ ...e.dataset, texto: e.textContent }));
    assert.equal(li.fin, r.fin.motivo);
    assert.equal(Number(li.tFin), r.fin.t);
    assert.equal(Number(li.muestras), r.densos.length / 5);
    const c = nucleo.textoCifras(r.jacobi.adimensional);
    assert.ok(li.texto.includes(`C = ${c}`), li.texto);
    assert.ok(durante.includes(`C = ${c}`), durante);
    assert.ok(durante.includes(`v = ${nucleo.textoCifras(Math.hypot(inicio.vx, inicio.vy))} m/s`), durante);

    await trazadas(pagina);
    const trazado = await lienzoQuieto(pagina);
    const otra = await abrir(new URL(pagina.url()).hash);
    await trazadas(otra.pagina);
    assert.equal(await otra.pagina.$eval('#lista-trayectorias li', (e) => e.dataset.tFin), li.tFin);
    assert.equal(distintos(await lienzoCuando(otra.pagina, (png) => distintos(png, trazado) === 0), trazado), 0);
    // Removed, the map is as it was before the launch.
    await otra.pagina.click('#lista-trayectorias li button');
    await otra.pagina.waitForFunction(() => !location.hash.includes('tray='));
    const sinCamino = await lienzoCuando(otra.pagina, (png) => distintos(png, trazado) > 100);
    assert.ok(distintos(sinCamino, trazado) > 100);
    await otra.cerrar();
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('a path played at two speeds is the same path, traced over time at the slower one', async () => {
    const { pagina, errores, cerrar } = await abrir(TIERRA_LUNA);
    await pagina.fill('#duracion-trayectoria', '1');
    await pagina.dispatchEvent('#duracion-trayectoria', 'change');
    // From the keyboard: a point read, a typed velocity.
    const [x, y] = await enPantalla(pagina, 0.9 * ESCENARIO.distancia, -0.1 * ESCENARIO.distancia);
    await pagina.mouse.click(x, y);
    await pagina.fill('#lanzar-vx', '150');
    await pagina.fill('#lanzar-vy', '-80');

    await ponerVelocidad(pagina, 6);  // 5 periods a second
    await pagina.click('#lanzar-teclado button[type=submit]');
    await trazadas(pagina);
    const rapida = await lienzoQuieto(pagina);

    await pagina.click('#limpiar-trayectorias');
    const limpio = await lienzoCuando(pagina, (png) => distintos(png, rapida) > 20);
    await ponerVelocidad(pagina, 3);  // half a period a second: two seconds
    await pagina.click('#lanzar-teclado button[type=submit]');
    // While it is traced: a frame with part of the path, read before the list
    // says the path is whole.
    const sinTrazar = () => pagina.$eval('#lista-trayectorias li', (e) => e.dataset.trazado === undefined).catch(() => true);
    let aMedias = null;
    while (!aMedias && (await sinTrazar())) {
      const png = await lienzo(pagina);
      if ((await sinTrazar()) && distintos(png, limpio) > 20 && distintos(png, rapida) > 20) aMedias = png;
    }
    assert.ok(aMedias, 'halfway, part of the path is drawn and part is still to come');
    await trazadas(pagina);
    const lenta = await lienzoCuando(pagina, (png) => distintos(png, rapida) === 0);
    assert.equal(distintos(lenta, rapida), 0);
    assert.deepEqual(errores, []);
    await cerrar();
  });
  it('from the keyboard alone: every control is reached, a launch from the point read with a typed velocity, and the PNG has the path', async () => {
    const { pagina, errores, cerrar } = await abrir(`${TIERRA_LUNA}&criterio=jacobi`);
    await pagina.waitForFunction(() => !document.querySelector('[data-ejemplo=renacuajo]').disabled);
    // Tab from the top to the end: each control shown and enabled is reached
    // (a group of radio buttons by one of them, as Tab goes).
    await pagina.evaluate(() => document.activeElement?.blur());
    for (let i = 0; i < 150; i++) {
      await pagina.keyboard.press('Tab');
      await pagina.evaluate(() => {
        if (document.activeElement) document.activeElement.dataset.alcanzado = 'si';
      });
    }
    const sinAlcanzar = await pagina.evaluate(() => {
      const controles = [...document.querySelectorAll('button, input, select, textarea, a[href], summary, [tabindex="0"]')];
      const grupos = new Set(controles.filter((e) => e.type === 'radio' && e.dataset.alcanzado).map((e) => e.name));
      return controles
        .filter((e) => !e.disabled && e.checkVisibility() && !e.dataset.alcanzado && !(e.type === 'radio' && grupos.has(e.name)))
        .map((e) => e.id || e.outerHTML.slice(0, 80));
    });
    assert.deepEqual(sinAlcanzar, []);

    const antes = await lienzo(pagina);
    await pagina.focus('#velocidad-reloj');
    await pagina.keyboard.press('End');  // drawn whole at once
    await pagina.focus('#explorar');
    await pagina.keyboard.press('Enter');  // reads the point at the centre
    await pagina.waitForSelector('#lectura dd');
    await pagina.focus('#lanzar-vx');
    await pagina.keyboard.press('Control+A');
    await pagina.keyboard.type('150');
    await pagina.keyboard.press('Tab');
    await pagina.keyboard.press('Control+A');
    await pagina.keyboard.type('-80');
    await pagina.keyboard.press('Enter');
    await trazadas(pagina);
    const { trayectorias: [inicio] } = leerMovimiento(new URL(pagina.url()).hash);
    const c = await pagina.$eval('#explorar', (e) => ({ x: Number(e.dataset.xCentro), y: Number(e.dataset.yCentro), mpp: Number(e.dataset.metrosPorPixel) }));
    assert.ok(Math.hypot(inicio.x - c.x, inicio.y - c.y) <= c.mpp, JSON.stringify({ inicio, c }));
    assert.deepEqual([inicio.vx, inicio.vy], [150, -80]);

    // Once its frame is on screen (the list says a path is traced as soon as
    // it is asked to be drawn).
    let conCamino;
    for (let i = 0; i < 50; i++) {
      conCamino = await lienzo(pagina);
      if (distintos(conCamino, antes) > 100) break;
      await pagina.waitForTimeout(100);
    }
    assert.ok(distintos(conCamino, antes) > 100);
    const [descarga] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar-explorar')]);
    assert.equal(distintos(PNG.sync.read(readFileSync(await descarga.path())), conCamino), 0);
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('the fourth criterion', () => {
  it('the C slider moves the forbidden region, and the link keeps C', async () => {
    const { pagina, errores, cerrar } = await abrir(`${TIERRA_LUNA}&criterio=jacobi&jacobi=L1`);
    assert.equal(await pagina.isChecked('#criterio-jacobi'), true);
    assert.match(await pagina.textContent('#salida-jacobi'), /= C\(L1\)$/);
    const antes = cuenta(await lienzo(pagina), PROHIBIDA);
    assert.ok(antes > 1000);
    const nuevoCuadro = async (accion) => {
      await pagina.$eval('#explorar', (c) => {
        delete c.dataset.ms;
      });
      await accion();
      await pagina.waitForFunction(() => {
        const c = document.getElementById('explorar');
        return c.dataset.ms !== undefined && c.dataset.estado === 'listo';
      });
    };
    // Down to C(L3): the neck at L1 and the one at L2 open, less is forbidden.
    await nuevoCuadro(() => pagina.click('#panel-jacobi [data-punto=L3]'));
    await pagina.waitForFunction(() => location.hash.endsWith('&jacobi=L3'));
    const l3 = cuenta(await lienzo(pagina), PROHIBIDA);
    assert.ok(l3 > 0 && l3 < antes, `${l3} < ${antes}`);
    // Up from the keyboard: C grows past C(L3), more is forbidden.
    await pagina.focus('#deslizador-jacobi');
    await nuevoCuadro(async () => {
      for (let i = 0; i < 50; i++) await pagina.keyboard.press('ArrowRight');
    });
    await pagina.waitForFunction(() => /&jacobi=3\.\d+$/.test(location.hash));
    const mas = cuenta(await lienzo(pagina), PROHIBIDA);
    assert.ok(mas > l3, `${mas} > ${l3}`);
    // The link shows the same map.
    const otra = await abrir(new URL(pagina.url()).hash);
    assert.equal(await otra.pagina.inputValue('#deslizador-jacobi'), await pagina.inputValue('#deslizador-jacobi'));
    assert.equal(distintos(await lienzo(otra.pagina), await lienzo(pagina)), 0);
    await otra.cerrar();
    assert.deepEqual(errores, []);
    await cerrar();
  });
});
