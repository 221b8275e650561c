// The explore view: the dense exact map of any part of the plane, computed in
// Web Workers, with pan and zoom about the pointer, and vector overlays drawn
// over it. While a new frame is computed the last one is shown moved and
// scaled to the current view, so input never waits for the workers. This
// view keeps the view's state and works out what to draw; its canvas's
// painter draws it.
import { idiomaActual, t } from '../textos.js';
import { Plano } from '../pintor.js';
import { LienzoExplorar } from './lienzo_explorar.js';

// Overlay colours and dash patterns: velindor-render's, from the core's
// palette when the view is made; and the map's own.
const GUIONES = {};
const COLOR = {
  frontera: 'rgb(255,210,0)',
  neutro: 'rgb(255,128,0)',
  hill: 'rgb(235,60,235)',
  laplace: 'rgb(90,165,255)',
  lagrange: 'rgb(255,80,80)',
  roche: 'rgb(120,235,120)',
  orbita: 'rgb(255,255,160)',
  mayor: 'rgb(0,128,128)',
  menor: 'rgb(255,255,255)',
};

// How far out and in the view may go, relative to the whole-system view.
const ALEJAMIENTO_MAXIMO = 1e4;
const AUMENTO_MAXIMO = 1e9;

// A whole frame whose workers took no longer than this (ms, the slower
// one) needs no preview before the next, nor the last frame moved in its
// place meanwhile: either would only come between the change and the whole
// frame.
const SIN_PREVIA_MS = 12;

export function escalaDispositivo() {
  return Math.min(16, Math.max(1, Math.round(window.devicePixelRatio || 1)));
}

// The view at half the resolution: the same centre, pixels twice as wide,
// covering at least the whole view.
function vistaPrevia(vista) {
  return {
    ...vista,
    ancho: Math.ceil(vista.ancho / 2),
    alto: Math.ceil(vista.alto / 2),
    metrosPorPixel: vista.metrosPorPixel * 2,
  };
}

export class VistaExplorar {
  // `remoto`: the painter's worker (a PintorRemoto), or null to draw on this page.
  // `sobreMapa`: the page's elements that may lie over the canvas.
  constructor({ canvas, marco, marca, nucleo, piscina, remoto = null, sobreMapa = [], alMoverVista, alLeer, alAumento, alFallo, alCuadro }) {
    this.canvas = canvas;
    this.sobreMapa = sobreMapa;
    this.marco = marco;
    this.marca = marca;  // the mark of the point read, over the canvas
    this.leido = null;  // that point, in metres
    this.nucleo = nucleo;
    this.piscina = piscina;
    this.alMoverVista = alMoverVista;
    this.alLeer = alLeer;
    this.alAumento = alAumento;
    this.alFallo = alFallo;  // the report when the scenario does not admit the criterion, or null
    this.alCuadro = alCuadro;  // told each time a computed frame is on screen
    this.criterio = 'aceleracion';
    this.criterios = [...nucleo.criterios(), nucleo.criterioJacobi()];  // the switch's four
    const paleta = nucleo.paleta();
    for (const [nombre, estilo] of Object.entries(paleta.superposiciones)) {
      COLOR[nombre] = estilo.color;
      GUIONES[nombre] = estilo.guiones;
    }
    this.tema = paleta.temas.oscuro;
    this.nombres = { mayor: '', menor: '' };
    this.cuerpos = new Map(nucleo.cuerpos().map((c) => [c.nombre, c]));  // for their English names
    this.cacheFiguras = null;  // the criterion's figures for this scenario, once worked out
    this.cacheClave = null;  // the key's texts, and what they were worked out for
    this.orbita = null;  // the radius of a satellite's orbit about the minor body, in metres
    // The canvas's size in its own pixels, as this view last set it.
    this.ancho = canvas.width;
    this.alto = canvas.height;
    this.lienzo = new LienzoExplorar(canvas, remoto);
    this.solicitudes = 0;  // changes asked for: a frame shown late is not "listo" once another is asked
    this.enviadas = { figuras: undefined, figurasCriterio: undefined };  // as the painter has them
    this.escenario = null;
    this.figuras = null;
    this.vista = { xCentro: 0, yCentro: 0, metrosPorPixel: 1 };
    this.metrosPorPixelCompleta = 1;
    this.claveVisible = true;  // the key drawn over the map, or folded away
    this.superponer = {
      frontera: true, neutro: true, hill: true, laplace: true, lagrange: false, roche: false, orbita: false,
    };
    this.base = null;  // the last computed frame's {vista, escenario}; the painter has its pixels
    this.enVuelo = false;
    this.pendiente = false;
    this.desde = null;
    this.refinar = false;  // the next frame is the whole one after a preview
    this.puntero = null;  // last pointer position over the canvas, in canvas pixels
    this.sigue = false;  // the readout follows the mouse
    this.punteros = new Map();
    this.dibujoProgramado = false;
    this.agrupando = false;
    this.escala = escalaDispositivo();
    this.medido = false;  // the canvas sized to its frame
    this.escuchar();
    // Sized when the observer first reports, once the page is laid out:
    // measuring here would lay out the page while it is still being built.
    // Anything that needs the size before then measures at once.
    new ResizeObserver(() => this.redimensionar()).observe(marco);
    // What lies over the canvas moves only when a box changes size (the
    // readout's text, the page's width): it is measured then, as the
    // observer reports (the page just laid out, so measuring costs no new
    // layout), and not at every frame.
    this.zonasCubiertas = null;
    const observador = new ResizeObserver(() => {
      const antes = this.zonasCubiertas;
      this.zonasCubiertas = this.medirCubiertas();
      if (antes && JSON.stringify(antes) !== JSON.stringify(this.zonasCubiertas)) this.programarDibujo();
    });
    for (const e of [canvas, ...sobreMapa]) observador.observe(e);
  }

