// The scenario as the page holds it: five fields, each a preset name or a
// typed number, and the URL fragment that carries them with velindor-render's
// option names (a Solar System pair as par=NAME, with only the fields changed
// after it), plus the explore view when it has been moved.

export const CAMPOS = [
  { opcion: 'distancia', clave: 'distancia' },
  { opcion: 'radio-mayor', clave: 'radioMayor' },
  { opcion: 'radio-menor', clave: 'radioMenor' },
  { opcion: 'masa-mayor', clave: 'masaMayor' },
  { opcion: 'masa-menor', clave: 'masaMenor' },
];

const OPCIONES = new Set(CAMPOS.map((c) => c.opcion));

// The criteria of the explore view, as velindor-render's --criterio names
// them; the first is the default and is left out of the fragment.
export const CRITERIOS = ['aceleracion', 'laplace', 'roche', 'jacobi'];

// The explore view's overlays: in the fragment as velindor-render's
// --superponer list (the orbit apart, as its --orbita radius).
export const SUPERPOSICIONES = ['frontera', 'neutro', 'hill', 'laplace', 'lagrange', 'roche', 'orbita'];

// A number as text for a field or the fragment: the shortest text that reads
// back to the same double, with no "+" (which a URL would turn into a blank).
export function numeroATexto(valor) {
  if (Object.is(valor, -0)) return '-0';
  return String(valor).replace('e+', 'e');
}

// Reads "#distancia=384400000&radio-mayor=tierra&...". Unknown keys and keys
// without "=" are ignored; a later key overrides an earlier one, as with
// velindor-render's options. Values stay text: the fields read them.
export function leerFragmento(hash) {
  const campos = {};
  let vista = null;
  let idioma = null;
  let par = null;
  let criterio = CRITERIOS[0];
  let superponer = null;
  let orbita = null;
  const cuerpo = (hash ?? '').replace(/^#/, '');
  for (const parte of cuerpo.split('&')) {
    const igual = parte.indexOf('=');
    if (igual <= 0) continue;
    let clave;
    let valor;
    try {
      clave = decodeURIComponent(parte.slice(0, igual));
      valor = decodeURIComponent(parte.slice(igual + 1));
    } catch {
      continue;  // a malformed escape: as if the key were absent
    }
    if (OPCIONES.has(clave)) {
      campos[clave] = valor;
    } else if (clave === 'par') {
      // As on the command line, a pair replaces the fields named before it.
      par = valor;
      for (const k of Object.keys(campos)) delete campos[k];
    } else if (clave === 'vista') {
      vista = leerVista(valor);
    } else if (clave === 'criterio' && CRITERIOS.includes(valor)) {
      criterio = valor;
    } else if (clave === 'superponer') {
      // Unknown names are left out; an empty list shows none.
      superponer = valor.split(',').filter((n) => n !== 'orbita' && SUPERPOSICIONES.includes(n));
    } else if (clave === 'orbita') {
      orbita = valor;  // the orbit's field reads it
    } else if (clave === 'idioma') {
      idioma = valor === 'es' || valor === 'en' ? valor : idioma;
    }
  }
  return { campos, vista, par, criterio, idioma, superponer, orbita };
}

const NUMERO_JS = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;

// The view's three numbers, or a named view: 'menor' frames the minor body
// and its region by the criterion. The link's y grows upwards, as
// velindor-render's --vista X,Y,MPP; the page's view keeps y growing down
// the image, so it is turned over here and where the link is written.
function leerVista(texto) {
  if (texto === 'menor') return { nombre: 'menor' };
  const partes = texto.split(',');
  if (partes.length !== 3 || !partes.every((p) => NUMERO_JS.test(p))) return null;
  const [xCentro, y, metrosPorPixel] = partes.map(Number);
  if (![xCentro, y, metrosPorPixel].every(Number.isFinite) || !(metrosPorPixel > 0)) {
    return null;
  }
  return { xCentro, yCentro: 0 - y, metrosPorPixel };
}

// The view's numbers as the link and the command give them, y up.
export function textoVista(vista) {
  return [vista.xCentro, 0 - vista.yCentro, vista.metrosPorPixel].map(numeroATexto).join(',');
}

// The fragment for the given field texts (option -> text), in velindor-render's
// option order; fields without text are left out. With a pair chosen
// ({nombre, textos}: its name and the texts it put in the fields), par=NAME
// comes first and only the fields that differ from the pair's follow.
// `vista` is added when given, `criterio` when it is not the default, then
// each of `extras` (key -> text) in its order, `superponer` even when empty
// (no overlay shown).
export function escribirFragmento(campos, vista = null, par = null, criterio = CRITERIOS[0], extras = {}) {
  const partes = [];
  if (par) partes.push(`par=${codificar(par.nombre)}`);
  for (const { opcion } of CAMPOS) {
    const texto = campos[opcion];
    if (texto === undefined || texto === '') continue;
    if (par && par.textos[opcion] === texto) continue;
    partes.push(`${opcion}=${codificar(texto)}`);
  }
  if (vista?.nombre) {
    partes.push(`vista=${vista.nombre}`);
  } else if (vista) {
    partes.push(`vista=${textoVista(vista)}`);
  }
  if (criterio !== CRITERIOS[0] && CRITERIOS.includes(criterio)) partes.push(`criterio=${criterio}`);
  for (const [clave, texto] of Object.entries(extras)) {
    if (texto !== undefined && texto !== null && (texto !== '' || clave === 'superponer')) partes.push(`${clave}=${codificar(String(texto))}`);
  }
  return partes.length ? `#${partes.join('&')}` : '';
}

// Escapes what a fragment cannot hold literally, but keeps numbers and lists
// of them readable.
function codificar(texto) {
  return encodeURIComponent(texto).replace(/%2C/gi, ',').replace(/%3B/gi, ';');
}

// One field's text as the run will use it: a preset name of its option (as
// velindor-render accepts it), else a number read strictly by the core's
// reader. Blanks around the text are not accepted, as on the command line.
export function leerCampo(texto, presetsDelCampo, leerNumero) {
  if (texto === '') return { ok: false, motivo: 'vacio' };
  const preset = presetsDelCampo.find((p) => p.nombre === texto);
  if (preset) return { ok: true, valor: preset.valor, preset: preset.nombre };
  const leido = leerNumero(texto);
  if (!leido.ok) return { ok: false, motivo: 'numero' };
  return { ok: true, valor: leido.valor, preset: null };
}

// The five values as the core's Escenario, or null when any field is bad.
export function escenarioDe(lecturas) {
  const escenario = {};
  for (const { opcion, clave } of CAMPOS) {
    const l = lecturas[opcion];
    if (!l || !l.ok) return null;
    escenario[clave] = l.valor;
  }
  return escenario;
}

// The field texts a pair of the core's table puts in the five fields
// (option -> text), each the shortest text of its value.
export function textosDePar(par) {
  const textos = {};
  for (const { opcion, clave } of CAMPOS) textos[opcion] = numeroATexto(par.campos[clave].valor);
  return textos;
}

// The choice of a pair in two steps: the bodies that have bodies orbiting
// them, in the table's order, and for one of them its secondaries.
export function primariosDe(pares) {
  return [...new Set(pares.map((p) => p.primario))];
}

export function paresDe(pares, primario) {
  return pares.filter((p) => p.primario === primario);
}
