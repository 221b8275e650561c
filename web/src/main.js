// The page: wires the fields, the run, the explore view, the readout, the
// sliders and the URL fragment together.
import { escenarioDe, escribirFragmento, leerFragmento, numeroATexto } from './escenario.js';
import { formatoAumento } from './formato.js';
import { cargarNucleo, Ejecutor, Piscina } from './nucleo.js';
import { alCambiarIdioma, cambiarIdioma, idiomaActual, idiomaInicial, t } from './textos.js';
import { Campos } from './vistas/campos.js';
import { Deslizadores } from './vistas/deslizadores.js';
import { escalaDispositivo, VistaExplorar } from './vistas/explorar.js';
import { Lectura } from './vistas/lectura.js';
import { PintorRemoto } from './vistas/pintor_remoto.js';
import { VistaMapa } from './vistas/mapa.js';
import { SistemaSolar } from './vistas/sistema_solar.js';

// The window's Earth-Moon choice, for a page opened without a scenario.
const INICIAL = {
  distancia: 'tierra-luna',
  'radio-mayor': 'tierra',
  'radio-menor': 'luna',
  'masa-mayor': 'tierra',
  'masa-menor': 'luna',
};
const FONDO = 0x000000;  // velindor-render's default background

const $ = (id) => document.getElementById(id);

// Hands the main thread back to the browser between two steps of a long
// piece of work (starting, showing a run), so that input and painting are
// not kept waiting.
const ceder = () =>
  globalThis.scheduler?.yield ? globalThis.scheduler.yield() : new Promise((r) => setTimeout(r, 0));

// Offline use: the service worker that precaches the site is registered a
// little after the first frame is on screen (or a few seconds after loading,
// for a page that draws none, as with a bad field in its link), so that its
// downloads and its start do not compete with the page's own start or with
// the first moves of the map.
let servicioRegistrado = false;
function registrarServicio() {
  if (servicioRegistrado || !('serviceWorker' in navigator)) return;
  servicioRegistrado = true;
  navigator.serviceWorker.register('./sw.js', { scope: './' }).catch(() => {});
}
let servicioProgramado = false;
function programarServicio() {
  if (servicioProgramado) return;
  servicioProgramado = true;
  setTimeout(registrarServicio, 2000);
}

