// The built page in headless Chromium, driven as a user would drive it.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { PNG } from 'pngjs';
import { abrirNavegador, esperarListo, RAIZ, servirSitio } from './comun.js';

const RENDER = process.env.VELINDOR_RENDER || join(RAIZ, 'build/bin/velindor-render');
const G = 6.67e-11;  // the constant the run uses
const TEAL = [0, 128, 128];
const BLANCO = [255, 255, 255];
const TIERRA_LUNA = { distancia: 384400000, radioMayor: 6378000, radioMenor: 1740000, masaMayor: 5.98e24, masaMenor: 7.37e22 };

let servidor;
let navegador;
let carpeta;

before(async () => {
  servidor = await servirSitio();
  navegador = await abrirNavegador();
  carpeta = mkdtempSync(join(tmpdir(), 'velindor-web-'));
});

after(async () => {
  await navegador?.close();
  await servidor?.cerrar();
  if (carpeta) rmSync(carpeta, { recursive: true, force: true });
});

// `antes`: a script run in the page before its own.
async function abrir({ fragmento = '', escala = 1, ancho = 1280, alto = 900, tactil = false, antes = null } = {}) {
  const contexto = await navegador.newContext({
    deviceScaleFactor: escala,
    viewport: { width: ancho, height: alto },
    hasTouch: tactil,
    isMobile: tactil,
  });
  if (antes) await contexto.addInitScript(antes);
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  await pagina.goto(servidor.url + fragmento);
  await pagina.waitForSelector('body[data-listo]');
  await esperarListo(pagina);
  return { pagina, errores, cerrar: () => contexto.close() };
}

// Waits for both views to finish what they are doing.
// velindor-render's PNG of the same scenario, decoded; null when it draws nothing.
function render(argumentos) {
  const salida = join(carpeta, `r${Math.random().toString(36).slice(2)}.png`);
  const r = spawnSync(RENDER, [...argumentos, '-o', salida], { encoding: 'utf8' });
  if (r.status !== 0) return { estado: r.status, error: r.stderr, png: null };
  return { estado: 0, png: PNG.sync.read(readFileSync(salida)) };
}

// The canvas's pixels, losslessly, as a decoded PNG.
async function lienzo(pagina, id) {
  const url = await pagina.$eval(`#${id}`, (c) => c.toDataURL('image/png'));
  return PNG.sync.read(Buffer.from(url.split(',')[1], 'base64'));
}

async function elegir(pagina, opcion, caption) {
  await pagina.selectOption(`#preset-${opcion}`, { label: caption });
}

async function escribir(pagina, opcion, texto) {
  await pagina.fill(`#valor-${opcion}`, texto);
}

// Does `accion` and waits for the canvas's next picture. The time the page
// writes on a canvas with each picture is cleared first: two pictures may
// well take the same time to the timer's precision, so a changed time does
// not tell a new picture from the last.
async function trasDibujo(pagina, id, accion) {
  await pagina.$eval(`#${id}`, (c) => {
    delete c.dataset.ms;
  });
  await accion();
  await pagina.waitForFunction((i) => {
    const c = document.getElementById(i);
    return c.dataset.ms !== undefined && c.dataset.estado !== 'calculando';
  }, id);
}

async function ejecutar(pagina) {
  await trasDibujo(pagina, 'mapa', () => pagina.click('#ejecutar'));
  await esperarListo(pagina);
}

function mismosPixeles(a, b) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  const distintos = [];
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data.readUInt32BE(i) !== b.data.readUInt32BE(i)) distintos.push(i / 4);
  }
  assert.equal(distintos.length, 0, `${distintos.length} pixels differ, first at ${distintos[0] % a.width},${Math.floor(distintos[0] / a.width)}`);
}

