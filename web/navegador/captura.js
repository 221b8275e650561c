// docs/web.png: the page in use, Earth-Moon run and the explore view close to
// the Moon with a point read out. Run after make web-build.
import { join } from 'node:path';
import { abrirNavegador, RAIZ, servirSitio } from './comun.js';

const servidor = await servirSitio();
const navegador = await abrirNavegador();
try {
  const contexto = await navegador.newContext({ viewport: { width: 1280, height: 1000 } });
  const pagina = await contexto.newPage();
  await pagina.goto(`${servidor.url}#distancia=tierra-luna&radio-mayor=tierra&radio-menor=luna&masa-mayor=tierra&masa-menor=luna`);
  const listo = () =>
    pagina.waitForFunction(
      () =>
        document.getElementById('mapa').dataset.estado === 'listo' &&
        document.getElementById('explorar').dataset.estado === 'listo',
    );
  await listo();
  await pagina.addStyleTag({ content: '#marco-explorar { height: 30rem; }' });
  await pagina.click('#al-menor');
  await pagina.keyboard.press('Tab');
  await listo();
  for (let i = 0; i < 3; i++) {
    await pagina.click('#alejar');
    await listo();
  }
  const caja = await pagina.$eval('#explorar', (c) => {
    c.scrollIntoView({ block: 'center' });
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  await pagina.mouse.move(caja.x + caja.w * 0.38, caja.y + caja.h * 0.42);
  await pagina.evaluate(() => window.scrollTo(0, 0));
  await pagina.screenshot({ path: join(RAIZ, 'docs/web.png'), fullPage: true });
  await contexto.close();
} finally {
  await navegador.close();
  await servidor.cerrar();
}