  medir() {
    if (!this.medido) this.redimensionar();
  }

  // ---- scenario and view -------------------------------------------------

  // `anchoTotal` is the run's plot span: the whole-system view shows as much.
  ponerEscenario(escenario, { anchoTotal = null, reiniciar = false } = {}) {
    this.medir();
    this.escenario = escenario;
    this.figuras = this.nucleo.figuras(escenario);
    this.cacheFiguras = null;
    let span = anchoTotal;
    if (!(span > 0) || !Number.isFinite(span)) span = Math.abs(escenario.distancia) * 3;
    if (!(span > 0) || !Number.isFinite(span)) span = this.ancho || 1;
    this.metrosPorPixelCompleta = span / Math.max(1, this.ancho);
    if (reiniciar) this.vistaCompleta(false);
    else this.releer();
    this.solicitar();
  }

  // The criterion's figures (the Lagrange points, the lobes, its boundary),
  // or null when neither the criterion nor an overlay shown needs them: they
  // cost the core more than anything else the view asks of it, so they are
  // worked out once per scenario and criterion, and only when needed.
  get figurasCriterio() {
    const hacen = this.criterio !== 'aceleracion' || this.superponer.roche || this.superponer.lagrange;
    if (!hacen || !this.escenario) return null;
    this.cacheFiguras ??= this.criterio === 'jacobi'
      ? this.figurasJacobi()
      : this.nucleo.figurasCriterio(this.escenario, this.criterio);
    return this.cacheFiguras;
  }

  // The jacobi criterion's figures: the Lagrange points and the lobes, and
  // as its boundary the zero-velocity curves at the chosen C.
  figurasJacobi() {
    const f = this.nucleo.figurasCriterio(this.escenario, 'aceleracion');
    const curvas = this.nucleo.curvasJacobi(this.escenario, this.parametro ?? 'L1');
    return { ...f, frontera: curvas.ok ? curvas.curvas : [] };
  }

  // The rule of the map: 'aceleracion', 'laplace', 'roche' or 'jacobi'.
  ponerCriterio(criterio) {
    if (criterio === this.criterio) return;
    this.criterio = criterio;
    this.cacheFiguras = null;
    this.solicitar();
  }

  // The jacobi criterion's constant C ('L1'…'L5' or a number as text).
  ponerParametro(parametro) {
    if (parametro === this.parametro) return;
    this.parametro = parametro;
    if (this.criterio !== 'jacobi') return;
    this.cacheFiguras = null;
    this.solicitar();
    this.releer();
  }

