// Particles launched over the explore map: each path is integrated by the
// core (its samples come from the integrator's dense output) and drawn by the
// painter as far as this module's clock has traced it. The clock only
// chooses how much of a path is shown, so a path is the same whatever the
// speed it is played at. Paths are kept (up to sixteen), each can be removed;
// they are drawn in the frame that turns with the bodies or, with the
// switch, as seen from the barycentre not turning. The samples go to the
// painter once, when a path is made; each frame says only how far to show.
import { idiomaActual, t } from '../textos.js';
import { MAXIMO_TRAYECTORIAS } from '../fragmento_movimiento.js';

// Colours and dashes that stay apart for colour-blind eyes: the Okabe-Ito
// palette (Okabe and Ito, "Color Universal Design", 2008), the core's when it
// gives one. Dashes in line widths.
const COLORES = ['#e69f00', '#56b4e9', '#009e73', '#f0e442', '#0072b2', '#d55e00', '#cc79a7', '#ffffff'];
const GUIONES = [[], [4, 2], [1, 2], [6, 2, 1, 2]];

// Playback speeds: periods of the pair a second; the last draws at once.
export const VELOCIDADES = [0.05, 0.1, 0.25, 0.5, 1, 2, 5, Infinity];

export class Trayectorias {
  // `nucleo`: the page's core; `explorar`: the explore view (its scenario,
  // its drawing); `elementos`: {lista, velocidad, inercial, limpiar}.
  // `alCambiar()`: the paths kept have changed (for the link).
  constructor({ nucleo, explorar, elementos, alCambiar }) {
    this.nucleo = nucleo;
    this.explorar = explorar;
    this.el = elementos;
    this.alCambiar = alCambiar;
    this.caminos = [];  // {id, inicio, estilo, r: the core's path, desde, tDesde}
    this.siguiente = 1;
    this.nuevos = [];  // made since the painter last heard
    this.inercial = false;
    this.duracionPeriodos = 10;
    this.velocidad = 1;
    this.animando = false;
    this.escenario = null;
    this.el.velocidad?.addEventListener('input', () => this.ponerVelocidad(VELOCIDADES[Number(this.el.velocidad.value)]));
    this.el.inercial?.addEventListener('change', () => {
      this.inercial = this.el.inercial.checked;
      // The painter gets each path's other view the first time it is shown.
      if (this.inercial) {
        for (const c of this.caminos) {
          if (c.xyInercial) continue;
          this.nuevos.push({ id: c.id, t: c.muestras.t, xy: c.muestras.xy, xyInercial: this.inerciales(c) });
        }
      }
      this.explorar.programarDibujo();
    });
    this.el.limpiar?.addEventListener('click', () => this.limpiar());
    if (this.el.velocidad) this.mostrarVelocidad();
  }

  mostrarVelocidad() {
    const i = VELOCIDADES.indexOf(this.velocidad);
    this.el.velocidad.value = String(i);
    const v = this.velocidad;
    // A decimal comma in Spanish.
    const n = idiomaActual() === 'es' ? String(v).replace('.', ',') : String(v);
    const texto = !Number.isFinite(v) ? t('velocidadInstante') : v === 1 ? t('velocidadUnPeriodo') : t('velocidadPeriodos', { n });
    this.el.velocidad.setAttribute('aria-valuetext', texto);
    if (this.el.salidaVelocidad) this.el.salidaVelocidad.textContent = texto;
  }

  // The pair's own scales of motion, {periodo (s), velocidad (m/s)}, or
  // null: kept for the scenario, as the clock asks at every frame.
  unidades(escenario = this.escenario) {
    if (!escenario) return null;
    if (this.cacheUnidades?.escenario !== escenario) {
      const j = this.nucleo.jacobiLagrange(escenario);
      // (omega d)^2 is the core's unit of C: its root, the unit of speed.
      this.cacheUnidades = { escenario, u: j.ok ? { periodo: j.periodo, velocidad: Math.sqrt(j.unidadC), l: j } : null };
    }
    return this.cacheUnidades.u;
  }

