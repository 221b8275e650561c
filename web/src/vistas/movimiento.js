// Motion on the explore view, put together: the launch by drag or by keys,
// the paths and their clock, the forbidden region of a Jacobi constant (live
// under the launch arrow, over whatever map is shown), the C slider of the
// fourth criterion, the named examples of the pair, and the motion's part of
// the link. The core computes every number; this module asks and shows.
import { t } from '../textos.js';
import { leerMovimiento } from '../fragmento_movimiento.js';
import { Lanzador } from './lanzador.js';
import { Trayectorias } from './trayectorias.js';

const PUNTOS_L = ['L1', 'L2', 'L3', 'L4', 'L5'];
// The slider's steps of C (textbooks' units) and its span past C(L4) and C(L1).
const PASO_C = 1e-4;
const MARGEN_C = 0.05;
const OPACIDAD_PROHIBIDA = 0.6;

// The explore view's first frame on screen (or 3 s, should it never come):
// the pair's examples integrate a few paths, some 15 ms of a core's worker
// that the first frame needs more.
const primerCuadro = new Promise((listo) => {
  if (performance.getEntriesByName('velindor-explorar').length) return listo();
  const observador = new PerformanceObserver((lista) => {
    if (!lista.getEntriesByName('velindor-explorar').length) return;
    observador.disconnect();
    listo();
  });
  observador.observe({ type: 'mark' });
  setTimeout(listo, 3000);
});

// The forbidden region of one C for the current view, made by the core's
// workers band by band at half the view's resolution. Only the latest C asked for is computed once the one
// in hand is done.
class Mascara {
  constructor(piscina, explorar) {
    this.piscina = piscina;
    this.explorar = explorar;
    this.pedida = null;
    this.enVuelo = false;
    this.visible = false;
  }

  pedir(c) {
    // The first of a drag brings the painter the scene that shows it; the
    // next ones are drawn under the painter's latest scene.
    if (!this.visible) this.nueva = true;
    this.visible = true;
    this.pedida = { c, desde: performance.now() };
    if (!this.enVuelo) this.calcular();
  }

  ocultar() {
    this.visible = false;
    this.pedida = null;
    this.explorar.programarDibujo();
  }

  async calcular() {
    const ex = this.explorar;
    const pedida = this.pedida;
    this.pedida = null;
    if (!pedida || !ex.escenario) return;
    this.enVuelo = true;
    try {
      // At half the resolution (a quarter of the work), as the view's own
      // previews: it changes with every step of the drag.
      const vista = {
        ...ex.vista,
        ancho: Math.ceil(ex.ancho / 2),
        alto: Math.ceil(ex.alto / 2),
        metrosPorPixel: ex.vista.metrosPorPixel * 2,
      };
      // The workers send their bands to the painter (straight, when it
      // started them); it puts the mask in place and draws the latest scene
      // as soon as they are all in.
      const lienzo = ex.lienzo;
      const n = lienzo.nuevo();
      const trabajadores = this.piscina.trabajadores;
      const k = trabajadores.length;
      const bandas = trabajadores.map((w, i) => {
        const filaInicio = Math.floor((vista.alto * i) / k);
        const filaFin = Math.floor((vista.alto * (i + 1)) / k);
        const cuadro = lienzo.directo ? n : undefined;
        return w.pedir({ tipo: 'mascara', escenario: ex.escenario, vista, filaInicio, filaFin, c: pedida.c, cuadro });
      });
      lienzo.empezar(n, 'mascara', vista, this.nueva ? ex.escena() : null);
      this.nueva = false;
      for (const banda of bandas) {
        banda.then((b) => {
          if (!b.pintor) lienzo.banda(n, b.filaInicio, b.filaFin, vista.ancho, b.pixeles ? new Uint8ClampedArray(b.pixeles) : null);
        });
      }
      await Promise.all(bandas);
      const { hecho, bandas: enPintor, pintado } = await lienzo.cuadro(n);
      if (this.visible) {
        const c = ex.canvas.dataset;
        c.msProhibidaBandas = (enPintor - pedida.desde).toFixed(1);
        c.msProhibidaPintado = (pintado - pedida.desde).toFixed(1);
        c.msProhibida = (hecho - pedida.desde).toFixed(1);
      }
    } catch {
      // a worker replaced: the next request starts afresh
    } finally {
      this.enVuelo = false;
    }
    if (this.pedida) this.calcular();
  }
}