  vistaCompleta(avisar = true) {
    const d = this.escenario?.distancia ?? 0;
    this.vista = { xCentro: Number.isFinite(d) ? d / 2 : 0, yCentro: 0, metrosPorPixel: this.metrosPorPixelCompleta };
    this.cambioDeVista(avisar);
  }

  // The minor body and its region by the active criterion, with room
  // around, as the core frames it; the view stays where it is if the core
  // cannot frame it.
  alMenor(avisar = true) {
    if (!this.escenario) return;
    this.medir();
    const e = this.nucleo.encuadreMenor(this.escenario, this.criterio, this.ancho, this.alto);
    if (!e) return;
    this.vista = { ...e, metrosPorPixel: this.limitar(e.metrosPorPixel) };
    this.cambioDeVista(avisar);
  }

  // A view in metres, or a named one ({nombre: 'menor'}).
  ponerVista(vista) {
    if (vista.nombre === 'menor') {
      this.alMenor(false);
      return;
    }
    this.vista = { ...vista, metrosPorPixel: this.limitar(vista.metrosPorPixel) };
    this.cambioDeVista(false);
  }

  limitar(mpp) {
    const completa = this.metrosPorPixelCompleta;
    return Math.min(completa * ALEJAMIENTO_MAXIMO, Math.max(completa / AUMENTO_MAXIMO, mpp));
  }

  // Zoom by `factor` (> 1 closer) keeping the point under (px, py) in place.
  zoom(factor, px = this.ancho / 2, py = this.alto / 2) {
    const v = this.vista;
    const mpp = this.limitar(v.metrosPorPixel / factor);
    const [x, y] = this.aMetros(px, py);
    this.vista = {
      xCentro: x - (px - this.ancho / 2) * mpp,
      yCentro: y - (py - this.alto / 2) * mpp,
      metrosPorPixel: mpp,
    };
    this.cambioDeVista(true);
  }

  // Moves the picture by (dx, dy) canvas pixels.
  desplazar(dx, dy) {
    const v = this.vista;
    this.vista = { ...v, xCentro: v.xCentro - dx * v.metrosPorPixel, yCentro: v.yCentro - dy * v.metrosPorPixel };
    this.cambioDeVista(true);
  }

  cambioDeVista(avisar) {
    // The workers start on the new frame first, before anything on the page
    // changes: the scene sent with it measures what lies over the canvas,
    // which then costs no new layout. The rest is written while they compute.
    this.solicitar();
    const v = this.vista;
    const c = this.canvas;
    c.dataset.xCentro = String(v.xCentro);
    c.dataset.yCentro = String(v.yCentro);
    c.dataset.metrosPorPixel = String(v.metrosPorPixel);
    this.alAumento?.(this.metrosPorPixelCompleta / v.metrosPorPixel);
    if (avisar) this.alMoverVista?.(v);
    this.releer();
  }

  // Canvas pixel coordinates (continuous) to metres.
  aMetros(px, py) {
    return new Plano(this).aMetros(px, py);
  }

  aPixeles(x, y) {
    return new Plano(this).aPixeles(x, y);
  }

  redimensionar() {
    this.medido = true;
    this.escala = escalaDispositivo();
    const r = this.marco.getBoundingClientRect();
    const ancho = Math.max(1, Math.floor(r.width * this.escala));
    const alto = Math.max(1, Math.floor(r.height * this.escala));
    if (ancho === this.ancho && alto === this.alto) return;
    // Keep the metres per CSS pixel when the device ratio changes.
    const antes = this.ancho;
    this.ancho = ancho;
    this.alto = alto;
    this.lienzo.tamano(ancho, alto);
    this.canvas.style.width = `${ancho / this.escala}px`;
    this.canvas.style.height = `${alto / this.escala}px`;
    if (antes > 0 && this.escenario) this.metrosPorPixelCompleta *= antes / ancho;
    this.cambioDeVista(false);
    // A canvas of a new size is blank until its frame comes: the last one
    // goes in meanwhile, however quick the next.
    this.programarDibujo();
  }

  // The last whole frame came quickly: the next needs neither a preview nor
  // the last frame moved in its place meanwhile.
  get rapido() {
    return this.calculoMs <= SIN_PREVIA_MS;
  }

  // ---- frames ----------------------------------------------------------------

