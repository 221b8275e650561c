// The page's texts written into its HTML when the site is built, from the
// same table the page's script uses, so that the page is whole and in its
// language at its first paint: a text filled in or changed later would make
// the page taller while it starts (and a phone's scrollbars flash, which
// keeps the browser drawing frames while the page is busy starting), or move
// what is beside it.
// - The Spanish texts go into the elements: only elements that hold text
//   alone are filled; a text the script fills later (the key's names) is
//   left to it.
// - The English ones go into a small script at the end of the page, which
//   puts them in place of the Spanish ones on a page that opens in English
//   (index.html's first script decides, and keeps that page unpainted until
//   then).
import { ponerTextos, t, textoDe } from './src/textos.js';

const escaparHtml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function textosEnHtml(html) {
  return html.replace(
    /(<([a-z][a-z0-9]*)\b[^>]*\sdata-t="([^"]+)"[^>]*>)[^<]*(<\/\2>)/g,
    (_, abre, _etiqueta, clave, cierra) => abre + escaparHtml(t(clave)) + cierra,
  );
}

// The English texts of every key the HTML names (data-t, data-t-aria,
// data-t-title), the title and the description, as JSON that is safe inside
// a script element.
export function textosIngleses(html) {
  const claves = new Set(['titulo', 'descripcion']);
  for (const [, clave] of html.matchAll(/\sdata-t(?:-aria|-title)?="([^"]+)"/g)) claves.add(clave);
  const en = Object.fromEntries([...claves].sort().map((c) => [c, textoDe('en', c)]));
  return JSON.stringify(en).replace(/</g, '\\u003c');
}

// Runs in the page, as the parser reaches the end of the body, with the
// page script's own ponerTextos.
function ponerIngles(ponerTextos, en) {
  const raiz = document.documentElement;
  if (raiz.lang !== 'en') return;
  try {
    ponerTextos((clave) => en[clave] ?? clave);
    document.title = en.titulo;
    document.querySelector('meta[name="description"]')?.setAttribute('content', en.descripcion);
  } finally {
    raiz.removeAttribute('data-textos-pendientes');
  }
}

export function paginaConTextos(html) {
  const conEspanol = textosEnHtml(html);
  const guion = `<script>(${ponerIngles})(${ponerTextos}, ${textosIngleses(conEspanol)});</script>`;
  return conEspanol.replace(/<\/body>/, `${guion}\n  </body>`);
}

// The same as a Vite plugin, before Vite's own changes to the HTML.
export const textosIniciales = {
  name: 'velindor-textos-iniciales',
  transformIndexHtml: { order: 'pre', handler: paginaConTextos },
};
