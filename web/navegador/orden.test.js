// The link's view and "copy the command for this view", in headless
// Chromium: the link's y grows upwards as velindor-render's --vista does,
// and the command copied draws the view on screen.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, describe, it } from 'node:test';
import { abrirNavegador, esperarListo, RAIZ, servirSitio } from './comun.js';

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

describe('the command for the view', () => {
  it('reads the link with y up and copies the velindor-render line that draws the view', async () => {
    const contexto = await navegador.newContext({ viewport: { width: 1280, height: 800 } });
    const pagina = await contexto.newPage();
    const errores = [];
    pagina.on('pageerror', (e) => errores.push(e.message));
    await pagina.goto(`${servidor.url}#par=tierra-luna&vista=320000000,15000000,250000&criterio=laplace&superponer=frontera,lagrange`);
    await pagina.waitForSelector('body[data-listo]');
    await esperarListo(pagina);
    // Above the axis: down the image is the other way.
    const lienzo = await pagina.$eval('#explorar', (c) => ({ ...c.dataset, ancho: c.width, alto: c.height }));
    assert.equal(Number(lienzo.yCentro), -15000000);
    await pagina.click('#copiar-orden');
    await pagina.waitForFunction(() => document.getElementById('estado-orden').dataset.orden);
    const orden = await pagina.$eval('#estado-orden', (e) => e.dataset.orden);
    assert.equal(orden, 'velindor-render --par tierra-luna --criterio laplace --denso '
      + `--vista 320000000,15000000,250000 --tamano ${lienzo.ancho}x${lienzo.alto} `
      + '--superponer frontera,lagrange -o vista.png');
    // The command runs, and draws that view.
    const argumentos = orden.split(' ').slice(1, -2);
    const resumen = JSON.parse(execFileSync(join(RAIZ, 'build/bin/velindor-render'), [...argumentos, '--resumen'],
      { encoding: 'utf8' }));
    assert.deepEqual(resumen.vista, { x: 320000000, y: 15000000, mpp: 250000, ancho: lienzo.ancho, alto: lienzo.alto });
    assert.equal(resumen.criterio, 'laplace');
    assert.deepEqual(errores, []);
    await contexto.close();
  });
});