  // Asks for a frame of the current view; at most one is computed at a time,
  // and only the latest request is served once it is done.
  solicitar() {
    if (!this.escenario) return;
    if (this.desde === null) {
      this.desde = performance.now();
      delete this.canvas.dataset.msPrevio;
    }
    this.pendiente = true;
    this.solicitudes++;
    this.canvas.dataset.estado = 'calculando';
    // The last frame, moved to the new view, until the new one is in; not
    // where the new one comes quickly (SIN_PREVIA_MS): drawing it would only
    // keep the painter from the new frame's bands.
    if (this.rapido) this.colocarMarca();
    else this.programarDibujo();
    if (!this.enVuelo && !this.agrupando) this.lanzar();
  }

  // Runs `cambios` (several changes made together: a run's scenario and its
  // view) and asks the workers for one frame for all of them, not one each.
  agrupar(cambios) {
    this.agrupando = true;
    try {
      cambios();
    } finally {
      this.agrupando = false;
    }
    if (this.pendiente && !this.enVuelo) this.lanzar();
  }

  // Once a frame is shown, a change is shown first at half the resolution
  // (a quarter of the work), and the whole frame is asked for at once behind
  // it, so that the workers go straight on to it. While the view keeps moving (a change came while the
  // last frame was computed) only the preview is asked for, and the whole
  // frame once the view rests. Where the last whole frame was quick
  // (SIN_PREVIA_MS), the whole frame is asked for alone, moving or not.
  // The painter puts each frame in place and draws it as soon as its bands
  // are in.
  async lanzar(moviendo = false) {
    this.pendiente = false;
    this.enVuelo = true;
    const completa = { ...this.vista, ancho: this.ancho, alto: this.alto };
    const previo = this.base !== null && !this.refinar && !this.rapido;
    const trabajos = [];
    if (previo) trabajos.push({ previo: true, vista: vistaPrevia(completa) });
    if (!previo || !moviendo) trabajos.push({ previo: false, vista: completa });
    this.refinar = false;
    const escenario = this.escenario;
    const criterio = this.criterio;
    const parametro = criterio === 'jacobi' ? this.parametro : undefined;
    const solicitud = this.solicitudes;
    const desde = this.desde;
    let fallo = null;
    const lienzo = this.lienzo;
    try {
      // The workers start first; the painter hears of the frames (and gets
      // the scene to draw them in) while they compute.
      for (const t of trabajos) t.n = lienzo.nuevo();
      for (const t of trabajos) {
        const alBanda = (filaInicio, filaFin, pixeles, devolver) => lienzo.banda(t.n, filaInicio, filaFin, t.vista.ancho, pixeles, devolver);
        t.calculo = this.piscina.mapa(escenario, t.vista, alBanda, criterio, (informe) => {
          fallo = informe;
        }, parametro, lienzo.directo ? t.n : undefined);
      }
      const escena = this.escena();
      for (const t of trabajos) lienzo.empezar(t.n, 'mapa', t.vista, escena);
      // What the canvas says of a frame (its times, "listo") is written once
      // it is on screen, unless the view has changed again by then.
      for (const t of trabajos) {
        const ms = await t.calculo;
        this.base = { vista: t.vista, escenario };
        t.enPantalla = lienzo.cuadro(t.n);
        if (t.previo) {
          t.enPantalla.then(({ hecho }) => {
            if (solicitud === this.solicitudes) this.canvas.dataset.msPrevio = (hecho - desde).toFixed(1);
          });
        } else {
          this.calculoMs = ms;
        }
      }
      this.alFallo?.(fallo);
    } finally {
      this.enVuelo = false;
    }
    const ultimo = trabajos[trabajos.length - 1];
    if (this.pendiente) {
      this.lanzar(true);
      return;
    }
    if (ultimo.previo) {
      this.refinar = true;
      this.lanzar();
      return;
    }
    this.desde = null;
    const calculoMs = this.calculoMs;
    ultimo.enPantalla.then(({ hecho, bandas, pintado }) => {
      if (solicitud !== this.solicitudes) return;
      const c = this.canvas.dataset;
      c.ms = (hecho - desde).toFixed(1);
      c.calculoMs = calculoMs.toFixed(1);
      c.msBandas = (bandas - desde).toFixed(1);
      c.msPintado = (pintado - desde).toFixed(1);
      c.estado = 'listo';
      if (!performance.getEntriesByName('velindor-explorar').length) performance.mark('velindor-explorar');
      this.alCuadro?.();
    });
  }

