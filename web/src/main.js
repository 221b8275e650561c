// The page: wires the fields, the run, the explore view, the readout, the
// sliders and the URL fragment together.
import { CAMPOS, escenarioDe, escribirFragmento, leerFragmento, numeroATexto, SUPERPOSICIONES } from './escenario.js';
import { ordenDeLaVista } from './orden.js';
import { formatoAumento } from './formato.js';
import { cargarNucleo, Ejecutor, Piscina } from './nucleo.js';
import { alCambiarIdioma, cambiarIdioma, idiomaActual, idiomaInicial, t } from './textos.js';
import { Campos } from './vistas/campos.js';
import { Deslizadores } from './vistas/deslizadores.js';
import { escalaDispositivo, VistaExplorar } from './vistas/explorar.js';
import { Lectura } from './vistas/lectura.js';
import { Movimiento } from './vistas/movimiento.js';
import { escribirMovimiento } from './fragmento_movimiento.js';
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
// From this many rings a run is said to be long (Earth-Moon takes about 160;
// the core draws some tens of thousands a second): its progress is shown and
// it can be stopped.
const ANILLOS_LARGA = 20000;
// A run of fewer rings is over within some tens of milliseconds: the explore
// view takes its scenario when it ends, so that the explore workers do not
// take the cores from it meanwhile. A longer run hands it on before its
// first ring.
const ANILLOS_EXPLORAR_ANTES = 2000;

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
    (par) => {
      campos.ponerPar(par);
      if (par) ejecutarSiLee();
    },
  );
  // A pair or a preset chosen takes effect at once, as "Ejecutar" would,
  // when all five fields read (a bad one waits for "Ejecutar" to be marked).
  campos.alElegir = () => ejecutarSiLee();
  const mapa = new VistaMapa({
    canvas: $('mapa'),
    remoto,
    informe: $('informe'),
    textoInforme: $('texto-informe'),
    resumen: $('resumen'),
    aviso: $('aviso-mapa'),
    marcaMenor: $('marca-menor'),
    claveMarcaMenor: $('clave-marca-menor'),
    claveMayor: $('clave-mayor'),
    claveMenor: $('clave-menor'),
    clave: $('clave-mapa'),
  });
  const lectura = new Lectura($('lectura'), $('anuncio-lectura'), nucleo);
  const SUPERPONER_DEFECTO = Object.fromEntries(SUPERPOSICIONES.map((n) => [n, $(`sup-${n}`).defaultChecked]));
  let vistaMovida = false;
  let criterio = 'aceleracion';
  let fragmentoEscrito = null;

  const escribirEnlace = (vista = vistaMovida ? explorar.vista : null) => {
    const extras = {};
    // The overlays shown, when they are not the page's default; the orbit's
    // radius when its overlay is shown.
    const capas = SUPERPOSICIONES.filter((n) => n !== 'orbita' && explorar.superponer[n]);
    const defecto = SUPERPOSICIONES.filter((n) => n !== 'orbita' && SUPERPONER_DEFECTO[n]);
    if (capas.join(',') !== defecto.join(',')) extras.superponer = capas.join(',');
    if (explorar.superponer.orbita) extras.orbita = $('orbita-radio').value;
    Object.assign(extras, escribirMovimiento(movimiento.fragmento()));
    if (idiomaActual() === 'en') extras.idioma = 'en';
    const f = escribirFragmento(campos.textos(), vista, campos.parElegido(), criterio, extras);
    fragmentoEscrito = f;
    // The same address again is left as it is: writing it costs the browser
    // a history update, some milliseconds of its threads and the page's.
    const direccion = f || location.pathname + location.search;
    if (new URL(direccion, location.href).href === location.href) return;
    history.replaceState(null, '', direccion);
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
    sobreMapa: [$('plegar-clave'), $('caja-lectura')],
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
  const movimiento = new Movimiento({
    nucleo,
    explorar,
    piscina,
    elementos: {
      marco: $('marco-explorar'),
      lanzar: $('lanzar'),
      velocidad: $('velocidad-reloj'),
      salidaVelocidad: $('salida-velocidad'),
      duracion: $('duracion-trayectoria'),
      inercial: $('inercial'),
      formulario: $('lanzar-teclado'),
      vx: $('lanzar-vx'),
      vy: $('lanzar-vy'),
      ejemplos: $('ejemplos'),
      fallo: $('fallo-trayectoria'),
      lista: $('lista-trayectorias'),
      limpiar: $('limpiar-trayectorias'),
      salidaLanzamiento: $('salida-lanzamiento'),
      panelC: $('panel-jacobi'),
      deslizadorC: $('deslizador-jacobi'),
      listaC: $('marcas-jacobi'),
      salidaC: $('salida-jacobi'),
      marcasC: [...document.querySelectorAll('#panel-jacobi [data-punto]')],
    },
    par: () => campos.parElegido()?.nombre ?? '',
    alCambiar: () => escribirEnlace(),
  });

  let ultimoEscenario = null;
  const ejecutarSiLee = () => {
    if (campos.todosLeen()) ejecutar();
  };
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
    // Until a run has been shown there is no earlier scenario to speak of.
    const texto = ultimoEscenario ? 'campoMalo' : 'campoMaloPrimero';
    aviso.textContent = t(texto, { campo: t(`campo-${malo.opcion}`), motivo: malo.mensaje });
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
    const desde = performance.now();
    mapa.calculando();
    // The explore view takes the scenario as soon as the run knows its span
    // (before its first ring), not once the ring map is done.
    let puesto = false;
    const ponerExplorar = (anchoTotal) => {
      if (puesto) return;
      puesto = true;
      ultimoEscenario = escenario;
      lectura.ponerCuerpos(cuerpos);
      explorar.agrupar(() => {
        explorar.ponerEscenario(escenario, { anchoTotal, reiniciar });
        explorar.ponerNombres(...nombresCuerpos());
        if (vista) explorar.ponerVista(vista);
        movimiento.ponerEscenario(escenario);
        movimiento.lanzarPendientes();
      });
    };
    const alAvance = ({ hechos, total, anchoTotal }) => {
      if (n !== numero) return;
      if (total >= ANILLOS_EXPLORAR_ANTES) ponerExplorar(anchoTotal);
      if (total >= ANILLOS_LARGA) progreso.mostrar(hechos, total);
    };
    let r;
    try {
      r = await ejecutor.ejecutar(escenario, escala, FONDO, alAvance);
    } catch {
      return;  // stopped, or replaced by a newer run
    } finally {
      if (n === numero) progreso.ocultar();
    }
    if (n !== numero) return;
    ponerExplorar(r.anchoTotal);
    // The explore frame is being computed in the workers; the ring map and
    // the rest are shown in a task of their own.
    await ceder();
    if (n !== numero) return;
    mostrarNotas(escenario);
    mapa.ponerCuerpos(cuerpos);
    deslizadores.poner(escenario);
    await mapa.mostrar(r, escala, desde);
    if (!performance.getEntriesByName('velindor-mapa').length) performance.mark('velindor-mapa');
  };

  // A long run's progress, with the rings' number said before the first,
  // and its "Detener".
  const progreso = {
    total: 0,
    hechos: 0,
    mostrar(hechos, total) {
      this.hechos = hechos;
      this.total = total;
      $('barra-progreso').max = total;
      $('barra-progreso').value = hechos;
      this.traducir();
      $('progreso-ejecucion').hidden = false;
    },
    traducir() {
      if (!this.total) return;
      const numeroTexto = idiomaActual() === 'en' ? nucleo.textoNumeroIngles : nucleo.textoNumero;
      $('texto-progreso').textContent = t('ejecucionLarga', { anillos: numeroTexto(this.total), hechos: numeroTexto(this.hechos) });
    },
    ocultar() {
      this.total = 0;
      $('progreso-ejecucion').hidden = true;
    },
  };
  $('detener').addEventListener('click', () => {
    if (!ejecutor.detener()) return;
    numero++;
    progreso.ocultar();
    mapa.detenida(t(mapa.ultimo ? 'detenida' : 'detenidaSinMapa'));
  });

  const deslizadores = new Deslizadores($('deslizadores'), {
    texto: (valor) => (idiomaActual() === 'en' ? nucleo.textoNumeroIngles(valor) : nucleo.textoNumero(valor)),
    alMover: (r, valor) => {
      if (!ultimoEscenario) return;
      explorar.ponerEscenario({ ...explorar.escenario, [r.clave]: valor }, {});
    },
    alSoltar: (r, valor) => {
      campos.establecer(r.opcion, numeroATexto(valor));
      ejecutar({ vista: explorar.vista });
    },
  });

  // The note on a link that left fields out, in the page's language.
  let faltantes = [];
  const mostrarFaltan = (faltan = faltantes) => {
    faltantes = faltan;
    const nota = $('nota-enlace');
    nota.hidden = faltan.length === 0;
    nota.textContent = faltan.length ? t('enlaceIncompleto', { campos: faltan.map((o) => t(`campo-${o}`)).join(', ') }) : '';
  };

  // A link: fills the fields it names and runs at once.
  const abrirFragmento = () => {
    const { campos: valores, vista, par, criterio: porEnlace, idioma, superponer, orbita } = leerFragmento(location.hash);
    if (idioma) cambiarIdioma(idioma, { recordar: true });
    movimiento.abrirFragmento(location.hash);
    ponerCriterio(porEnlace);
    // The overlays it names (else the page's default), and the orbit with
    // its radius when it gives one.
    for (const nombre of SUPERPOSICIONES) {
      const si = nombre === 'orbita' ? orbita !== null : superponer ? superponer.includes(nombre) : SUPERPONER_DEFECTO[nombre];
      $(`sup-${nombre}`).checked = si;
      explorar.superponer[nombre] = si;
    }
    if (orbita !== null) {
      $('orbita-radio').value = orbita;
      leerOrbita();
    }
    // A pair fills the five fields; the fields the link names after it
    // override its values. Without a pair, the fields it leaves out take the
    // shortcut's values, and the page says so.
    const elegido = sistema.mostrar(par);
    campos.ponerPar(elegido);
    const hay = Object.keys(valores).length > 0 || elegido !== null;
    const faltan = hay && !elegido ? CAMPOS.map((c) => c.opcion).filter((o) => !(o in valores)) : [];
    if (faltan.length) campos.aplicarAtajo();
    for (const [opcion, texto] of Object.entries(hay ? valores : INICIAL)) campos.establecer(opcion, texto);
    mostrarFaltan(faltan);
    ejecutar({ vista });
  };

  // The explore view's criterion: its radio button, the map and the link.
  function ponerCriterio(nombre) {
    criterio = nombre;
    $(`criterio-${nombre}`).checked = true;
    movimiento.ponerCriterio(nombre);
    explorar.ponerCriterio(nombre);
  }
  for (const boton of document.querySelectorAll('input[name="criterio"]')) {
    boton.addEventListener('change', () => {
      if (!boton.checked) return;
      ponerCriterio(boton.value);
      escribirEnlace();
    });
  }
  // The orbit's radius is read when its overlay is shown, the field changes
  // or a link gives it, not while the page starts: the overlay starts hidden.
  // A bad radius is marked and said beside the field, as the scenario's are.
  const leerOrbita = () => {
    const texto = $('orbita-radio').value.trim();
    const r = nucleo.leerNumero(texto);
    const bueno = r.ok && r.valor > 0;
    explorar.orbita = bueno ? r.valor : null;
    const motivo = bueno ? '' : texto === '' ? 'errorVacio' : 'errorOrbita';
    $('error-orbita').dataset.t = motivo;  // and so in the language chosen later
    $('error-orbita').textContent = motivo ? t(motivo) : '';
    if (bueno) $('orbita-radio').removeAttribute('aria-invalid');
    else $('orbita-radio').setAttribute('aria-invalid', 'true');
    if (explorar.escenario) explorar.programarDibujo();
  };
  $('orbita-radio').addEventListener('input', () => {
    leerOrbita();
    if (explorar.superponer.orbita) escribirEnlace();
  });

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
  $('descargar-mapa').addEventListener('click', () => descargar(mapa.png(), t('archivoMapa')));
  $('descargar-explorar').addEventListener('click', () => descargar(explorar.png(), t('archivoExplorar')));
  // The velindor-render line that draws the explore view as it is on screen.
  $('copiar-orden').addEventListener('click', async () => {
    const orden = ordenDeLaVista({
      campos: campos.textos(),
      par: campos.parElegido(),
      criterio,
      jacobi: explorar.parametro,
      vista: explorar.vista,
      ancho: explorar.ancho,
      alto: explorar.alto,
      superponer: explorar.superponer,
      orbita: $('orbita-radio').value,
    });
    $('estado-orden').dataset.orden = orden;
    try {
      await navigator.clipboard.writeText(orden);
      $('estado-orden').dataset.t = 'ordenCopiada';
      cambiarIdioma(idiomaActual());
    } catch {
      delete $('estado-orden').dataset.t;
      $('estado-orden').textContent = orden;
    }
  });
  // The key folds; on a phone it starts folded.
  const plegarClave = (visible) => {
    explorar.claveVisible = visible;
    $('plegar-clave').setAttribute('aria-expanded', String(visible));
    if (explorar.escenario) explorar.programarDibujo();
  };
  plegarClave(!matchMedia('(max-width: 40rem)').matches);
  $('plegar-clave').addEventListener('click', () => plegarClave(!explorar.claveVisible));
  $('acercar').addEventListener('click', () => explorar.zoom(2));
  $('alejar').addEventListener('click', () => explorar.zoom(0.5));
  $('completa').addEventListener('click', () => explorar.vistaCompleta());
  $('al-menor').addEventListener('click', () => explorar.alMenor());
  for (const nombre of ['frontera', 'neutro', 'hill', 'laplace', 'lagrange', 'roche', 'orbita']) {
    $(`sup-${nombre}`).addEventListener('change', (e) => {
      if (nombre === 'orbita' && e.target.checked) leerOrbita();
      explorar.superponer[nombre] = e.target.checked;
      explorar.dibujar();
      escribirEnlace();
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
    deslizadores.traducir();
    progreso.traducir();
    mostrarFaltan();
    movimiento.traducir();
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