// Whether examples worked out for `de` ({escenario, par}) are those of
// `escenario` and `par`: the same pair and the same value in every field
// (0 and -0 told apart).
function mismosEjemplos(de, escenario, par) {
  if (de.par !== par) return false;
  const claves = new Set([...Object.keys(de.escenario), ...Object.keys(escenario)]);
  return [...claves].every((k) => Object.is(de.escenario[k], escenario[k]));
}

export class Movimiento {
  // `elementos`: the page's controls of motion, by role (see main.js);
  // `alCambiar()`: the motion's part of the link has changed.
  // `par()`: the Solar System pair's name, or ''.
  constructor({ nucleo, explorar, piscina, elementos, par, alCambiar }) {
    this.nucleo = nucleo;
    this.par = par;
    this.explorar = explorar;
    this.el = elementos;
    this.alCambiar = alCambiar;
    this.escenario = null;
    // The scenario and pair whose examples are shown or being worked out.
    this.ejemplosDe = null;
    this.criterio = 'aceleracion';
    this.jacobi = { punto: 'L1' };  // the fourth criterion's C: {punto} or {valor}
    this.flecha = null;
    this.mascara = new Mascara(piscina, explorar);
    this.piscina = piscina;
    this.trayectorias = new Trayectorias({
      nucleo,
      explorar,
      elementos,
      alCambiar: () => this.alCambiar?.(),
    });
    this.lanzador = new Lanzador({
      marco: elementos.marco,
      explorar,
      unidadVelocidad: () => this.unidades()?.velocidad ?? 0,
      alArrastrar: (inicio) => this.arrastrando(inicio),
      alSoltar: (inicio) => this.soltado(inicio),
      alCancelar: () => this.terminarArrastre(),
    });
    explorar.capaMovimiento = () => this.capa();
    this.escuchar();
  }

  escuchar() {
    const el = this.el;
    el.lanzar?.addEventListener('click', () => this.ponerLanzando(!this.lanzador.activo));
    el.deslizadorC?.addEventListener('input', () => {
      this.jacobi = this.jacobiDeDeslizador();
      this.mostrarC();
      this.explorar.ponerParametro(this.parametroC());
      this.alCambiar?.();
    });
    for (const b of el.marcasC ?? []) {
      b.addEventListener('click', () => {
        this.jacobi = { punto: b.dataset.punto };
        this.mostrarC();
        this.explorar.ponerParametro(this.parametroC());
        this.alCambiar?.();
      });
    }
    el.duracion?.addEventListener('change', () => {
      const r = this.nucleo.leerNumero(el.duracion.value.trim());
      const valido = r.ok && r.valor > 0 && r.valor <= 1000;
      el.duracion.setAttribute('aria-invalid', String(!valido));
      if (valido) this.trayectorias.duracionPeriodos = r.valor;
    });
    el.formulario?.addEventListener('submit', (e) => {
      e.preventDefault();
      this.lanzarDesdeLectura();
    });
  }

  ponerLanzando(activo) {
    this.lanzador.activo = activo;
    this.el.lanzar?.setAttribute('aria-pressed', String(activo));
    this.el.marco?.classList.toggle('lanzando', activo);
  }

  // {periodo, velocidad: ωd}, or null when the pair has no motion of its
  // own (a mass not positive, distance 0).
  unidades() {
    return this.trayectorias.unidades(this.escenario);
  }

  // ---- scenario, criterion, link -----------------------------------------------

  ponerEscenario(escenario) {
    this.escenario = escenario;
    this.trayectorias.ponerEscenario(escenario);
    this.mostrarMarcasC();
    this.mostrarEjemplos();
  }

  ponerCriterio(nombre) {
    this.criterio = nombre;
    this.explorar.ponerParametro(this.parametroC());
    if (this.el.panelC) this.el.panelC.hidden = nombre !== 'jacobi';
  }

  // The C the core reads ('L1'…'L5' or the number as text).
  parametroC() {
    return this.jacobi.punto ?? String(this.jacobi.valor);
  }