  // Until the first frame is in there is nothing to move: the frame draws
  // itself, overlays and all, when it arrives.
  programarDibujo() {
    if (this.dibujoProgramado || !this.base) return;
    this.dibujoProgramado = true;
    requestAnimationFrame(() => {
      this.dibujoProgramado = false;
      this.dibujar();
    });
  }

  // The frame as the view now shows it; resolves once it is on screen, to
  // the time it was drawn.
  dibujar() {
    this.colocarMarca();
    return this.lienzo.dibujar(this.escena());
  }

  // The mark sits on the point read, wherever the view has moved it; hidden
  // when that point is out of sight.
  colocarMarca() {
    const m = this.marca;
    if (!m) return;
    if (!this.leido) {
      m.hidden = true;
      return;
    }
    const [px, py] = this.aPixeles(...this.leido);
    const x = px / this.escala;
    const y = py / this.escala;
    const ancho = this.ancho / this.escala;
    const alto = this.alto / this.escala;
    m.hidden = !(x >= 0 && x <= ancho && y >= 0 && y <= alto);
    if (!m.hidden) m.style.transform = `translate(${x}px, ${y}px)`;
  }

  // The bodies' short names ("tierra", "luna"), for the key and the labels;
  // '' for a body without a name.
  // The frame's pixels do not depend on them: only the overlays are drawn again.
  ponerNombres(mayor, menor) {
    this.nombres = { mayor: mayor ?? '', menor: menor ?? '' };
    if (this.escenario) this.programarDibujo();
  }

  // The key's and labels' texts: velindor-render's in Spanish, from the core,
  // with each region of the active criterion named as its key names it
  // (`regiones`, region 0 first); in English the page's own. Worked out once
  // for each scenario, criterion, pair of names and language, not each frame.
  textosClave() {
    const de = [this.escenario, this.criterio, this.nombres.mayor, this.nombres.menor, idiomaActual()];
    if (!this.cacheClave || this.cacheClave.de.some((v, i) => v !== de[i])) {
      this.cacheClave = { de, textos: this.calcularTextosClave() };
    }
    return this.cacheClave.textos;
  }

  calcularTextosClave() {
    if (idiomaActual() === 'es') {
      const c = this.nucleo.clave(this.nombres.mayor, this.nombres.menor);
      const regiones = this.escenario
        ? this.nucleo.textosRegiones(this.escenario, this.criterio, this.nombres.mayor, this.nombres.menor)
        : [];
      return { ...c, regiones };
    }
    // In English the bodies are named by the table's English names, as the
    // Spanish key names them.
    const nombre = (rol) => this.cuerpos.get(this.nombres[rol])?.nombreIngles ?? t(rol === 'mayor' ? 'cuerpoMayorCorto' : 'cuerpoMenorCorto');
    const cuerpo = { mayor: nombre('mayor'), menor: nombre('menor') };
    const mayuscula = (x) => x.charAt(0).toUpperCase() + x.slice(1);
    // Whose name each region's text takes; the Roche bands take none.
    const de = { 'laplace-mayor': 'menor', 'laplace-menor': 'menor', 'roche-mayor': 'mayor', 'roche-menor': 'menor' };
    const criterio = this.criterios.find((x) => x.nombre === this.criterio) ?? this.criterios[0];
    const regiones = criterio.regiones.map(({ clave }) => {
      const k = `${criterio.nombre}-${clave}`;
      if (criterio.nombre === 'aceleracion') return t('claveDomina', { cuerpo: mayuscula(cuerpo[clave]) });
      return de[k] ? mayuscula(t(`region-${k}-nombre`, { cuerpo: cuerpo[de[k]] })) : t(`region-${k}`);
    });
    return {
      nombreMayor: mayuscula(cuerpo.mayor),
      nombreMenor: mayuscula(cuerpo.menor),
      noAEscalaMayor: t('noAEscala', { cuerpo: mayuscula(cuerpo.mayor) }),
      noAEscalaMenor: t('noAEscala', { cuerpo: mayuscula(cuerpo.menor) }),
      dominaMayor: t('claveDomina', { cuerpo: mayuscula(cuerpo.mayor) }),
      dominaMenor: t('claveDomina', { cuerpo: mayuscula(cuerpo.menor) }),
      frontera: `${t('frontera')} g₁ = g₂`,
      definicionG: t('definicionGNombres', { mayor: cuerpo.mayor, menor: cuerpo.menor }),
      regiones,
    };
  }

