// The page's Spanish texts written into its HTML when the site is built, from
// the same table the page's script uses, so that the page is whole at its
// first paint: a text filled in later would make the page taller while it
// starts (and a phone's scrollbars flash, which keeps the browser drawing
// frames while the page is busy starting). Only elements that hold text
// alone are filled; a text the script fills later (data-t-aria, the key's
// names) is left to it.
import { t } from './src/textos.js';

const escaparHtml = (s) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');

export function textosEnHtml(html) {
  return html.replace(
    /(<([a-z][a-z0-9]*)\b[^>]*\sdata-t="([^"]+)"[^>]*>)[^<]*(<\/\2>)/g,
    (_, abre, _etiqueta, clave, cierra) => abre + escaparHtml(t(clave)) + cierra,
  );
}

// The same as a Vite plugin, before Vite's own changes to the HTML.
export const textosIniciales = {
  name: 'velindor-textos-iniciales',
  transformIndexHtml: { order: 'pre', handler: textosEnHtml },
};
