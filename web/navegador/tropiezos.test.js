// What a newcomer stumbled on, in headless Chromium: a long run's progress
// and its stop, links that leave things out or carry the overlays, the
// orbit's field, the readout under a wheel's zoom, the English page's
// canvas texts and file names, long numbers, the icon not asked for again,
// and the core's WebAssembly as the server sends it.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import http from 'node:http';
import { join } from 'node:path';
import { gunzipSync } from 'node:zlib';
import { after, before, describe, it } from 'node:test';
import { PNG } from 'pngjs';
import { abrirNavegador, esperarListo, servirSitio, SITIO } from './comun.js';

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

// `antes`: a script run in the page before its own.
async function abrir({ fragmento = '', antes = null, esperar = true, ancho = 1280, alto = 800 } = {}) {
  const contexto = await navegador.newContext({ viewport: { width: ancho, height: alto } });
  if (antes) await contexto.addInitScript(antes);
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e.message));
  await pagina.goto(servidor.url + fragmento);
  await pagina.waitForSelector('body[data-listo]');
  if (esperar) await esperarListo(pagina);
  return { pagina, contexto, errores, cerrar: () => contexto.close() };
}

// Does `accion` and waits for the canvas's next finished picture.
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

// The canvas texts, caught as the page's own painter draws them (the
// canvas kept on the page).
const capturar = () => {
  delete HTMLCanvasElement.prototype.transferControlToOffscreen;
  window.textosLienzo = new Set();
  const original = CanvasRenderingContext2D.prototype.fillText;
  CanvasRenderingContext2D.prototype.fillText = function (texto, ...resto) {
    window.textosLienzo.add(texto);
    return original.call(this, texto, ...resto);
  };
};

// Until the page's next two frames have been drawn.
const dosCuadros = (pagina) => pagina.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

const lectura = (pagina) =>
  pagina.$$eval('#lectura dd', (dds) => Object.fromEntries(dds.map((e) => [e.dataset.lectura, e.textContent])));