  // The canvas as it shows now, as a PNG blob.
  png() {
    return this.lienzo.png();
  }

  // ---- the scene ---------------------------------------------------------------

  // What the painter needs to draw the view: its size and metres and, once
  // there is a scenario, the overlays with all the core and the texts say of
  // them. The figures go only when they have changed.
  escena() {
    const escena = { ancho: this.ancho, alto: this.alto, vista: { ...this.vista } };
    if (this.figuras && this.escenario) escena.capas = this.capas();
    return escena;
  }

  // What the page lays over the canvas (the readout, the key's fold
  // button), as [x, y, ancho, alto] in the canvas's pixels, for the key to
  // keep clear of.
  cubiertas() {
    this.zonasCubiertas ??= this.medirCubiertas();
    return this.zonasCubiertas;
  }

  medirCubiertas() {
    const r = this.canvas.getBoundingClientRect();
    if (!(r.width > 0)) return [];
    const k = this.ancho / r.width;
    const zonas = [];
    for (const e of this.sobreMapa) {
      const z = e.getBoundingClientRect();
      if (!(z.width > 0) || z.right <= r.left || z.left >= r.right || z.bottom <= r.top || z.top >= r.bottom) continue;
      zonas.push([(z.left - r.left) * k, (z.top - r.top) * k, z.width * k, z.height * k]);
    }
    return zonas;
  }

  capas() {
    const e = this.escenario;
    const f = this.figuras;
    const fc = this.figurasCriterio;
    const c = this.textosClave();
    const mpp = this.vista.metrosPorPixel;
    const rotulo = (x, radio, nombre, noAEscala) => {
      // A body under two pixels across gets a ring and says it is not to scale.
      const diminuto = this.nucleo.cuerpoDiminuto(Math.abs(radio) / mpp);
      return { x, radio, texto: diminuto ? noAEscala : nombre, diminuto };
    };
    const capas = {
      escala: this.escala,
      distancia: e.distancia,
      superponer: { ...this.superponer },
      criterio: this.criterio,
      orbita: this.orbita,
      tema: this.tema,
      colores: COLOR,
      guiones: GUIONES,
      rotulos: [
        rotulo(0, e.radioMayor, c.nombreMayor, c.noAEscalaMayor),
        rotulo(e.distancia, e.radioMenor, c.nombreMenor, c.noAEscalaMenor),
      ],
      leyenda: this.claveVisible ? this.entradasLeyenda(c, f, fc) : [],
      cubiertas: this.claveVisible ? this.cubiertas() : [],
      barra: this.barraEscala(),
      // The launched paths, the launch arrow, the forbidden region (movimiento.js).
      movimiento: this.capaMovimiento?.() ?? null,
    };
    if (this.enviadas.figuras !== f) {
      capas.figuras = f;
      this.enviadas.figuras = f;
    }
    if (this.enviadas.figurasCriterio !== fc) {
      capas.figurasCriterio = fc;
      this.enviadas.figurasCriterio = fc;
    }
    return capas;
  }

