// A Web Worker with its own instance of the core. It computes a run's picture
// or a band of rows of the explore view (or of a Jacobi constant's forbidden
// region): a band's pixels go as a transferred buffer straight to the
// painter's worker when that worker started this one (the page hears only
// that the band is done, and how long it took), else back to the page; a
// run's picture as an ImageBitmap, shown as it is. Its first message brings
// the compiled module (or, when the painter's worker started it, the ports
// to the page and to the painter, and the module through the first).
import { crearNucleo } from './instancia.js';

let resolverNucleo;
const nucleo = new Promise((r) => {
  resolverNucleo = r;
});

// A buffer of its own (not a view on the module's memory) that can be moved.
function propio(pixeles) {
  const entero = pixeles.byteOffset === 0 && pixeles.byteLength === pixeles.buffer.byteLength;
  return entero && pixeles.buffer instanceof ArrayBuffer ? pixeles.buffer : pixeles.slice().buffer;
}

// A run's picture as the page shows it, made here so that the page's thread
// neither converts nor copies its pixels. Null when there is nothing to show
// or it cannot be made (the run's report still goes back).
async function imagen(bytes, ancho, alto) {
  if (!bytes || !(ancho > 0 && alto > 0) || bytes.length !== ancho * alto * 4) return null;
  try {
    const datos = new ImageData(new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length), ancho, alto);
    return await createImageBitmap(datos);
  } catch {
    return null;
  }
}

// The core's functions the page itself calls first (reading a field, a
// scenario's figures and notes, the key, the readout, the scale bar), called
// once here: WebAssembly functions are compiled when first called, and the
// code is shared by every instance of one compiled module, so the page's
// thread then finds them compiled. Errors here change nothing.
function preparar(m) {
  try {
    const e = m.atajo();  // the shortcut's Earth-Moon scenario
    m.leerNumero('1.5e3');
    m.figuras(e);
    m.notas(e);
    m.clave('tierra', 'luna');
    m.textosRegiones(e, 'aceleracion', 'tierra', 'luna');
    m.lectura(e, e.distancia / 2, e.distancia / 4);
    m.cuerpoDiminuto(1);
    m.textoLongitud(m.longitudRedondaEnSuUnidad(e.distancia));
  } catch {
    // only a head start
  }
}

// The buffers of the last pictures or bands, by size, once the page has drawn
// them and handed them back: the next one of the same size is written into
// one, so that no new buffer of that size is allocated for each. A few sizes
// are kept (the explore view alternates a preview and the whole frame).
const reservas = new Map();
const RESERVAS = 3;
let ultimaEjecucion = 0;

function guardar(buffer) {
  if (!(buffer instanceof ArrayBuffer) || buffer.byteLength === 0) return;
  reservas.delete(buffer.byteLength);
  reservas.set(buffer.byteLength, buffer);
  if (reservas.size > RESERVAS) reservas.delete(reservas.keys().next().value);
}

function reservaDe(bytes) {
  const buffer = reservas.get(bytes);
  if (!buffer) return undefined;
  reservas.delete(bytes);
  return new Uint8Array(buffer);
}

// Where the page's requests come from and the answers go: the page itself,
// or a port to it when another worker started this one for the page.
let pagina = self;
// The painter's worker, when it started this one: the bands go there.
let pintor = null;

self.onmessage = (e) => {
  if (e.data?.tipo === 'puerto') {
    pagina = e.data.puerto;
    pagina.onmessage = atender;
    pintor = e.data.pintor ?? null;
    if (pintor) pintor.onmessage = ({ data }) => guardar(data.buffer);
    return;
  }
  atender(e);
};

// A band's rows: to the painter when the page asked for it to go there (as
// frame `cuadro`), else back to the page. `devolver`: the painter hands the
// buffer back once the rows are in its frame.
function enviarBanda(data, pixeles, respuesta, devolver) {
  const { filaInicio, filaFin } = data;
  if (pintor && data.cuadro != null) {
    const ancho = data.vista.ancho;
    pintor.postMessage({ tipo: 'banda', n: data.cuadro, filaInicio, filaFin, ancho, buffer: pixeles, devolver }, pixeles ? [pixeles] : []);
    pagina.postMessage({ id: data.id, filaInicio, filaFin, ...respuesta, pintor: true });
    return;
  }
  pagina.postMessage({ id: data.id, filaInicio, filaFin, pixeles, ...respuesta }, pixeles ? [pixeles] : []);
}

async function atender({ data }) {
  if (data.tipo === 'devolver') {
    guardar(data.buffer);
    return;
  }
  if (data.tipo === 'modulo') {
    const instancia = crearNucleo(data.modulo);
    resolverNucleo(instancia);
    if (data.preparar) preparar(await instancia);
    return;
  }
  const m = await nucleo;
  if (data.tipo === 'mapa') {
    const { escenario, vista, filaInicio, filaFin, criterio, parametro } = data;
    const destino = reservaDe(vista.ancho * (filaFin - filaInicio) * 4);
    const t0 = performance.now();
    let r = { ok: true };
    if (criterio === 'jacobi') {
      r = m.mapaJacobiEn(escenario, parametro ?? 'L1', vista, filaInicio, filaFin, destino);
    } else if (criterio && criterio !== 'aceleracion') {
      r = m.mapaCriterioEn(escenario, criterio, vista, filaInicio, filaFin, destino);
    } else {
      r.pixeles = m.mapaVistaEn(escenario, vista, filaInicio, filaFin, destino);
    }
    // A scenario the criterion does not admit: black rows and the report.
    const bytes = r.ok ? r.pixeles : new Uint8Array(vista.ancho * (filaFin - filaInicio) * 4);
    const pixeles = propio(bytes);
    const ms = performance.now() - t0;
    enviarBanda(data, pixeles, { ms, fallo: r.ok ? null : { es: r.fallo, en: r.falloEn } }, true);
  } else if (data.tipo === 'mascara') {
    // The region a Jacobi constant forbids, over the view's rows.
    const { escenario, vista, filaInicio, filaFin, c } = data;
    const r = m.mascaraJacobi(escenario, c, vista, filaInicio, filaFin);
    const pixeles = r.ok ? propio(r.pixeles) : null;
    enviarBanda(data, pixeles, {}, false);
  } else if (data.tipo === 'ejemplos') {
    // The pair's named examples (working them out integrates a few paths).
    let ejemplos = [];
    try {
      ejemplos = m.ejemplosTrayectoria(data.escenario, data.par);
    } catch {
      // a scenario so far out of range that the core stops: no examples
    }
    pagina.postMessage({ id: data.id, ejemplos: Array.isArray(ejemplos) ? ejemplos : [] });
  } else if (data.tipo === 'ejecutar') {
    // A run's picture is most often the size of the last one.
    const destino = reservaDe(ultimaEjecucion);
    const t0 = performance.now();
    // The rings' count before the first, then the progress, as the run goes.
    const avance = (hechos, total, anchoTotal) => pagina.postMessage({ id: data.id, tipo: 'avance', hechos, total, anchoTotal });
    const r = m.ejecutarConAvance(data.escenario, data.escala, data.fondo, destino, avance);
    const ms = performance.now() - t0;
    const { pixeles, ...resto } = r;
    const dibujo = await imagen(pixeles, r.ancho, r.alto);
    ultimaEjecucion = pixeles?.byteLength ?? 0;
    guardar(pixeles?.buffer);
    pagina.postMessage({ id: data.id, resultado: { ...resto, imagen: dibujo }, ms }, dibujo ? [dibujo] : []);
  }
}