  // From a link: the paths are launched again, shown whole; C and the
  // duration are set first.
  abrirFragmento(hash) {
    const m = leerMovimiento(hash);
    if (m.jacobi) this.jacobi = m.jacobi;
    this.pendientes = m;
  }

  // Once the link's scenario is in.
  lanzarPendientes() {
    const m = this.pendientes;
    this.pendientes = null;
    if (!m) return;
    this.trayectorias.caminos = [];
    if (m.duracion) this.trayectorias.duracion = m.duracion;
    this.mostrarDuracion();
    for (const inicio of m.trayectorias) this.trayectorias.lanzar(inicio, { completo: true, avisar: false });
    this.mostrarMarcasC();
  }

  fragmento() {
    const f = this.trayectorias.fragmento();
    return { ...f, jacobi: this.criterio === 'jacobi' ? this.jacobi : null };
  }

  // ---- launching ---------------------------------------------------------------

  arrastrando(inicio) {
    this.flecha = { ...this.lanzador.flecha(inicio), color: '#ffffff' };
    // The start's C, from the core's path of no duration.
    const r = this.nucleo.trayectoria(this.escenario, inicio, 0, { porPaso: 1 });
    const c = r.ok ? { ok: true, adimensional: r.jacobi.adimensional } : { ok: false };
    this.mostrarLanzamiento(inicio, c);
    if (c.ok) this.mascara.pedir(String(c.adimensional));
    else this.mascara.ocultar();
    this.explorar.programarDibujo();
  }

  soltado(inicio) {
    this.terminarArrastre();
    const desde = performance.now();
    const r = this.trayectorias.lanzar(inicio, { lista: false });
    if (!r) return;
    // The frame with the path is asked for first; the list and the link are
    // written while the painter draws it.
    const pedido = performance.now();
    const dibujo = this.explorar.dibujar();
    this.trayectorias.terminarLanzamiento();
    // How long the core took, how long until the frame was asked for, and
    // how long until the path was on screen.
    const c = this.explorar.canvas;
    c.dataset.msIntegracion = this.trayectorias.msNucleo.toFixed(1);
    c.dataset.msPedido = (pedido - desde).toFixed(1);
    dibujo.then((hecho) => {
      c.dataset.msTrayectoria = (hecho - desde).toFixed(1);
    });
  }

  terminarArrastre() {
    this.flecha = null;
    this.mascara.ocultar();
    if (this.el.salidaLanzamiento) this.el.salidaLanzamiento.textContent = '';
  }

  mostrarLanzamiento(inicio, c) {
    const salida = this.el.salidaLanzamiento;
    if (!salida) return;
    const rapidez = Math.hypot(inicio.vx, inicio.vy);
    salida.textContent = t('lanzamientoTexto', {
      v: this.nucleo.textoCifras(rapidez),
      c: c.ok ? this.nucleo.textoCifras(c.adimensional) : '—',
    });
  }

  // From the keyboard: the point the readout shows, the velocity typed.
  lanzarDesdeLectura() {
    const leido = this.explorar.leido;
    const vx = this.nucleo.leerNumero(this.el.vx.value.trim());
    const vy = this.nucleo.leerNumero(this.el.vy.value.trim());
    this.el.vx.setAttribute('aria-invalid', String(!vx.ok));
    this.el.vy.setAttribute('aria-invalid', String(!vy.ok));
    if (!vx.ok || !vy.ok) return;
    if (!leido) {
      this.trayectorias.mostrarFallo({ fallo: t('sinPuntoLeido'), falloEn: t('sinPuntoLeido') });
      return;
    }
    this.trayectorias.lanzar({ x: leido[0], y: leido[1], vx: vx.valor, vy: vy.valor });
  }

  // ---- the examples -----------------------------------------------------------