  // The key's entries: the map's regions by the active criterion, in the
  // core's colours, then each overlay shown.
  entradasLeyenda(c, f, fc) {
    const criterio = this.criterios.find((x) => x.nombre === this.criterio) ?? this.criterios[0];
    const colores = {};
    const textos = {
      'region-aceleracion-mayor': c.dominaMayor,
      'region-aceleracion-menor': c.dominaMenor,
      frontera: c.frontera,
      definicionG: c.definicionG,
    };
    const entradas = criterio.regiones.map((r, k) => {
      const clave = `region-${criterio.nombre}-${r.clave}`;
      colores[clave] = `#${r.color.toString(16).padStart(6, '0')}`;
      if (c.regiones[k]) textos[clave] = c.regiones[k];
      return [clave, clave, 'cuadro'];
    });
    const sup = this.superponer;
    if (sup.frontera && this.criterio !== 'aceleracion' && fc?.frontera.length) {
      entradas.push(['frontera', `frontera-${this.criterio}`, 'linea']);
    } else if (sup.frontera && this.criterio === 'aceleracion' && f.frontera.tipo !== 'ninguna') {
      entradas.push(['frontera', 'frontera', 'linea']);
    }
    if (sup.roche && fc?.lobulos.length) entradas.push(['roche', 'roche', 'linea']);
    if (sup.lagrange && fc?.lagrange) entradas.push(['lagrange', 'lagrange', 'anillo']);
    if (sup.orbita && this.orbita > 0) entradas.push(['orbita', 'orbita', 'trazos']);
    if (sup.neutro && f.puntoNeutro != null) entradas.push(['neutro', 'neutro', 'punto']);
    // A sphere whose formula does not hold here (m >= M) is not drawn, and
    // its line in the key says why, as velindor-render's key does.
    for (const esfera of ['hill', 'laplace']) {
      if (!sup[esfera]) continue;
      const radio = esfera === 'hill' ? f.radioHill : f.radioLaplace;
      if (radio != null) {
        entradas.push([esfera, esfera, 'trazos']);
      } else if (f.notaEsferas) {
        textos[`${esfera}-sinValidez`] = t('esferaSinValidez', { esfera: t(esfera), nota: f.notaEsferas });
        entradas.push([null, `${esfera}-sinValidez`, 'nada']);
      }
    }
    if (sup.frontera && this.criterio === 'aceleracion' && f.frontera.tipo !== 'ninguna') {
      entradas.push([null, 'definicionG', 'nada']);
    }
    return entradas.map(([color, clave, forma]) => ({
      color: COLOR[color] ?? colores[color] ?? null,
      guiones: GUIONES[color] ?? [],
      forma,
      texto: textos[clave] ?? t(clave),
    }));
  }

  // The scale bar: a round length about a fifth of the view wide, and its
  // text, from the core as velindor-render's.
  barraEscala() {
    const metros = this.nucleo.longitudRedondaEnSuUnidad(0.22 * this.ancho * this.vista.metrosPorPixel);
    if (!(metros > 0)) return null;
    const texto = idiomaActual() === 'en' ? this.nucleo.textoLongitudIngles(metros) : this.nucleo.textoLongitud(metros);
    return { metros, texto };
  }

  // ---- input -----------------------------------------------------------------

  posicion(e) {
    const r = this.canvas.getBoundingClientRect();
    return [
      ((e.clientX - r.left) * this.ancho) / r.width,
      ((e.clientY - r.top) * this.alto) / r.height,
    ];
  }

  // The readout of the pixel under (px, py): the metres of that pixel's centre,
  // the point the map evaluated there.
  // `deliberada`: a click, a tap or a key, which the live region speaks;
  // a pointer passing over is only shown.
  // `sigue`: the readout follows the mouse, and is read again under it after
  // each change of the view (a wheel's zoom moves the metres under it).
  leer(px, py, deliberada = false, sigue = false) {
    if (!this.escenario) return;
    this.sigue = sigue;
    const c = Math.floor(px);
    const f = Math.floor(py);
    const [x, y] = this.aMetros(c + 0.5, f + 0.5);
    this.leido = [x, y];
    this.colocarMarca();
    this.informarLectura(deliberada);
  }

  // The point read again after the scenario, the criterion or the view
  // changed: the one under the mouse if the readout follows it, else the
  // same metres.
  releer() {
    if (!this.leido || !this.escenario) return;
    if (this.sigue && this.puntero) {
      this.leer(...this.puntero, false, true);
      return;
    }
    this.informarLectura(false);
  }

  informarLectura(deliberada) {
    const [x, y] = this.leido;
    const porCriterio =
      this.criterio === 'aceleracion' ? null
        : this.criterio === 'jacobi' ? this.nucleo.lecturaJacobi(this.escenario, this.parametro ?? 'L1', x, y)
          : this.nucleo.lecturaCriterio(this.escenario, this.criterio, x, y);
    this.alLeer?.(this.nucleo.lectura(this.escenario, x, y), {
      x,
      y,
      deliberada,
      metrosPorPixel: this.vista.metrosPorPixel,
      porCriterio,
      criterio: this.criterio,
    });
  }