describe('a long run', () => {
  it('says its rings before the first, shows its progress, and stops', async () => {
    const { pagina, errores, cerrar } = await abrir();
    // Earth and Moon 1 km apart: some 2.4 million rings.
    await pagina.fill('#valor-distancia', '1000');
    await pagina.click('#ejecutar');
    await pagina.waitForSelector('#progreso-ejecucion', { state: 'visible' });
    assert.match(await pagina.textContent('#texto-progreso'), /Ejecución larga: \d[\d ]* anillos/);
    await pagina.waitForFunction(() => document.getElementById('barra-progreso').value > 0);
    // The explore view shows the new scenario while the rings are drawn.
    await pagina.waitForFunction(() => document.getElementById('explorar').dataset.estado === 'listo');
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'calculando');
    await pagina.click('#detener');
    assert.equal(await pagina.isVisible('#progreso-ejecucion'), false);
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'error');
    assert.match(await pagina.textContent('#aviso-mapa'), /Ejecución detenida: el mapa de anillos muestra aún el escenario anterior/);
    // A run after it is served at once: the stopped one no longer holds its worker.
    await trasDibujo(pagina, 'mapa', () => pagina.selectOption('#preset-distancia', { label: 'Tierra-Luna' }));
    assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
    assert.equal(await pagina.isVisible('#aviso-mapa'), false);
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('links', () => {
  // A link without a pair that leaves fields out: they take the shortcut's
  // values, the page says so, and the maps are drawn.
  for (const fragmento of ['#masa-menor=1e22', '#masa-mayor=1e30&masa-menor=1e-30']) {
    it(`a partial link (${fragmento}) fills the rest from the shortcut`, async () => {
      const { pagina, errores, cerrar } = await abrir({ fragmento });
      assert.equal(await pagina.inputValue('#preset-radio-mayor'), 'atajo');
      assert.match(await pagina.textContent('#nota-enlace'), /^El enlace no daba Distancia entre los cuerpos, .*atajo Tierra-Luna/);
      assert.equal(await pagina.$eval('#mapa', (c) => c.dataset.estado), 'listo');
      assert.equal(await pagina.isVisible('#aviso-explorar'), false);
      assert.deepEqual(errores, []);
      await cerrar();
    });
  }

  it('a link with a bad field says so without speaking of an earlier scenario', async () => {
    const { pagina, cerrar } = await abrir({ fragmento: '#distancia=abc', esperar: false });
    await pagina.waitForSelector('#aviso-explorar', { state: 'visible' });
    const aviso = await pagina.textContent('#aviso-explorar');
    assert.match(aviso, /^Distancia entre los cuerpos: No es un número/);
    assert.doesNotMatch(aviso, /anterior/);
    await cerrar();
  });

  it('carries the overlays shown and the orbit with its radius', async () => {
    const { pagina, errores, cerrar } = await abrir({ fragmento: '#par=pluton-caronte&superponer=frontera,lagrange&orbita=5e7' });
    const marcadas = await pagina.$$eval('.superponer input[type=checkbox]', (c) => c.filter((x) => x.checked).map((x) => x.id));
    assert.deepEqual(marcadas, ['sup-frontera', 'sup-lagrange', 'sup-orbita']);
    assert.equal(await pagina.inputValue('#orbita-radio'), '5e7');
    await pagina.check('#sup-roche');
    await pagina.fill('#orbita-radio', '6e7');
    const fragmento = () => pagina.evaluate(() => location.hash);
    assert.equal(await fragmento(), '#par=pluton-caronte&superponer=frontera,lagrange,roche&orbita=6e7');
    // Back to the default overlays without the orbit: nothing of them in the link.
    await pagina.uncheck('#sup-roche');
    await pagina.uncheck('#sup-lagrange');
    for (const id of ['#sup-neutro', '#sup-hill', '#sup-laplace']) await pagina.check(id);
    await pagina.uncheck('#sup-orbita');
    assert.equal(await fragmento(), '#par=pluton-caronte');
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('the explore view', () => {
  it("marks a bad orbit radius as the scenario's fields are marked", async () => {
    const { pagina, cerrar } = await abrir();
    await pagina.check('#sup-orbita');
    for (const [texto, error] of [['abc', /No es un número finito mayor que 0/], ['-5', /mayor que 0/], ['1e999', /mayor que 0/], ['', /Falta el valor/], ['1e9', /^$/]]) {
      await pagina.fill('#orbita-radio', texto);
      assert.match(await pagina.textContent('#error-orbita'), error, texto);
      assert.equal(await pagina.getAttribute('#orbita-radio', 'aria-invalid'), texto === '1e9' ? null : 'true', texto);
    }
    await cerrar();
  });

  it('reads the point under the pointer again after each wheel step', async () => {
    const { pagina, cerrar } = await abrir();
    const r = await pagina.$eval('#explorar', (c) => c.getBoundingClientRect().toJSON());
    const [x, y] = [r.left + r.width * 0.7, r.top + r.height * 0.4];
    await pagina.mouse.move(x, y);
    for (let i = 0; i < 20; i++) await pagina.mouse.wheel(0, -100);
    await pagina.waitForFunction(() => document.getElementById('explorar').dataset.estado === 'listo');
    const tras = await lectura(pagina);
    // The same pointer position, read afresh.
    await pagina.mouse.move(x + 3, y);
    await pagina.mouse.move(x, y);
    assert.deepEqual(await lectura(pagina), tras);
    await cerrar();
  });
});

describe('views for teaching', () => {
  const vista = (pagina) =>
    pagina.$eval('#explorar', (c) => ({ x: Number(c.dataset.xCentro), mpp: Number(c.dataset.metrosPorPixel), ancho: c.width, alto: c.height }));

  it('"Al cuerpo menor" frames the Moon\'s Roche lobe, not only the Moon', async () => {
    const { pagina, cerrar } = await abrir({ fragmento: '#par=tierra-luna&criterio=roche' });
    await trasDibujo(pagina, 'explorar', () => pagina.click('#al-menor'));
    const v = await vista(pagina);
    // The lobe reaches from L1, some 58 000 km short of the Moon, to about as far beyond it.
    const lado = Math.min(v.ancho, v.alto) * v.mpp;
    assert.ok(lado > 1.2e8 && lado < 6e8, `${lado} m across`);
    assert.ok(Math.abs(v.x - 384399000) < 0.2 * lado, `${v.x}`);
    await cerrar();
  });

  it('an example is one click, and a link', async () => {
    const { pagina, errores, cerrar } = await abrir();
    const enlace = await pagina.getAttribute('a[data-t="ejemplo-paradoja"]', 'href');
    await trasDibujo(pagina, 'mapa', () => pagina.click('a[data-t="ejemplo-paradoja"]'));
    await esperarListo(pagina);
    assert.equal(await pagina.evaluate(() => location.hash), enlace);
    assert.equal(await pagina.isChecked('#sup-orbita'), true);
    // On the Earth, the Moon's orbit and the Earth's circle both in the view.
    const v = await vista(pagina);
    assert.ok(Math.abs(v.x - 1.496e11) < 1e9, `${v.x}`);
    assert.ok(Math.min(v.ancho, v.alto) * v.mpp > 2 * 384400000, `${v.mpp}`);
    assert.ok(v.ancho * v.mpp < 1e10, `${v.mpp}`);
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('the ring map', () => {
  it('rings a minor body too small to be seen, and says so in its key', async () => {
    for (const [par, visto] of [['saturno-titan', true], ['tierra-luna', false]]) {
      const { pagina, cerrar } = await abrir({ fragmento: `#par=${par}` });
      assert.equal(await pagina.isVisible('#marca-menor'), visto, par);
      assert.equal(await pagina.isVisible('#clave-marca-menor'), visto, par);
      if (visto) {
        const [m, c] = await Promise.all(['#marca-menor', '#mapa'].map((s) => pagina.$eval(s, (e) => e.getBoundingClientRect().toJSON())));
        // Right of the map's middle, on its axis.
        const [x, y] = [m.x + m.width / 2, m.y + m.height / 2];
        assert.ok(x > c.x + c.width / 2 && x < c.right && Math.abs(y - (c.y + c.height / 2)) < 2, JSON.stringify({ m, c }));
        // The PNG saved has the ring on the picture and in the key beneath it.
        const [descarga] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar-mapa')]);
        const png = PNG.sync.read(readFileSync(await descarga.path()));
        const alto = await pagina.$eval('#mapa', (e) => e.height);
        const amarillos = [0, 0];
        for (let i = 0; i < png.data.length; i += 4) {
          const amarillo = png.data[i] === 255 && png.data[i + 1] === 210 && png.data[i + 2] === 0;  // the ring's #ffd200
          amarillos[i / 4 / png.width < alto ? 0 : 1] += amarillo;
        }
        assert.ok(amarillos[0] > 30 && amarillos[1] > 10, `${amarillos}`);
      }
      await cerrar();
    }
  });
});

describe('the key over the map', () => {
  it('folds, and starts folded on a phone', async () => {
    const { pagina, cerrar } = await abrir({ antes: capturar, ancho: 390, alto: 844 });
    assert.equal(await pagina.getAttribute('#plegar-clave', 'aria-expanded'), 'false');
    await dosCuadros(pagina);
    assert.equal(await pagina.evaluate(() => window.textosLienzo.has('Domina la Tierra')), false);
    await pagina.click('#plegar-clave');
    await dosCuadros(pagina);
    assert.equal(await pagina.getAttribute('#plegar-clave', 'aria-expanded'), 'true');
    assert.equal(await pagina.evaluate(() => window.textosLienzo.has('Domina la Tierra')), true);
    await cerrar();
  });

  it('unfolded on a phone, it hides neither body nor its name', async () => {
    const { pagina, cerrar } = await abrir({
      fragmento: '#par=tierra-luna&criterio=roche&superponer=frontera,neutro,hill,laplace,lagrange,roche', ancho: 390, alto: 844,
    });
    await pagina.$eval('#explorar', (c) => {
      delete c.dataset.clave;
    });
    await pagina.click('#plegar-clave');
    await pagina.waitForFunction(() => document.getElementById('explorar').dataset.clave);
    const { clave, cuerpos, tamano } = await pagina.$eval('#explorar', (c) => {
      const s = c.width / c.getBoundingClientRect().width;
      const mpp = Number(c.dataset.metrosPorPixel);
      // Each body, and its name's box above it, with a few pixels to spare.
      const zona = (x, radio) => {
        const px = (x - Number(c.dataset.xCentro)) / mpp + c.width / 2;
        const py = -Number(c.dataset.yCentro) / mpp + c.height / 2;
        const r = Math.max(radio / mpp, 3 * s);
        return [px - Math.max(r, 30 * s), py - r - 24 * s, 2 * Math.max(r, 30 * s), 2 * r + 24 * s];
      };
      return {
        clave: c.dataset.clave.split(',').map(Number),
        cuerpos: [zona(0, 6371008.4), zona(384400000, 1737400)],
        tamano: [c.width, c.height],
      };
    });
    const solapan = ([ax, ay, aw, ah], [bx, by, bw, bh]) => ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
    // This many entries would cover the Earth's name at the top left.
    assert.ok(solapan([0, 0, clave[2], clave[3]], cuerpos[0]), `${clave} in ${tamano}`);
    for (const z of cuerpos) assert.ok(!solapan(clave, z), `${clave} over ${z}`);
    await cerrar();
  });
});

describe('spheres whose formula does not hold', () => {
  // The Moon as the major body and the Earth as the minor one: m >= M, so
  // neither sphere is drawn, and the key says why in either language.
  const CAMBIADOS = '#distancia=3.844e8&radio-mayor=1.7374e6&radio-menor=6.371e6&masa-mayor=7.346e22&masa-menor=5.972e24';
  for (const [idioma, hill, laplace] of [
    ['es', 'Esfera de Hill: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M', 'Esfera de Laplace: no se dibuja, la fórmula supone m ≪ M y aquí m ≥ M'],
    ['en', 'Hill sphere: not drawn, the formula assumes m ≪ M and here m ≥ M', 'Laplace sphere: not drawn, the formula assumes m ≪ M and here m ≥ M'],
  ]) {
    it(`are left out of the map, and the key says why (${idioma})`, async () => {
      const { pagina, errores, cerrar } = await abrir({ fragmento: `${CAMBIADOS}&idioma=${idioma}`, antes: capturar });
      await dosCuadros(pagina);
      const textos = await pagina.evaluate(() => [...window.textosLienzo]);
      assert.ok(textos.includes(hill) && textos.includes(laplace), textos.join(' | '));
      assert.deepEqual(textos.filter((x) => /^(Esfera de Hill|Esfera de Laplace|Hill sphere|Laplace sphere)$/.test(x)), []);
      assert.deepEqual(errores, []);
      await cerrar();
    });
  }
});

describe('in English', () => {
  const ESPANOL = /\b(Tierra|Luna|Saturno|Titán|Domina|cuerpo|mayor|menor|escala|millones|Esfera|Frontera)\b|\d,\d/;

  it('the map names the bodies in English, its scale bar has a decimal point, the fields and files are English', async () => {
    const { pagina, errores, cerrar } = await abrir({ fragmento: '#vista=384400000,0,0.002&idioma=en', antes: capturar });
    await dosCuadros(pagina);
    let textos = await pagina.evaluate(() => [...window.textosLienzo]);
    assert.ok(textos.some((x) => /^0\.\d+ m$/.test(x)), textos.join(' | '));
    // The whole system, and a pair named in the table.
    await trasDibujo(pagina, 'explorar', () => pagina.click('#completa'));
    textos = await pagina.evaluate(() => [...window.textosLienzo]);
    assert.ok(textos.includes('Earth dominates') && textos.some((x) => /^Moon\b/.test(x)), textos.join(' | '));
    assert.deepEqual(textos.filter((x) => ESPANOL.test(x)), []);
    // The fields show the presets' English names; the link keeps velindor-render's.
    assert.deepEqual(
      await pagina.$$eval('#campos input', (e) => e.map((x) => x.value)),
      ['earth-moon', 'earth', 'moon', 'earth', 'moon'],
    );
    assert.match(pagina.url(), /distancia=tierra-luna&radio-mayor=tierra/);
    const [descarga] = await Promise.all([pagina.waitForEvent('download'), pagina.click('#descargar-explorar')]);
    assert.equal(descarga.suggestedFilename(), 'velindor-explore.png');
    assert.deepEqual(errores, []);
    await cerrar();
  });
});

describe('numbers', () => {
  it("a published mass shows its exponent and the sliders' values stay short", async () => {
    const { pagina, cerrar } = await abrir({ fragmento: '#par=sol-tierra' });
    assert.match(await pagina.textContent('#leido-masa-mayor'), /^≈ 1,988 × 10³⁰ kg$/);
    for (const texto of await pagina.$$eval('.deslizador output', (o) => o.map((x) => x.textContent))) {
      assert.match(texto, /^\d[\d ]*(,\d{1,3})?( × 10[⁰¹²³⁴⁵⁶⁷⁸⁹]+)? (kg|m)$/, texto);
    }
    await cerrar();
  });
});

describe('the page', () => {
  it('a pair chosen runs at once, and moving the view fetches no icon', async () => {
    const { pagina, errores, cerrar } = await abrir();
    const iconos = [];
    pagina.on('request', (r) => {
      if (/icono/.test(r.url())) iconos.push(r.url());
    });
    await pagina.selectOption('#par-primario', 'marte');
    await trasDibujo(pagina, 'mapa', () => pagina.selectOption('#par-secundario', 'marte-fobos'));
    await esperarListo(pagina);
    assert.match(pagina.url(), /#par=marte-fobos$/);
    await pagina.focus('#explorar');
    for (const tecla of ['+', '+', 'ArrowLeft']) {
      await trasDibujo(pagina, 'explorar', () => pagina.keyboard.press(tecla));
      await pagina.waitForFunction(() => location.hash.includes('vista='));
    }
    assert.deepEqual(iconos, []);
    assert.deepEqual(errores, []);
    await cerrar();
  });

  it('is served with its WebAssembly compressed, byte for byte, and nothing from beside the site', async () => {
    const nombre = readdirSync(join(SITIO, 'assets')).find((f) => f.endsWith('.wasm'));
    const original = readFileSync(join(SITIO, 'assets', nombre));
    const pedir = (ruta, codificacion) =>
      new Promise((resolver, rechazar) => {
        const url = new URL(ruta, servidor.url);
        http.get(url, { headers: codificacion ? { 'accept-encoding': codificacion } : {} }, (r) => {
          const trozos = [];
          r.on('data', (d) => trozos.push(d));
          r.on('end', () => resolver({ estado: r.statusCode, cabeceras: r.headers, cuerpo: Buffer.concat(trozos) }));
        }).on('error', rechazar);
      });
    const comprimido = await pedir(`assets/${nombre}`, 'gzip, deflate');
    assert.equal(comprimido.estado, 200);
    assert.equal(comprimido.cabeceras['content-encoding'], 'gzip');
    assert.equal(comprimido.cabeceras['content-type'], 'application/wasm');
    assert.ok(comprimido.cuerpo.length < original.length / 2);
    assert.ok(gunzipSync(comprimido.cuerpo).equals(original));
    const llano = await pedir(`assets/${nombre}`, null);
    assert.equal(llano.cabeceras['content-encoding'], undefined);
    assert.ok(llano.cuerpo.equals(original));
    // The core's own build sits beside the site: a path that climbs out of
    // the site reaches the page, never that file.
    const fuera = await pedir('assets/..%2f..%2fnucleo%2fbin%2fvelindor_nucleo.wasm', 'gzip');
    assert.notEqual(fuera.cabeceras['content-type'], 'application/wasm');
  });
});