  // The examples' buttons are in the page from the start (so that it does
  // not grow as it loads); those the pair has are enabled once a core's
  // worker has worked them out (it integrates a few paths to do so).
  async mostrarEjemplos() {
    const caja = this.el.ejemplos;
    if (!caja) return;
    const escenario = this.escenario;
    const par = this.par?.() ?? '';
    // Run again with the same values (and pair), the examples stand as they
    // are, worked out or on their way: working them out takes a worker some
    // 15 to 40 ms.
    if (escenario && this.ejemplosDe && mismosEjemplos(this.ejemplosDe, escenario, par)) return;
    const de = escenario ? { escenario, par } : null;
    this.ejemplosDe = de;
    const botones = [...caja.querySelectorAll('button[data-ejemplo]')];
    for (const b of botones) b.disabled = true;
    this.ejemplos = new Map();
    if (!escenario) return;
    let lista = [];
    await primerCuadro;
    if (de !== this.ejemplosDe) return;
    try {
      ({ ejemplos: lista } = await this.piscina.trabajadores[0].pedir({ tipo: 'ejemplos', escenario, par }));
    } catch {
      // the worker was replaced: the next scenario asks again
      if (de === this.ejemplosDe) this.ejemplosDe = null;
      return;
    }
    if (de !== this.ejemplosDe) return;
    this.ejemplos = new Map((Array.isArray(lista) ? lista : []).map((e) => [e.nombre, e]));
    for (const b of botones) {
      b.disabled = !this.ejemplos.has(b.dataset.ejemplo);
      if (b.dataset.escuchado) continue;
      b.dataset.escuchado = 'si';
      b.addEventListener('click', () => {
        const e = this.ejemplos.get(b.dataset.ejemplo);
        if (!e) return;
        if (e.duracion > 0) {
          this.trayectorias.duracion = e.duracion;
          this.mostrarDuracion();
        }
        this.trayectorias.lanzar(e.inicio);
      });
    }
  }

  mostrarDuracion() {
    if (this.el.duracion) this.el.duracion.value = String(Number(this.trayectorias.duracionPeriodos.toPrecision(6)));
  }

  // ---- the C slider ----------------------------------------------------------------

  // The marks C(L1)…C(L5) of the pair, and the slider's span about them.
  mostrarMarcasC() {
    const el = this.el;
    if (!el.deslizadorC || !this.escenario) return;
    const l = this.unidades()?.l ?? { ok: false };
    this.marcasC = l.ok ? l : null;
    el.deslizadorC.disabled = !l.ok;
    if (!l.ok) return;
    const valores = PUNTOS_L.map((p) => l[p].adimensional);
    const min = Math.min(...valores) - MARGEN_C;
    const max = Math.max(...valores) + MARGEN_C;
    el.deslizadorC.min = String(min);
    el.deslizadorC.max = String(max);
    el.deslizadorC.step = String(PASO_C);
    el.listaC?.replaceChildren(
      ...valores.map((v, i) => Object.assign(document.createElement('option'), { value: String(v), label: PUNTOS_L[i] })),
    );
    for (const b of el.marcasC ?? []) {
      b.title = `C(${b.dataset.punto}) = ${this.nucleo.textoCifras(l[b.dataset.punto].adimensional)}`;
    }
    this.mostrarC();
  }

  jacobiDeDeslizador() {
    const v = Number(this.el.deslizadorC.value);
    // On a mark (within half a step): that point's C exactly.
    for (const p of PUNTOS_L) {
      if (this.marcasC && Math.abs(this.marcasC[p].adimensional - v) <= PASO_C / 2) return { punto: p };
    }
    return { valor: v };
  }

  mostrarC() {
    const el = this.el;
    const valor = this.jacobi.punto ? this.marcasC?.[this.jacobi.punto]?.adimensional : this.jacobi.valor;
    if (el.deslizadorC && Number.isFinite(valor)) el.deslizadorC.value = String(valor);
    const texto = Number.isFinite(valor)
      ? `C = ${this.nucleo.textoCifras(valor)}${this.jacobi.punto ? ` = C(${this.jacobi.punto})` : ''}`
      : '';
    if (el.salidaC) el.salidaC.textContent = texto;
    el.deslizadorC?.setAttribute('aria-valuetext', texto);
    for (const b of el.marcasC ?? []) b.setAttribute('aria-pressed', String(this.jacobi.punto === b.dataset.punto));
  }

  // ---- the painter's layer -------------------------------------------------------

  capa() {
    const capa = this.trayectorias.capa() ?? { caminos: [] };
    if (this.flecha) capa.flecha = this.flecha;
    if (this.mascara.visible) capa.mascara = { opacidad: OPACIDAD_PROHIBIDA };
    return capa;
  }

  traducir() {
    this.trayectorias.traducir();
    this.mostrarC();
  }
}