  // The samples of a path for the painter: the dense output's times and
  // positions, and the same seen from the barycentre not turning once that
  // view is asked for.
  muestras(r) {
    const n = r.densos.length / 5;
    const t = new Float64Array(n);
    const xy = new Float64Array(2 * n);
    for (let i = 0; i < n; i++) {
      t[i] = r.densos[5 * i];
      xy[2 * i] = r.densos[5 * i + 1];
      xy[2 * i + 1] = r.densos[5 * i + 2];
    }
    return { t, xy };
  }

  inerciales(c) {
    if (c.xyInercial) return c.xyInercial;
    const p = this.nucleo.inercial(this.escenario, c.r.densos);
    const n = p.length / 5;
    c.xyInercial = new Float64Array(2 * n);
    for (let i = 0; i < n; i++) {
      c.xyInercial[2 * i] = p[5 * i + 1];
      c.xyInercial[2 * i + 1] = p[5 * i + 2];
    }
    return c.xyInercial;
  }

  // How long each path is followed, in seconds.
  get duracion() {
    const u = this.unidades();
    return u ? this.duracionPeriodos * u.periodo : 0;
  }

  set duracion(segundos) {
    const u = this.unidades();
    if (u && segundos > 0) this.duracionPeriodos = segundos / u.periodo;
  }

  // A new scenario: every path kept is integrated again from its start.
  ponerEscenario(escenario) {
    this.escenario = escenario;
    const inicios = this.caminos.map((c) => c.inicio);
    this.caminos = [];
    for (const inicio of inicios) this.lanzar(inicio, { completo: true, avisar: false });
    this.mostrarLista();
  }

  // Launches a particle from `inicio` ({x, y, vx, vy}, metres and m/s in
  // the turning frame). `completo`: shown whole at once (a link replayed).
  // `lista`: the list of paths is written again now; a caller that draws the
  // path at once passes false and calls terminarLanzamiento() once it has
  // asked for the frame, so that the painter need not wait for the list and
  // the link. Returns the core's answer, or null when it cannot be launched;
  // msNucleo is then the core's time for it.
  lanzar(inicio, { completo = false, avisar = true, lista = true } = {}) {
    if (!this.escenario) return null;
    const t0 = performance.now();
    const r = this.nucleo.trayectoria(this.escenario, inicio, this.duracion, {});
    this.msNucleo = performance.now() - t0;
    if (!r.ok) {
      this.mostrarFallo(r);
      return null;
    }
    this.mostrarFallo(null);
    if (this.caminos.length === MAXIMO_TRAYECTORIAS) this.quitar(this.caminos[0].id, false);
    const id = this.siguiente++;
    // The first style no path kept has: a path launched again after
    // clearing looks as it did.
    const usados = new Set(this.caminos.map((c) => c.k));
    let k = 0;
    while (usados.has(k)) k++;
    const camino = {
      id,
      inicio,
      r,
      k,
      estilo: { color: COLORES[k % COLORES.length], guiones: GUIONES[Math.floor(k / COLORES.length)] },
      desde: performance.now(),
      completo: completo || !Number.isFinite(this.velocidad),
    };
    camino.muestras = this.muestras(r);
    this.caminos.push(camino);
    this.nuevos.push({ id, ...camino.muestras, xyInercial: this.inercial ? this.inerciales(camino) : null });
    this.animar();
    if (lista) this.terminarLanzamiento(avisar);
    return r;
  }

  // What a launch changes beside the map: the list of paths, and the link.
  terminarLanzamiento(avisar = true) {
    this.mostrarLista();
    if (avisar) this.alCambiar?.();
  }

  quitar(id, avisar = true) {
    this.caminos = this.caminos.filter((c) => c.id !== id);
    this.nuevos = this.nuevos.filter((c) => c.id !== id);
    this.mostrarLista();
    this.explorar.programarDibujo();
    if (avisar) this.alCambiar?.();
  }

  limpiar() {
    this.caminos = [];
    this.nuevos = [];
    this.mostrarLista();
    this.explorar.programarDibujo();
    this.alCambiar?.();
  }

  // ---- the clock ---------------------------------------------------------------

  // The time of the integration shown for a path now, in seconds.
  tiempoMostrado(c, ahora = performance.now()) {
    if (c.completo) return Infinity;
    return ((ahora - c.desde) / 1000) * this.velocidad * this.unidades().periodo;
  }