describe('"Ejecutar" draws velindor-render\'s picture pixel for pixel', () => {
  it('Earth-Moon chosen from the presets', async () => {
    const { pagina, errores, cerrar } = await abrir();
    await elegir(pagina, 'distancia', 'Sol-Tierra');  // away from the start-up choice first
    await ejecutar(pagina);
    await elegir(pagina, 'distancia', 'Tierra-Luna');
    await elegir(pagina, 'radio-mayor', 'Tierra');
    await elegir(pagina, 'radio-menor', 'Luna');
    await elegir(pagina, 'masa-mayor', 'Tierra');
    await elegir(pagina, 'masa-menor', 'Luna');
    await ejecutar(pagina);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
    assert.equal(await pagina.isVisible('#informe'), false);
    const r = render(['--distancia', 'tierra-luna', '--radio-mayor', 'tierra', '--radio-menor', 'luna',
      '--masa-mayor', 'tierra', '--masa-menor', 'luna']);
    mismosPixeles(await lienzo(pagina, 'mapa'), r.png);
    assert.match(pagina.url(), /#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna$/);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  // Typed values, presets, the shortcut's values, a negative distance, and a
  // screen of two device pixels per CSS pixel.
  const casos = [
    {
      nombre: 'Sun-Jupiter at device ratio 2',
      escala: 2,
      campos: { distancia: 'sol-jupiter', 'radio-mayor': 'sol', 'radio-menor': '71400000', 'masa-mayor': 'sol', 'masa-menor': '1.9e27' },
    },
    {
      nombre: 'a negative distance',
      escala: 1,
      campos: { distancia: '-384400000', 'radio-mayor': 'tierra', 'radio-menor': 'luna', 'masa-mayor': 'tierra', 'masa-menor': 'luna' },
    },
    {
      nombre: 'Sun-Earth with a heavy minor body, at device ratio 3',
      escala: 3,
      campos: { distancia: 'sol-tierra', 'radio-mayor': 'jupiter', 'radio-menor': 'marte', 'masa-mayor': 'saturno', 'masa-menor': '3e26' },
    },
  ];
  for (const caso of casos) {
    it(caso.nombre, async () => {
      const { pagina, errores, cerrar } = await abrir({ escala: caso.escala });
      const argumentos = ['--escala', String(caso.escala)];
      for (const [opcion, texto] of Object.entries(caso.campos)) {
        await escribir(pagina, opcion, texto);
        argumentos.push(`--${opcion}`, texto);
      }
      await ejecutar(pagina);
      assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
      const r = render(argumentos);
      assert.equal(r.estado, 0, r.error);
      const pixeles = await lienzo(pagina, 'mapa');
      mismosPixeles(pixeles, r.png);
      // Shown one picture pixel to one device pixel, without smoothing.
      const css = await pagina.$eval('#mapa', (c) => [c.getBoundingClientRect().width, getComputedStyle(c).imageRendering]);
      assert.deepEqual(css, [pixeles.width / caso.escala, 'pixelated']);
      assert.deepEqual(errores, []);
      await cerrar();
    });
  }

  it('an arithmetic fault shows the report and the page goes on', async () => {
    const { pagina, errores, cerrar } = await abrir();
    await escribir(pagina, 'distancia', '0');
    await ejecutar(pagina);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'error');
    assert.equal(await pagina.isVisible('#informe'), true);
    const informe = (await pagina.textContent('#texto-informe')).trim();
    assert.notEqual(informe, '');
    const r = render(['--distancia', '0', '--radio-mayor', 'tierra', '--radio-menor', 'luna', '--masa-mayor', 'tierra', '--masa-menor', 'luna']);
    assert.equal(r.estado, 1);
    // The same report as the window's message box and velindor-render's.
    assert.ok(r.error.includes(`error aritmético: ${informe}`), `${r.error}\n vs \n${informe}`);
    // The page goes on: the next run draws again and the report goes away.
    await elegir(pagina, 'distancia', 'Tierra-Luna');
    await ejecutar(pagina);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
    assert.equal(await pagina.isVisible('#informe'), false);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('a bad entry is shown beside its field and on both maps, and nothing runs', async () => {
    const { pagina, cerrar } = await abrir();
    const antes = await lienzo(pagina, 'mapa');
    const hash = new URL(pagina.url()).hash;
    for (const texto of ['1,5', '12abc', '1e999', '']) {
      await escribir(pagina, 'masa-menor', texto);
      await pagina.click('#ejecutar');
      const error = (await pagina.textContent('#error-masa-menor')).trim();
      assert.notEqual(error, '');
      assert.equal(await pagina.getAttribute('#valor-masa-menor', 'aria-invalid'), 'true');
      assert.equal(await pagina.evaluate(() => document.activeElement.id), 'valor-masa-menor');
      assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'error');
      for (const aviso of ['#aviso-mapa', '#aviso-explorar']) {
        assert.equal(await pagina.isVisible(aviso), true, aviso);
        assert.ok((await pagina.textContent(aviso)).includes(error), aviso);
      }
    }
    mismosPixeles(await lienzo(pagina, 'mapa'), antes);
    assert.equal(new URL(pagina.url()).hash, hash);
    // Put right, it runs and the messages go.
    await escribir(pagina, 'masa-menor', 'luna');
    await ejecutar(pagina);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
    assert.equal(await pagina.isVisible('#aviso-mapa'), false);
    assert.equal(await pagina.isVisible('#aviso-explorar'), false);
    await cerrar();
  });

  it('"Atajo Tierra-Luna" fills the fields and runs', async () => {
    const { pagina, cerrar } = await abrir({ fragmento: '#distancia=sol-tierra&radio-mayor=sol&radio-menor=luna&masa-mayor=sol&masa-menor=marte' });
    await trasDibujo(pagina, 'mapa', () => pagina.click('#atajo'));
    await esperarListo(pagina);
    assert.match(pagina.url(), /#distancia=384400000&radio-mayor=6397770&radio-menor=1737500&masa-mayor=6\.018e24&masa-menor=7\.37e22$/);
    mismosPixeles(await lienzo(pagina, 'mapa'), render(['--atajo']).png);
    await cerrar();
  });

  it('a negative distance or mass and overlapping bodies are drawn with a note', async () => {
    const casos = [
      ['distancia=-384400000&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna', ['distanciaNegativa']],
      ['distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=-7e22', ['masaMenorNegativa']],
      ['distancia=5000000&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna', ['solapados']],
      ['distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna', []],
    ];
    const { pagina, cerrar } = await abrir();
    for (const [fragmento, notas] of casos) {
      await pagina.evaluate((f) => {
        location.hash = f;
      }, fragmento);
      await pagina.waitForFunction((f) => location.hash === `#${f}`, fragmento);
      await esperarListo(pagina);
      await pagina.waitForFunction((n) => document.querySelectorAll('#notas-escenario li').length === n, notas.length);
      assert.deepEqual(await pagina.$$eval('#notas-escenario li', (ls) => ls.map((l) => l.dataset.nota)), notas);
      for (const nota of notas) assert.equal(await pagina.isVisible(`#notas-escenario li[data-nota=${nota}]`), true);
    }
    await cerrar();
  });
});

// The explore view's frame in metres, as the canvas publishes it.
async function vista(pagina) {
  await pagina.$eval('#explorar', (c) => c.scrollIntoView({ block: 'nearest' }));
  return pagina.$eval('#explorar', (c) => ({
    xCentro: Number(c.dataset.xCentro),
    yCentro: Number(c.dataset.yCentro),
    metrosPorPixel: Number(c.dataset.metrosPorPixel),
    ancho: c.width,
    alto: c.height,
    izquierda: c.getBoundingClientRect().left,
    arriba: c.getBoundingClientRect().top,
    escala: c.width / c.getBoundingClientRect().width,
  }));
}

// Where a point in metres is on the screen, in CSS pixels.
function enPantalla(v, x, y) {
  return [
    v.izquierda + ((x - v.xCentro) / v.metrosPorPixel + v.ancho / 2) / v.escala,
    v.arriba + ((y - v.yCentro) / v.metrosPorPixel + v.alto / 2) / v.escala,
  ];
}

async function esperarVistaNueva(pagina, mppAntes) {
  await pagina.waitForFunction(
    (a) => {
      const c = document.getElementById('explorar');
      return c.dataset.metrosPorPixel !== a && c.dataset.estado === 'listo';
    },
    String(mppAntes),
  );
}

const colorDe = (png, c, f) => [...png.data.subarray((f * png.width + c) * 4, (f * png.width + c) * 4 + 3)];

describe('the explore view', () => {
  it('zoomed a million times onto the Moon, the boundary crosses the axis at the neutral point', async () => {
    const { pagina, errores, cerrar } = await abrir();
    for (const nombre of ['frontera', 'neutro', 'hill', 'laplace']) await pagina.uncheck(`#sup-${nombre}`);
    const { distancia: d, masaMayor: M, masaMenor: m } = TIERRA_LUNA;
    const neutro = d / (1 + Math.sqrt(m / M));
    let v = await vista(pagina);
    const completa = v.metrosPorPixel;
    while (v.metrosPorPixel > completa / 2e6) {
      await pagina.mouse.move(...enPantalla(v, neutro, 0));
      await pagina.mouse.wheel(0, -1000);
      await esperarVistaNueva(pagina, v.metrosPorPixel);
      v = await vista(pagina);
    }
    assert.ok(completa / v.metrosPorPixel >= 1e6);
    const png = await lienzo(pagina, 'explorar');
    // The row whose pixels span y = 0, scanned for the change of colour.
    const fila = Math.floor(v.alto / 2 - v.yCentro / v.metrosPorPixel);
    const columna = (neutro - v.xCentro) / v.metrosPorPixel + v.ancho / 2;
    const cambios = [];
    for (let c = 1; c < png.width; c++) {
      if (colorDe(png, c, fila).join() !== colorDe(png, c - 1, fila).join()) cambios.push(c);
    }
    assert.equal(cambios.length, 1, `changes at ${cambios}`);
    assert.deepEqual(colorDe(png, cambios[0] - 1, fila), TEAL);
    assert.deepEqual(colorDe(png, cambios[0], fila), BLANCO);
    assert.ok(Math.abs(cambios[0] - columna) <= 1, `boundary at column ${cambios[0]}, neutral point at ${columna}`);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('a moved view shows a preview at half the resolution before a slow frame, and none before a quick one', async () => {
    const { pagina, errores, cerrar } = await abrir();
    await pagina.click('#al-menor');
    await esperarListo(pagina);
    // How long the core's workers take, as they report it: their clock
    // stands still (quick frames) or leaps 100 ms at each reading (slow ones).
    const relojes = (salto) => Promise.all(
      pagina.workers().filter((w) => /\/trabajador-/.test(w.url())).map((w) => w.evaluate((s) => {
        const real = self.realAhora ?? performance.now.bind(performance);
        self.realAhora = real;
        const fijo = real();
        let leido = 0;
        performance.now = s === 0 ? () => fijo : () => real() + (leido += s);
      }, salto)),
    );
    const paso = async (tecla) => {
      const v = await vista(pagina);
      await pagina.focus('#explorar');
      await pagina.keyboard.press(tecla);
      await esperarVistaNueva(pagina, v.metrosPorPixel);
    };
    // The whole frame may follow its preview within the same animation
    // frame, so the preview is caught where it is drawn: the painter's
    // worker keeps, as a PNG, the canvas as the first drawing of a frame at
    // half its width left it, overlays and all.
    const pintor = pagina.workers().find((w) => w.url().includes('trabajador_pintor'));
    const acecharPrevia = () => pintor.evaluate(() => {
      self.previa = null;
      self.drawImageReal ??= OffscreenCanvasRenderingContext2D.prototype.drawImage;
      const drawImage = self.drawImageReal;
      OffscreenCanvasRenderingContext2D.prototype.drawImage = function (imagen, ...resto) {
        drawImage.call(this, imagen, ...resto);
        const lienzo = this.canvas;
        if (self.previa !== null || imagen.width !== Math.ceil(lienzo.width / 2)) return;
        self.previa = new Promise((resolver) => {
          queueMicrotask(() => lienzo.convertToBlob({ type: 'image/png' }).then(resolver));
        });
      };
    });
    // After a quick frame, the next comes whole at once.
    await relojes(0);
    await paso('-');
    await acecharPrevia();
    await paso('+');
    assert.equal(await pintor.evaluate(() => self.previa), null, 'a preview before a quick frame');
    assert.equal(await pagina.$eval('#explorar', (c) => c.dataset.msPrevio), undefined);
    // After a slow one, a preview first.
    await relojes(100);
    await paso('-');
    await acecharPrevia();
    await paso('+');
    const previa = await pintor.evaluate(async () => (self.previa ? new FileReaderSync().readAsDataURL(await self.previa) : null));
    assert.ok(previa, 'no preview was drawn');
    const [msPrevio, ms] = await pagina.$eval('#explorar', (c) => [Number(c.dataset.msPrevio), Number(c.dataset.ms)]);
    assert.ok(msPrevio > 0 && msPrevio <= ms, `preview ${msPrevio} ms, whole ${ms} ms`);
    // The same map, only coarser: the pictures differ, and only where the
    // whole frame has the preview's colour within two pixels.
    const grueso = PNG.sync.read(Buffer.from(previa.split(',')[1], 'base64'));
    const fino = await lienzo(pagina, 'explorar');
    let distintos = 0;
    for (let f = 0; f < fino.height; f++) {
      for (let c = 0; c < fino.width; c++) {
        const color = colorDe(grueso, c, f).join();
        if (color === colorDe(fino, c, f).join()) continue;
        distintos++;
        let cerca = false;
        for (let df = -2; df <= 2 && !cerca; df++) {
          for (let dc = -2; dc <= 2 && !cerca; dc++) {
            const [ff, cc] = [f + df, c + dc];
            cerca = ff >= 0 && cc >= 0 && ff < fino.height && cc < fino.width && colorDe(fino, cc, ff).join() === color;
          }
        }
        assert.ok(cerca, `the preview's ${color} at (${c}, ${f}) is nowhere near it in the whole frame`);
      }
    }
    assert.ok(distintos > 0, 'the preview is the whole frame');
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('a browser that cannot hand a canvas to a worker gets the same pictures, drawn on the page', async () => {
    const fragmento = '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=2e24&criterio=roche';
    const sinTrabajador = () => {
      delete HTMLCanvasElement.prototype.transferControlToOffscreen;
    };
    const paginas = [await abrir({ fragmento, escala: 2 }), await abrir({ fragmento, escala: 2, antes: sinTrabajador })];
    const pixeles = [];
    for (const { pagina } of paginas) {
      // Every overlay, the Lagrange points' labels among them, on a zoomed frame.
      for (const id of ['#sup-lagrange', '#sup-roche', '#sup-orbita']) await pagina.check(id);
      await pagina.focus('#explorar');
      await trasDibujo(pagina, 'explorar', () => pagina.keyboard.press('+'));
      pixeles.push({ mapa: await lienzo(pagina, 'mapa'), explorar: await lienzo(pagina, 'explorar') });
    }
    assert.equal(await paginas[1].pagina.$eval('#explorar', (c) => typeof c.transferControlToOffscreen), 'undefined');
    mismosPixeles(pixeles[1].mapa, pixeles[0].mapa);
    mismosPixeles(pixeles[1].explorar, pixeles[0].explorar);
    for (const p of paginas) {
      assert.deepEqual(p.errores, []);
      await p.cerrar();
    }
  });

  it('reads out a point under the pointer', async () => {
    const { pagina, cerrar } = await abrir();
    const v = await vista(pagina);
    const { distancia: d, radioMenor, masaMayor: M, masaMenor: m } = TIERRA_LUNA;
    for (const [x, y, domina] of [
      [d - 3 * radioMenor, 0, 'menor'],
      [d / 2, d / 10, 'mayor'],
    ]) {
      const [sx, sy] = enPantalla(v, x, y);
      await pagina.mouse.move(sx, sy);
      // The readout is of the centre of the pixel under the pointer.
      const c = Math.floor((sx - v.izquierda) * v.escala);
      const f = Math.floor((sy - v.arriba) * v.escala);
      const px = v.xCentro + (c + 0.5 - v.ancho / 2) * v.metrosPorPixel;
      const py = v.yCentro + (f + 0.5 - v.alto / 2) * v.metrosPorPixel;
      const d1 = Math.hypot(px, py);
      const d2 = Math.hypot(px - d, py);
      const g1 = (G * M) / (d1 * d1);
      const g2 = (G * m) / (d2 * d2);
      const leido = await pagina.$$eval('#lectura dd', (dds) => Object.fromEntries(dds.map((e) => [e.dataset.lectura, e.textContent])));
      const km = (texto) => Number(texto.replace(/ km$/, '').replace(/ /g, ''));
      assert.ok(Math.abs(km(leido.d1) - d1 / 1000) <= 0.5, `${leido.d1} vs ${d1}`);
      assert.ok(Math.abs(km(leido.d2) - d2 / 1000) <= 0.5, `${leido.d2} vs ${d2}`);
      for (const [texto, esperado] of [[leido.g1, g1], [leido.g2, g2], [leido.razon, g1 / g2]]) {
        const n = Number(texto.replace(/ m\/s²$/, ''));
        assert.ok(Math.abs(n - esperado) <= 1e-5 * esperado, `${texto} vs ${esperado}`);
      }
      assert.equal(leido.domina, domina === 'mayor' ? 'el cuerpo mayor (Tierra)' : 'el cuerpo menor (Luna)');
    }
    await cerrar();
  });

  it('pinches to zoom about the fingers and reads out a tapped point', async () => {
    const { pagina, errores, cerrar } = await abrir({ ancho: 400, alto: 800, escala: 2, tactil: true });
    const cdp = await pagina.context().newCDPSession(pagina);
    const tocar = (type, puntos) =>
      cdp.send('Input.dispatchTouchEvent', { type, touchPoints: puntos.map(([x, y], id) => ({ x, y, id })) });
    const v = await vista(pagina);
    const cx = v.izquierda + v.ancho / v.escala / 2 + 30;
    const cy = v.arriba + v.alto / v.escala / 2 - 20;
    const [mx, my] = [(cx - v.izquierda) * v.escala, (cy - v.arriba) * v.escala];
    const antes = [v.xCentro + (mx - v.ancho / 2) * v.metrosPorPixel, v.yCentro + (my - v.alto / 2) * v.metrosPorPixel];
    await tocar('touchStart', [[cx - 40, cy], [cx + 40, cy]]);
    for (let i = 1; i <= 4; i++) await tocar('touchMove', [[cx - 40 - 10 * i, cy], [cx + 40 + 10 * i, cy]]);
    await tocar('touchEnd', []);
    await esperarVistaNueva(pagina, v.metrosPorPixel);
    const w = await vista(pagina);
    // Fingers twice as far apart: twice as close, the point between them kept.
    assert.ok(Math.abs(w.metrosPorPixel / v.metrosPorPixel - 0.5) < 1e-9, `${w.metrosPorPixel / v.metrosPorPixel}`);
    const despues = [w.xCentro + (mx - w.ancho / 2) * w.metrosPorPixel, w.yCentro + (my - w.alto / 2) * w.metrosPorPixel];
    assert.ok(Math.hypot(despues[0] - antes[0], despues[1] - antes[1]) < w.metrosPorPixel, `${despues} vs ${antes}`);
    assert.equal(await pagina.$$eval('#lectura dd', (e) => e.length), 0);
    await tocar('touchStart', [[cx, cy]]);
    await tocar('touchEnd', []);
    await pagina.waitForSelector('#lectura dd');
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('pans and zooms from the keyboard with a visible focus', async () => {
    const { pagina, cerrar } = await abrir();
    await pagina.focus('#explorar');
    const outline = await pagina.$eval('#explorar', (c) => getComputedStyle(c).outlineStyle);
    assert.notEqual(outline, 'none');
    let v = await vista(pagina);
    await pagina.keyboard.press('+');
    await esperarVistaNueva(pagina, v.metrosPorPixel);
    const cerca = await vista(pagina);
    assert.equal(cerca.metrosPorPixel, v.metrosPorPixel / 2);
    await pagina.keyboard.press('ArrowRight');
    await pagina.waitForFunction((x) => document.getElementById('explorar').dataset.xCentro !== x, String(cerca.xCentro));
    v = await vista(pagina);
    assert.ok(v.xCentro > cerca.xCentro);
    // From the keyboard the readout follows the view's centre.
    assert.notEqual(await pagina.$$eval('#lectura dd', (e) => e.length), 0);
    await cerrar();
  });
});

describe('links', () => {
  it('a link fills the fields, runs at once and shows the same views', async () => {
    const { pagina, cerrar } = await abrir();
    await escribir(pagina, 'masa-menor', '6.4584e23');
    await elegir(pagina, 'radio-menor', 'Marte');
    await ejecutar(pagina);
    let v = await vista(pagina);
    await pagina.click('#al-menor');
    await esperarVistaNueva(pagina, v.metrosPorPixel);
    v = await vista(pagina);
    await pagina.mouse.move(...enPantalla(v, TIERRA_LUNA.distancia * 0.975, 1e6));
    await pagina.mouse.wheel(0, -300);
    await esperarVistaNueva(pagina, v.metrosPorPixel);
    // The link is written a moment after the view stops moving.
    await pagina.waitForFunction(() => {
      const mpp = document.getElementById('explorar').dataset.metrosPorPixel.replace('e+', 'e');
      return new RegExp(`vista=[^&]*,${mpp.replace(/\./g, '\\.')}(&|$)`).test(location.hash);
    });
    const enlace = pagina.url();
    assert.match(enlace, /#distancia=tierra-luna&radio-mayor=tierra&radio-menor=marte&masa-mayor=tierra&masa-menor=6\.4584e23&vista=/);
    const mapa = await lienzo(pagina, 'mapa');
    const explorar = await lienzo(pagina, 'explorar');

    const otra = await abrir({ fragmento: new URL(enlace).hash });
    assert.equal(await otra.pagina.inputValue('#valor-masa-menor'), '6.4584e23');
    assert.equal(await otra.pagina.inputValue('#preset-radio-menor'), 'preset:marte');
    mismosPixeles(await lienzo(otra.pagina, 'mapa'), mapa);
    mismosPixeles(await lienzo(otra.pagina, 'explorar'), explorar);
    assert.equal(otra.pagina.url(), enlace);
    await otra.cerrar();
    await cerrar();
  });

  it('"Ejecutar" again with the same values leaves the link and the examples be; new values write both anew', async () => {
    const antes = () => {
      window.escriturasEnlace = 0;
      const escribirEnlace = History.prototype.replaceState;
      History.prototype.replaceState = function (...args) {
        window.escriturasEnlace++;
        return escribirEnlace.apply(this, args);
      };
    };
    const { pagina, errores, cerrar } = await abrir({ fragmento: '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna', antes });
    await pagina.waitForFunction(() => !document.querySelector('[data-ejemplo=renacuajo]').disabled);
    await pagina.evaluate(() => {
      window.cambiosEjemplos = 0;
      new MutationObserver((l) => {
        window.cambiosEjemplos += l.length;
      }).observe(document.getElementById('ejemplos'), { attributes: true, attributeFilter: ['disabled'], subtree: true });
      window.escriturasEnlace = 0;
    });
    const enlace = pagina.url();
    await ejecutar(pagina);
    assert.deepEqual(await pagina.evaluate(() => [window.escriturasEnlace, window.cambiosEjemplos]), [0, 0]);
    assert.equal(pagina.url(), enlace);

    await escribir(pagina, 'distancia', '4e8');
    await ejecutar(pagina);
    await pagina.waitForFunction(() => !document.querySelector('[data-ejemplo=renacuajo]').disabled);
    assert.ok(await pagina.evaluate(() => window.escriturasEnlace) > 0);
    assert.ok(await pagina.evaluate(() => window.cambiosEjemplos) > 0, 'the examples were worked out again');
    assert.match(pagina.url(), /#distancia=4e8&/);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('changing the fragment of an open page runs the new scenario', async () => {
    const { pagina, cerrar } = await abrir({ fragmento: '#distancia=sol-tierra&radio-mayor=sol&radio-menor=2439000&masa-mayor=sol&masa-menor=mercurio' });
    assert.equal(await pagina.inputValue('#valor-radio-menor'), '2439000');
    assert.equal(await pagina.inputValue('#preset-masa-menor'), 'preset:mercurio');
    const r = render(['--distancia', 'sol-tierra', '--radio-mayor', 'sol', '--radio-menor', '2439000', '--masa-mayor', 'sol', '--masa-menor', 'mercurio']);
    mismosPixeles(await lienzo(pagina, 'mapa'), r.png);
    await pagina.evaluate(() => {
      location.hash = '#distancia=0&radio-mayor=1&radio-menor=1&masa-mayor=1&masa-menor=1';
    });
    await pagina.waitForSelector('#mapa[data-estado=error]');
    await cerrar();
  });
});

describe('the three criteria', () => {
  const cuenta = (png, rgb) => {
    let n = 0;
    for (let i = 0; i < png.data.length; i += 4) {
      n += png.data[i] === rgb[0] && png.data[i + 1] === rgb[1] && png.data[i + 2] === rgb[2];
    }
    return n;
  };

  it('the switch redraws the explore view by each criterion, the link carries it, the readout adds its quantities', async () => {
    // Comparable masses, so that every region of each criterion is in view.
    const fragmento = '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=2e24';
    const { pagina, errores, cerrar } = await abrir({ fragmento: `${fragmento}&criterio=roche` });
    assert.equal(await pagina.isChecked('#criterio-roche'), true);
    const roche = await lienzo(pagina, 'explorar');
    const BANDA1 = [40, 70, 170];
    assert.ok(cuenta(roche, BANDA1) > 100, 'the band above Φ(L1) is drawn');
    assert.ok(cuenta(roche, BLANCO) > 100, "the minor body's lobe is drawn");

    const cambiar = (id) => trasDibujo(pagina, 'explorar', () => pagina.check(id));
    await cambiar('#criterio-laplace');
    await pagina.waitForFunction(() => location.hash.endsWith('&criterio=laplace'));
    const laplace = await lienzo(pagina, 'explorar');
    assert.equal(cuenta(laplace, BANDA1), 0);
    assert.ok(cuenta(laplace, BLANCO) > 100);
    // Laplace's sphere about the Moon: both ratios at a point near it.
    const v = await vista(pagina);
    await pagina.mouse.move(...enPantalla(v, TIERRA_LUNA.distancia + 2e7, 0));
    await pagina.waitForSelector('#lectura dd[data-lectura=razonMarcoMenor]');
    const leido = await pagina.$$eval('#lectura dd', (dds) => Object.fromEntries(dds.map((e) => [e.dataset.lectura, e.textContent])));
    assert.ok(Number(leido.razonMarcoMenor) < Number(leido.razonMarcoMayor), JSON.stringify(leido));
    assert.equal(leido.regionCriterio, 'Esfera de influencia del menor');

    await cambiar('#criterio-aceleracion');
    await pagina.waitForFunction((f) => location.hash === f, fragmento);
    // The default criterion draws the explore view as it always did.
    const otra = await abrir({ fragmento });
    mismosPixeles(await lienzo(pagina, 'explorar'), await lienzo(otra.pagina, 'explorar'));
    await otra.cerrar();
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it("a criterion the scenario does not admit shows the run's fault report", async () => {
    const { pagina, cerrar } = await abrir({
      fragmento: '#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=0&criterio=roche',
    });
    await pagina.waitForSelector('#fallo-criterio:not([hidden])');
    assert.match(await pagina.textContent('#fallo-criterio'), /^Masas no positivas/);
    await pagina.check('#criterio-aceleracion');
    await pagina.waitForSelector('#fallo-criterio[hidden]', { state: 'attached' });
    await cerrar();
  });
});

describe('the Solar System choice', () => {
  it('a primary, then its secondary, fills the five fields with their sources', async () => {
    const { pagina, errores, cerrar } = await abrir();
    assert.equal(await pagina.$eval('#par-secundario', (s) => s.disabled), true);
    await pagina.selectOption('#par-primario', 'marte');
    assert.deepEqual(await pagina.$$eval('#par-secundario option', (o) => o.map((x) => x.textContent)), ['—', 'Fobos', 'Deimos']);
    await pagina.selectOption('#par-secundario', 'marte-fobos');
    assert.equal(await pagina.inputValue('#valor-distancia'), '9376000');
    assert.equal(await pagina.inputValue('#valor-radio-menor'), '11080');
    assert.equal(await pagina.textContent('#fuente-radio-menor'), '± 40 m · IAU WGCCRE 2015');
    assert.equal(await pagina.textContent('#fuente-masa-menor'), '± 9.0e12 kg · MAR097');
    assert.equal(await pagina.textContent('#fuente-distancia'), 'sin incertidumbre indicada · JPL SSD mean elements (MAR080)');
    assert.match(await pagina.getAttribute('#fuente-masa-mayor', 'title'), /^GM de marte: 42828\.37362 ± 0\.0008 km³\/s² \(MAR097\)/);
    await ejecutar(pagina);
    assert.match(pagina.url(), /#par=marte-fobos$/);
    mismosPixeles(await lienzo(pagina, 'mapa'), render(['--par', 'marte-fobos']).png);

    // A field changed after the choice loses its source and joins the link.
    await escribir(pagina, 'masa-menor', '2e16');
    assert.equal(await pagina.textContent('#fuente-masa-menor'), '');
    assert.notEqual(await pagina.textContent('#fuente-masa-mayor'), '');
    await ejecutar(pagina);
    assert.match(pagina.url(), /#par=marte-fobos&masa-menor=2e16$/);
    mismosPixeles(await lienzo(pagina, 'mapa'), render(['--par', 'marte-fobos', '--masa-menor', '2e16']).png);

    // The desktop's presets keep their own group in each field's choice.
    const grupos = await pagina.$$eval('#preset-masa-menor optgroup', (g) => g.map((x) => x.label));
    assert.deepEqual(grupos, ['Valores del programa de escritorio']);
    await pagina.click('#atajo');
    assert.equal(await pagina.inputValue('#par-primario'), '');
    assert.equal(await pagina.textContent('#fuente-masa-mayor'), '');
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('a link with a pair shows the choice, runs it and says the sources in English too', async () => {
    const { pagina, errores, cerrar } = await abrir({ fragmento: '#par=pluton-caronte&radio-menor=600000' });
    assert.equal(await pagina.inputValue('#par-primario'), 'pluton');
    assert.equal(await pagina.inputValue('#par-secundario'), 'pluton-caronte');
    assert.equal(await pagina.inputValue('#valor-radio-menor'), '600000');
    assert.equal(await pagina.textContent('#fuente-radio-menor'), '');
    assert.equal(await pagina.textContent('#fuente-masa-mayor'), '± 6.0e18 kg · PLU060');
    mismosPixeles(await lienzo(pagina, 'mapa'), render(['--par', 'pluton-caronte', '--radio-menor', '600000']).png);

    await pagina.click('#idioma');
    assert.equal(await pagina.textContent('#par-primario option:checked'), 'Pluto');
    assert.equal(await pagina.textContent('.sistema-solar legend'), 'Solar System');
    assert.deepEqual(await pagina.$$eval('#preset-distancia optgroup', (g) => g.map((x) => x.label)), ['Desktop program’s values']);
    await pagina.selectOption('#par-primario', 'sol');
    await pagina.selectOption('#par-secundario', 'sol-tierra');
    assert.equal(await pagina.textContent('#fuente-masa-mayor'), 'no uncertainty given · IAU 2015 B3 (nominal)');
    await pagina.click('#idioma');
    assert.equal(await pagina.textContent('#par-secundario option:checked'), 'Tierra');
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('sliders, download and language', () => {
  it('a slider moves the explore view live and runs when let go', async () => {
    const { pagina, errores, cerrar } = await abrir();
    const antes = await lienzo(pagina, 'explorar');
    await pagina.focus('#vivo-masa-menor');
    await pagina.keyboard.press('End');  // the top of the scale: 1e30 kg
    await esperarListo(pagina);
    assert.equal(await pagina.inputValue('#valor-masa-menor'), '1e30');
    assert.equal(await pagina.inputValue('#preset-masa-menor'), 'otro');
    assert.match(pagina.url(), /masa-menor=1e30/);
    const r = render(['--distancia', 'tierra-luna', '--radio-mayor', 'tierra', '--radio-menor', 'luna',
      '--masa-mayor', 'tierra', '--masa-menor', '1e30']);
    mismosPixeles(await lienzo(pagina, 'mapa'), r.png);
    const despues = await lienzo(pagina, 'explorar');
    assert.notDeepEqual(despues.data, antes.data);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('"Descargar PNG" saves the ring map as it is drawn, with its key beneath', async () => {
    const { pagina, cerrar } = await abrir({ escala: 2 });
    const [descarga] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar-mapa')]);
    assert.equal(descarga.suggestedFilename(), 'velindor-mapa.png');
    const png = PNG.sync.read(readFileSync(await descarga.path()));
    const r = render(['--escala', '2', '--distancia', 'tierra-luna', '--radio-mayor', 'tierra', '--radio-menor', 'luna',
      '--masa-mayor', 'tierra', '--masa-menor', 'luna']);
    const alto = r.png.height;
    assert.ok(png.height > alto + 80, `${png.height}`);
    mismosPixeles({ width: png.width, height: alto, data: png.data.subarray(0, png.width * alto * 4) }, r.png);
    // The key's swatches in the map's colours: the major body's, the minor's, the axes'.
    const clave = png.data.subarray(png.width * alto * 4);
    for (const color of [[0, 128, 128], [255, 255, 255], [255, 0, 0]]) {
      let n = 0;
      for (let i = 0; i < clave.length; i += 4) n += clave[i] === color[0] && clave[i + 1] === color[1] && clave[i + 2] === color[2];
      assert.ok(n > 20, `${color}: ${n}`);
    }
    const [otra] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar-explorar')]);
    mismosPixeles(PNG.sync.read(readFileSync(await otra.path())), await lienzo(pagina, 'explorar'));
    await cerrar();
  });

  it('switches to English and back', async () => {
    const { pagina, cerrar } = await abrir();
    await pagina.click('#idioma');
    assert.equal(await pagina.getAttribute('html', 'lang'), 'en');
    assert.equal(await pagina.textContent('#titulo-explorar'), 'Explore');
    assert.equal(await pagina.textContent('#idioma'), 'Español');
    assert.equal(await pagina.textContent('#ejecutar'), 'Run');
    await escribir(pagina, 'distancia', 'x');
    await pagina.click('#ejecutar');
    assert.equal(await pagina.textContent('#error-distancia'), 'Not a finite number nor a preset');
    await pagina.click('#idioma');
    assert.equal(await pagina.getAttribute('html', 'lang'), 'es');
    assert.equal(await pagina.textContent('#error-distancia'), 'No es un número finito ni un valor predefinido');
    await cerrar();
  });
});

describe('the page on a phone', () => {
  it('fits a phone-width screen and every control has a label', async () => {
    const { pagina, cerrar } = await abrir({ ancho: 360, alto: 740, escala: 2 });
    assert.ok((await pagina.evaluate(() => document.documentElement.scrollWidth)) <= 360);
    const sinNombre = await pagina.$$eval('input, select, button, canvas', (es) =>
      es.filter((e) => {
        const etiqueta = e.labels?.length || e.getAttribute('aria-label') || e.getAttribute('aria-labelledby');
        return !etiqueta && !(e.tagName === 'BUTTON' && e.textContent.trim());
      }).map((e) => e.id),
    );
    assert.deepEqual(sinNombre, []);
    await cerrar();
  });
});
