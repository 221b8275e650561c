// The velindor-render command line that draws what the explore view shows:
// the scenario (a pair and the fields changed after it, or the five
// fields), the criterion (and the jacobi criterion's C), the dense map of
// the view at its pixels, and the overlays shown.

import { CAMPOS, CRITERIOS, SUPERPOSICIONES, textoVista } from './escenario.js';

// A word the shell reads as it is; anything else goes in single quotes.
function citar(texto) {
  if (/^[A-Za-z0-9._+,:/=-]+$/.test(texto)) return texto;
  return `'${texto.replace(/'/g, `'\\''`)}'`;
}

// `campos`: option -> text; `par`: {nombre, textos} or null; `vista`: the
// page's view ({xCentro, yCentro down the image, metrosPorPixel}) over
// `ancho` x `alto` pixels; `superponer`: name -> shown; `orbita`: the
// orbit's radius as text; `jacobi`: C for the jacobi criterion.
export function ordenDeLaVista({ campos, par = null, criterio = CRITERIOS[0], vista, ancho, alto,
  superponer = {}, orbita = '', jacobi = null, archivo = 'vista.png' }) {
  const partes = ['velindor-render'];
  if (par) partes.push('--par', par.nombre);
  for (const { opcion } of CAMPOS) {
    const texto = campos[opcion];
    if (texto === undefined || texto === '') continue;
    if (par && par.textos[opcion] === texto) continue;
    partes.push(`--${opcion}`, texto);
  }
  if (criterio !== CRITERIOS[0]) partes.push('--criterio', criterio);
  if (criterio === 'jacobi' && jacobi) partes.push('--jacobi', String(jacobi));
  partes.push('--denso', '--vista', textoVista(vista), '--tamano', `${ancho}x${alto}`);
  const capas = SUPERPOSICIONES.filter((n) => n !== 'orbita' && superponer[n]);
  if (capas.length) partes.push('--superponer', capas.join(','));
  if (superponer.orbita && orbita !== '') partes.push('--orbita', orbita);
  partes.push('-o', archivo);
  return partes.map(citar).join(' ');
}
