import { readFileSync } from 'node:fs';
import { describe, expect, it } from 'vitest';
import { t, textoDe } from '../src/textos.js';
import { paginaConTextos, textosEnHtml, textosIngleses } from '../textos_html.js';

const pagina = readFileSync(new URL('../index.html', import.meta.url), 'utf8');

// Every element of the page that carries data-t, with the text it holds.
const conTexto = (html) =>
  [...html.matchAll(/<([a-z][a-z0-9]*)\b[^>]*\sdata-t="([^"]+)"[^>]*>([^<]*)<\/\1>/g)].map(([, , clave, texto]) => [
    clave,
    texto,
  ]);

describe('the page’s texts in its HTML', () => {
  it('are the Spanish table’s, for every element that holds text alone', () => {
    const escrito = conTexto(textosEnHtml(pagina));
    expect(escrito.length).toBeGreaterThan(30);
    for (const [clave, texto] of escrito) expect([clave, texto]).toEqual([clave, t(clave)]);
  });

  it('are escaped, and leave an element holding other elements alone', () => {
    const html =
      '<p data-t="x&lt;y">viejo</p><label data-t="datos"><input id="a" />texto</label><span class="a" data-t="datos" id="b"></span>';
    expect(textosEnHtml(html)).toBe(
      '<p data-t="x&lt;y">x&amp;lt;y</p><label data-t="datos"><input id="a" />texto</label>' +
        `<span class="a" data-t="datos" id="b">${t('datos')}</span>`,
    );
  });
});

describe('the page’s English texts', () => {
  it('go with the page, for every key it names, in a script at the end of its body', () => {
    const html = paginaConTextos(pagina);
    const claves = new Set([...pagina.matchAll(/\sdata-t(?:-aria|-title)?="([^"]+)"/g)].map((m) => m[1]));
    const en = JSON.parse(textosIngleses(pagina));
    for (const clave of [...claves, 'titulo', 'descripcion']) expect([clave, en[clave]]).toEqual([clave, textoDe('en', clave)]);
    expect(en.ejecutar).toBe('Run');
    expect(html.indexOf('<script>(function ponerIngles')).toBeGreaterThan(html.lastIndexOf('data-t='));
    expect(html.trimEnd().endsWith('</html>')).toBe(true);
  });

  it('cannot end their script early', () => {
    expect(textosIngleses('<p data-t="</script><b>"></p>')).not.toContain('<');
  });
});