  // A new speed carries on from where each path is.
  ponerVelocidad(v) {
    const ahora = performance.now();
    const periodo = this.unidades()?.periodo;
    for (const c of this.caminos) {
      if (c.completo || !periodo) continue;
      if (!Number.isFinite(v)) {
        c.completo = true;
        continue;
      }
      const mostrado = this.tiempoMostrado(c, ahora);
      c.desde = ahora - (mostrado / (v * periodo)) * 1000;
    }
    this.velocidad = v;
    this.mostrarVelocidad();
    this.animar();
  }

  trazando() {
    return this.caminos.some((c) => !c.completo);
  }

  animar() {
    this.explorar.programarDibujo();
    if (this.animando) return;
    this.animando = true;
    const paso = () => {
      const ahora = performance.now();
      for (const c of this.caminos) {
        if (!c.completo && this.tiempoMostrado(c, ahora) >= c.r.fin.t) {
          c.completo = true;
          this.marcarTrazado(c);
        }
      }
      this.explorar.programarDibujo();
      if (this.trazando()) requestAnimationFrame(paso);
      else this.animando = false;
    };
    requestAnimationFrame(paso);
  }

  marcarTrazado(c) {
    const li = this.el.lista?.querySelector(`li[data-id="${c.id}"]`);
    if (li) li.dataset.trazado = 'si';
  }

  // ---- the painter's layer -----------------------------------------------------

  // For the scene: the paths kept and how far each is shown. The samples of
  // new paths go with it once.
  capa(ahora = performance.now()) {
    if (!this.caminos.length && !this.nuevos.length) return null;
    const capa = {
      nuevos: this.nuevos,
      caminos: this.caminos.map((c) => ({
        id: c.id,
        color: c.estilo.color,
        guiones: c.estilo.guiones,
        completo: c.completo,
        hasta: c.completo ? Infinity : this.tiempoMostrado(c, ahora),
        fin: c.r.fin.motivo,
        inercial: this.inercial,
      })),
    };
    this.nuevos = [];
    return capa;
  }

  // ---- the list ---------------------------------------------------------------

  mostrarFallo(r) {
    const p = this.el.fallo;
    if (!p) return;
    p.hidden = !r;
    p.textContent = r ? (idiomaActual() === 'en' ? r.falloEn ?? t('trayectoriaImposible') : r.fallo) : '';
  }

  mostrarLista() {
    const lista = this.el.lista;
    if (!lista) return;
    lista.replaceChildren(
      ...this.caminos.map((c, i) => {
        const li = document.createElement('li');
        li.dataset.id = String(c.id);
        li.dataset.fin = c.r.fin.motivo;
        li.dataset.tFin = String(c.r.fin.t);
        li.dataset.muestras = String(c.muestras.t.length);
        if (c.completo) li.dataset.trazado = 'si';
        const muestra = document.createElement('span');
        muestra.className = 'muestra-trayectoria';
        muestra.setAttribute('aria-hidden', 'true');
        muestra.style.borderTopColor = c.estilo.color;
        muestra.style.borderTopStyle = c.estilo.guiones.length ? 'dashed' : 'solid';
        const texto = document.createElement('span');
        texto.textContent = this.describir(c, i + 1);
        const quitar = document.createElement('button');
        quitar.type = 'button';
        quitar.textContent = t('quitar');
        quitar.setAttribute('aria-label', t('quitarTrayectoria', { n: i + 1 }));
        quitar.addEventListener('click', () => this.quitar(c.id));
        li.append(muestra, texto, quitar);
        return li;
      }),
    );
    if (this.el.limpiar) this.el.limpiar.disabled = this.caminos.length === 0;
  }

  describir(c, n) {
    const { r } = c;
    const fin = r.fin.motivo === 'duracion' ? t('finDuracion') : t(r.fin.motivo === 'choque-mayor' ? 'finChoqueMayor' : 'finChoqueMenor');
    return t('trayectoriaTexto', {
      n,
      c: this.nucleo.textoCifras(r.jacobi.adimensional),
      fin,
      dias: this.nucleo.textoCifras(r.fin.t / 86400),
    });
  }

  traducir() {
    if (this.el.velocidad) this.mostrarVelocidad();
    this.mostrarLista();
  }

  // What the link keeps.
  fragmento() {
    return { trayectorias: this.caminos.map((c) => c.inicio), duracion: this.caminos.length ? this.duracion : null };
  }
}