  escuchar() {
    const c = this.canvas;
    c.addEventListener('pointerdown', (e) => {
      c.setPointerCapture(e.pointerId);
      this.punteros.set(e.pointerId, { pos: this.posicion(e), inicio: this.posicion(e), movido: false });
    });
    c.addEventListener('pointermove', (e) => {
      const pos = this.posicion(e);
      this.puntero = pos;
      const p = this.punteros.get(e.pointerId);
      if (!p) {
        if (e.pointerType === 'mouse') this.leer(...pos, false, true);
        return;
      }
      if (this.punteros.size === 2) {
        const [a, b] = [...this.punteros.values()];
        const antes = Math.hypot(a.pos[0] - b.pos[0], a.pos[1] - b.pos[1]);
        const medioAntes = [(a.pos[0] + b.pos[0]) / 2, (a.pos[1] + b.pos[1]) / 2];
        p.pos = pos;
        p.movido = true;
        const ahora = Math.hypot(a.pos[0] - b.pos[0], a.pos[1] - b.pos[1]);
        const medio = [(a.pos[0] + b.pos[0]) / 2, (a.pos[1] + b.pos[1]) / 2];
        this.desplazar(medio[0] - medioAntes[0], medio[1] - medioAntes[1]);
        if (antes > 0 && ahora > 0) this.zoom(ahora / antes, ...medio);
        return;
      }
      const dx = pos[0] - p.pos[0];
      const dy = pos[1] - p.pos[1];
      p.pos = pos;
      if (!p.movido && Math.hypot(pos[0] - p.inicio[0], pos[1] - p.inicio[1]) < 4 * this.escala) return;
      if (!p.movido) {
        p.movido = true;
        this.desplazar(pos[0] - p.inicio[0], pos[1] - p.inicio[1]);
        return;
      }
      this.desplazar(dx, dy);
    });
    const soltar = (e) => {
      const p = this.punteros.get(e.pointerId);
      this.punteros.delete(e.pointerId);
      // A tap (or a click) reads the point.
      if (p && !p.movido && e.type === 'pointerup') this.leer(...this.posicion(e), true);
    };
    c.addEventListener('pointerup', soltar);
    c.addEventListener('pointercancel', soltar);
    c.addEventListener('pointerleave', (e) => {
      if (e.pointerType === 'mouse') this.puntero = null;
    });
    c.addEventListener(
      'wheel',
      (e) => {
        e.preventDefault();
        const pasos = e.deltaY * (e.deltaMode === 1 ? 33 : e.deltaMode === 2 ? 400 : 1);
        // A wheel event gives the pointer's position in whole CSS pixels, a
        // pointer event to the fraction: the last pointer position is kept
        // when the wheel's is that position cut to whole pixels, so that the
        // readout stays on the pixel under the pointer.
        const rueda = this.posicion(e);
        const cerca = this.puntero && Math.abs(rueda[0] - this.puntero[0]) < this.escala
          && Math.abs(rueda[1] - this.puntero[1]) < this.escala;
        if (!cerca) this.puntero = rueda;
        this.zoom(2 ** (-pasos / 200), ...this.puntero);
      },
      { passive: false },
    );
    c.addEventListener('keydown', (e) => {
      const paso = Math.round(Math.min(this.ancho, this.alto) / 10);
      const en = this.puntero ?? [this.ancho / 2, this.alto / 2];
      const acciones = {
        ArrowLeft: () => this.desplazar(paso, 0),
        ArrowRight: () => this.desplazar(-paso, 0),
        ArrowUp: () => this.desplazar(0, paso),
        ArrowDown: () => this.desplazar(0, -paso),
        '+': () => this.zoom(2, ...en),
        '=': () => this.zoom(2, ...en),
        '-': () => this.zoom(0.5, ...en),
        _: () => this.zoom(0.5, ...en),
        Home: () => this.vistaCompleta(),
        Enter: () => {},
        ' ': () => {},
      };
      const a = acciones[e.key];
      if (!a || e.ctrlKey || e.metaKey || e.altKey) return;
      e.preventDefault();
      a();
      // From the keyboard, the readout follows the view's centre (Enter or
      // the space bar reads it without moving).
      if (!this.puntero) this.leer(this.ancho / 2, this.alto / 2, true);
    });
  }
}