async function iniciar() {
  // The core starts loading at once, and the workers while it loads.
  // Starting a worker takes the starting thread several milliseconds: the
  // painter's worker starts the core's workers where it can, and otherwise
  // this page starts each set of them in a task of its own, so that none
  // lengthens the script's first task.
  const cargado = cargarNucleo();
  await ceder();
  const remoto = PintorRemoto.crear();
  await ceder();
  const ejecutor = new Ejecutor(remoto);
  if (!remoto) await ceder();
  const piscina = new Piscina({ remoto });
  const nucleo = await cargado;
  // The views are built in one task after this one: built in several, the
  // page would be painted half made and its parts would move as it filled.
  await ceder();

  const campos = new Campos($('campos'), nucleo);
  const sistema = new SistemaSolar(
    { primario: $('par-primario'), secundario: $('par-secundario') },
    nucleo,
    (par) => campos.ponerPar(par),
  );
  const mapa = new VistaMapa({
    canvas: $('mapa'),
    remoto,
    informe: $('informe'),
    textoInforme: $('texto-informe'),
    resumen: $('resumen'),
    aviso: $('aviso-mapa'),
    claveMayor: $('clave-mayor'),
    claveMenor: $('clave-menor'),
  });
  const lectura = new Lectura($('lectura'), $('anuncio-lectura'), nucleo);
  let vistaMovida = false;
  let criterio = 'aceleracion';
  let fragmentoEscrito = null;

  const escribirEnlace = (vista = vistaMovida ? explorar.vista : null) => {
    const idioma = idiomaActual() === 'en' ? { idioma: 'en' } : {};
    const f = escribirFragmento(campos.textos(), vista, campos.parElegido(), criterio, idioma);
    fragmentoEscrito = f;
    history.replaceState(null, '', f || location.pathname + location.search);
  };

  // The criterion's fault report ({es, en}), in the page's language.
  let falloCriterio = null;
  const mostrarFalloCriterio = (informe = falloCriterio) => {
    falloCriterio = informe;
    $('fallo-criterio').hidden = !informe;
    $('fallo-criterio').textContent = informe ? (idiomaActual() === 'en' ? informe.en : informe.es) : '';
  };

  let temporizadorVista = 0;
  const explorar = new VistaExplorar({
    canvas: $('explorar'),
    marco: $('marco-explorar'),
    marca: $('marca-lectura'),
    nucleo,
    piscina,
    remoto,
    alMoverVista: () => {
      vistaMovida = true;
      clearTimeout(temporizadorVista);
      temporizadorVista = setTimeout(() => escribirEnlace(), 250);
    },
    alLeer: (l, info) => lectura.mostrar(l, info),
    alFallo: (informe) => mostrarFalloCriterio(informe),
    alAumento: (a) => {
      $('aumento').textContent = formatoAumento(a);
    },
    alCuadro: programarServicio,
  });

  let ultimoEscenario = null;
  let numero = 0;
  // "Ejecutar": reads the five fields (a bad one stops here, shown beside it),
  // writes the link and draws the run's picture.
  // A bad field: its message beside it (Campos) and on both maps, whose last
  // pictures stay, dimmed.
  const mostrarCampoMalo = (malo) => {
    const aviso = $('aviso-explorar');
    if (!malo) {
      aviso.hidden = true;
      $('marco-explorar').classList.remove('con-error');
      return;
    }
    aviso.textContent = t('campoMalo', { campo: t(`campo-${malo.opcion}`), motivo: malo.mensaje });
    aviso.hidden = false;
    $('marco-explorar').classList.add('con-error');
    mapa.campoMalo(aviso.textContent);
  };

  const mostrarNotas = (escenario) => {
    const lista = $('notas-escenario');
    lista.replaceChildren(
      ...nucleo.notas(escenario).map((n) => {
        const li = document.createElement('li');
        li.dataset.nota = n;
        li.dataset.t = `nota-${n}`;
        li.textContent = t(`nota-${n}`);
        return li;
      }),
    );
  };

  // The bodies' short names for the explore view's key and labels, as
  // velindor-render takes them: a pair's bodies, or a mass field holding a
  // body's preset name.
  const nombresCuerpos = () => {
    const textos = campos.textos();
    const par = campos.parElegido();
    const nombre = (opcion, rol) =>
      par && par.textos[opcion] === textos[opcion] ? par[rol] : (textos[opcion] ?? '');
    return [nombre('masa-mayor', 'primario'), nombre('masa-menor', 'secundario')];
  };

  const ejecutar = async ({ vista = null } = {}) => {
    const lecturas = campos.leer();
    const escenario = escenarioDe(lecturas);
    mostrarCampoMalo(escenario ? null : campos.primeroMalo());
    if (!escenario) return;
    const cuerpos = campos.cuerpos();
    if (vista) vistaMovida = true;
    const reiniciar = !vista && (!ultimoEscenario || ultimoEscenario.distancia !== escenario.distancia);
    if (reiniciar) vistaMovida = false;
    escribirEnlace(vista ?? (vistaMovida ? explorar.vista : null));
    const n = ++numero;
    const escala = escalaDispositivo();
    mapa.calculando();
    let r;
    try {
      r = await ejecutor.ejecutar(escenario, escala, FONDO);
    } catch {
      return;  // replaced by a newer run
    }
    if (n !== numero) return;
    ultimoEscenario = escenario;
    lectura.ponerCuerpos(cuerpos);
    explorar.agrupar(() => {
      explorar.ponerEscenario(escenario, { anchoTotal: r.anchoTotal, reiniciar });
      explorar.ponerNombres(...nombresCuerpos());
      if (vista) explorar.ponerVista(vista);
    });
    // The explore frame is being computed in the workers; the ring map and
    // the rest are shown in a task of their own.
    await ceder();
    if (n !== numero) return;
    mostrarNotas(escenario);
    mapa.ponerCuerpos(cuerpos);
    deslizadores.poner(escenario);
    await mapa.mostrar(r, escala);
    if (!performance.getEntriesByName('velindor-mapa').length) performance.mark('velindor-mapa');
  };

  const deslizadores = new Deslizadores($('deslizadores'), {
    alMover: (r, valor) => {
      if (!ultimoEscenario) return;
      explorar.ponerEscenario({ ...explorar.escenario, [r.clave]: valor }, {});
    },
    alSoltar: (r, valor) => {
      campos.establecer(r.opcion, numeroATexto(valor));
      ejecutar({ vista: explorar.vista });
    },
  });

  // A link: fills the fields it names and runs at once.
  const abrirFragmento = () => {
    const { campos: valores, vista, par, criterio: porEnlace, idioma } = leerFragmento(location.hash);
    if (idioma) cambiarIdioma(idioma, { recordar: true });
    ponerCriterio(porEnlace);
    // A pair fills the five fields; the fields the link names after it
    // override its values.
    const elegido = sistema.mostrar(par);
    campos.ponerPar(elegido);
    const hay = Object.keys(valores).length > 0 || elegido !== null;
    for (const [opcion, texto] of Object.entries(hay ? valores : INICIAL)) campos.establecer(opcion, texto);
    ejecutar({ vista });
  };

  // The explore view's criterion: its radio button, the map and the link.
  function ponerCriterio(nombre) {
    criterio = nombre;
    $(`criterio-${nombre}`).checked = true;
    explorar.ponerCriterio(nombre);
  }
  for (const boton of document.querySelectorAll('input[name="criterio"]')) {
    boton.addEventListener('change', () => {
      if (!boton.checked) return;
      ponerCriterio(boton.value);
      escribirEnlace();
    });
  }
  // The orbit's radius is read when its overlay is shown or the field
  // changes, not while the page starts: the overlay starts hidden.
  const leerOrbita = () => {
    const r = nucleo.leerNumero($('orbita-radio').value.trim());
    explorar.orbita = r.ok && r.valor > 0 ? r.valor : null;
    if (explorar.escenario) explorar.programarDibujo();
  };
  $('orbita-radio').addEventListener('input', leerOrbita);

  $('formulario').addEventListener('submit', (e) => {
    e.preventDefault();
    ejecutar();
  });
  // The shortcut fills the five fields and runs, as the window's label does.
  $('atajo').addEventListener('click', () => {
    sistema.mostrar(null);
    campos.aplicarAtajo();
    ejecutar();
  });
  $('copiar').addEventListener('click', async () => {
    escribirEnlace();
    try {
      await navigator.clipboard.writeText(location.href);
      $('estado-enlace').dataset.t = 'copiado';
      cambiarIdioma(idiomaActual());
    } catch {
      $('estado-enlace').textContent = location.href;
    }
  });
  $('descargar-mapa').addEventListener('click', () => descargar(mapa.png(), 'velindor-mapa.png'));
  $('descargar-explorar').addEventListener('click', () => descargar(explorar.png(), 'velindor-explorar.png'));
  $('acercar').addEventListener('click', () => explorar.zoom(2));
  $('alejar').addEventListener('click', () => explorar.zoom(0.5));
  $('completa').addEventListener('click', () => explorar.vistaCompleta());
  $('al-menor').addEventListener('click', () => explorar.alMenor());
  for (const nombre of ['frontera', 'neutro', 'hill', 'laplace', 'lagrange', 'roche', 'orbita']) {
    $(`sup-${nombre}`).addEventListener('change', (e) => {
      if (nombre === 'orbita' && e.target.checked) leerOrbita();
      explorar.superponer[nombre] = e.target.checked;
      explorar.dibujar();
    });
  }
  $('idioma').addEventListener('click', () => {
    cambiarIdioma(idiomaActual() === 'es' ? 'en' : 'es', { recordar: true });
    escribirEnlace();
  });
  alCambiarIdioma((idioma) => {
    $('idioma').lang = idioma === 'es' ? 'en' : 'es';
    campos.traducir();
    sistema.traducir();
    mapa.traducir();
    lectura.traducir();
    if (explorar.escenario) explorar.programarDibujo();
    if (!$('aviso-explorar').hidden) mostrarCampoMalo(campos.primeroMalo());
    mostrarFalloCriterio();
  });
  window.addEventListener('hashchange', () => {
    if (location.hash !== fragmentoEscrito) abrirFragmento();
  });
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener?.('change', () => {
    explorar.redimensionar();
  });

  cambiarIdioma(idiomaInicial(location.hash));
  // The page is whole and in its language; the link's run starts in a task
  // of its own, so that neither waits on the other.
  await ceder();
  abrirFragmento();
  setTimeout(registrarServicio, 5000);
  document.body.dataset.listo = 'si';
  performance.mark('velindor-controles');
}

async function descargar(blob, nombre) {
  const b = await blob;
  if (!b) return;
  const a = document.createElement('a');
  a.href = URL.createObjectURL(b);
  a.download = nombre;
  a.click();
  setTimeout(() => URL.revokeObjectURL(a.href), 1000);
}

iniciar();
