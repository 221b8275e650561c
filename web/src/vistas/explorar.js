// The explore view: the dense exact map of any part of the plane, computed in
// Web Workers, with pan and zoom about the pointer, and vector overlays drawn
// over it. While a new frame is computed the last one is shown moved and
// scaled to the current view, so input never waits for the workers.
import { idiomaActual, t } from '../textos.js';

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
const FUENTE = 'system-ui, "Liberation Sans", "DejaVu Sans", sans-serif';

// How far out and in the view may go, relative to the whole-system view.
const ALEJAMIENTO_MAXIMO = 1e4;
const AUMENTO_MAXIMO = 1e9;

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
  constructor({ canvas, marco, marca, nucleo, piscina, alMoverVista, alLeer, alAumento, alFallo, alCuadro }) {
    this.canvas = canvas;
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
    this.criterios = nucleo.criterios();
    const paleta = nucleo.paleta();
    for (const [nombre, estilo] of Object.entries(paleta.superposiciones)) {
      COLOR[nombre] = estilo.color;
      GUIONES[nombre] = estilo.guiones;
    }
    this.tema = paleta.temas.oscuro;
    this.nombres = { mayor: '', menor: '' };
    this.cacheFiguras = null;  // the criterion's figures for this scenario, once worked out
    this.cacheClave = null;  // the key's texts, and what they were worked out for
    this.orbita = null;  // the radius of a satellite's orbit about the minor body, in metres
    // Opaque: the map covers every pixel, so nothing under it is blended.
    this.ctx = canvas.getContext('2d', { alpha: false });
    this.escenario = null;
    this.figuras = null;
    this.vista = { xCentro: 0, yCentro: 0, metrosPorPixel: 1 };
    this.metrosPorPixelCompleta = 1;
    this.superponer = {
      frontera: true, neutro: true, hill: true, laplace: true, lagrange: false, roche: false, orbita: false,
    };
    this.base = null;  // the last computed frame: {imagen, vista, ancho, alto}
    this.enVuelo = false;
    this.pendiente = false;
    this.desde = null;
    this.refinar = false;  // the next frame is the whole one after a preview
    this.puntero = null;  // last pointer position over the canvas, in canvas pixels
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
    if (!(span > 0) || !Number.isFinite(span)) span = this.canvas.width || 1;
    this.metrosPorPixelCompleta = span / Math.max(1, this.canvas.width);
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
    this.cacheFiguras ??= this.nucleo.figurasCriterio(this.escenario, this.criterio);
    return this.cacheFiguras;
  }

  // The rule of the map: 'aceleracion', 'laplace' or 'roche'.
  ponerCriterio(criterio) {
    if (criterio === this.criterio) return;
    this.criterio = criterio;
    this.cacheFiguras = null;
    this.solicitar();
  }

  vistaCompleta(avisar = true) {
    const d = this.escenario?.distancia ?? 0;
    this.vista = { xCentro: Number.isFinite(d) ? d / 2 : 0, yCentro: 0, metrosPorPixel: this.metrosPorPixelCompleta };
    this.cambioDeVista(avisar);
  }

  // Close to the minor body: its diameter across a third of the view.
  alMenor() {
    if (!this.escenario) return;
    const { distancia, radioMenor } = this.escenario;
    const lado = Math.min(this.canvas.width, this.canvas.height) || 1;
    let mpp = (Math.abs(radioMenor) * 6) / lado;
    if (!(mpp > 0) || !Number.isFinite(mpp)) mpp = this.vista.metrosPorPixel;
    this.vista = { xCentro: distancia, yCentro: 0, metrosPorPixel: this.limitar(mpp) };
    this.cambioDeVista(true);
  }

  ponerVista(vista) {
    this.vista = { ...vista, metrosPorPixel: this.limitar(vista.metrosPorPixel) };
    this.cambioDeVista(false);
  }

  limitar(mpp) {
    const completa = this.metrosPorPixelCompleta;
    return Math.min(completa * ALEJAMIENTO_MAXIMO, Math.max(completa / AUMENTO_MAXIMO, mpp));
  }

  // Zoom by `factor` (> 1 closer) keeping the point under (px, py) in place.
  zoom(factor, px = this.canvas.width / 2, py = this.canvas.height / 2) {
    const v = this.vista;
    const mpp = this.limitar(v.metrosPorPixel / factor);
    const [x, y] = this.aMetros(px, py);
    this.vista = {
      xCentro: x - (px - this.canvas.width / 2) * mpp,
      yCentro: y - (py - this.canvas.height / 2) * mpp,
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
    const v = this.vista;
    const c = this.canvas;
    c.dataset.xCentro = String(v.xCentro);
    c.dataset.yCentro = String(v.yCentro);
    c.dataset.metrosPorPixel = String(v.metrosPorPixel);
    this.alAumento?.(this.metrosPorPixelCompleta / v.metrosPorPixel);
    if (avisar) this.alMoverVista?.(v);
    // The workers start on the new frame first; the readout is written
    // while they compute.
    this.solicitar();
    this.releer();
  }

  // Canvas pixel coordinates (continuous) to metres.
  aMetros(px, py) {
    const v = this.vista;
    return [
      v.xCentro + (px - this.canvas.width / 2) * v.metrosPorPixel,
      v.yCentro + (py - this.canvas.height / 2) * v.metrosPorPixel,
    ];
  }

  aPixeles(x, y) {
    const v = this.vista;
    return [
      (x - v.xCentro) / v.metrosPorPixel + this.canvas.width / 2,
      (y - v.yCentro) / v.metrosPorPixel + this.canvas.height / 2,
    ];
  }

  redimensionar() {
    this.medido = true;
    this.escala = escalaDispositivo();
    const r = this.marco.getBoundingClientRect();
    const ancho = Math.max(1, Math.floor(r.width * this.escala));
    const alto = Math.max(1, Math.floor(r.height * this.escala));
    if (ancho === this.canvas.width && alto === this.canvas.height) return;
    // Keep the metres per CSS pixel when the device ratio changes.
    const antes = this.canvas.width;
    this.canvas.width = ancho;
    this.canvas.height = alto;
    this.canvas.style.width = `${ancho / this.escala}px`;
    this.canvas.style.height = `${alto / this.escala}px`;
    if (antes > 0 && this.escenario) this.metrosPorPixelCompleta *= antes / ancho;
    this.cambioDeVista(false);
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
    this.canvas.dataset.estado = 'calculando';
    // The last frame, moved to the new view, until the new one is in.
    this.programarDibujo();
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
  // (a quarter of the work), then whole: a view being moved answers within a
  // frame, and each preview is followed by the whole frame unless the view
  // has moved on meanwhile (then by the next preview).
  async lanzar() {
    this.pendiente = false;
    this.enVuelo = true;
    const completa = { ...this.vista, ancho: this.canvas.width, alto: this.canvas.height };
    const previo = this.base !== null && !this.refinar;
    this.refinar = false;
    const vista = previo ? vistaPrevia(completa) : completa;
    const escenario = this.escenario;
    const criterio = this.criterio;
    let fallo = null;
    try {
      // Two pictures of each size in turn: the one shown stays whole while
      // the other fills.
      this.lienzos ??= [document.createElement('canvas'), document.createElement('canvas')];
      this.previos ??= [document.createElement('canvas'), document.createElement('canvas')];
      const par = previo ? this.previos : this.lienzos;
      const imagen = par[0] === this.base?.imagen ? par[1] : par[0];
      if (imagen.width !== vista.ancho) imagen.width = vista.ancho;
      if (imagen.height !== vista.alto) imagen.height = vista.alto;
      const ctx = imagen.getContext('2d', { alpha: false });
      const ms = await this.piscina.mapa(escenario, vista, (filaInicio, filaFin, pixeles) => {
        ctx.putImageData(new ImageData(pixeles, vista.ancho, filaFin - filaInicio), 0, filaInicio);
      }, criterio, (informe) => {
        fallo = informe;
      });
      if (!previo) this.calculoMs = ms;
      this.alFallo?.(fallo);
      this.base = { imagen, vista, escenario };
    } finally {
      this.enVuelo = false;
    }
    if (this.pendiente) {
      this.programarDibujo();
      this.lanzar();
      return;
    }
    this.dibujar();
    if (previo) {
      this.canvas.dataset.msPrevio = (performance.now() - this.desde).toFixed(1);
      this.refinar = true;
      this.lanzar();
      return;
    }
    this.canvas.dataset.ms = (performance.now() - this.desde).toFixed(1);
    this.canvas.dataset.calculoMs = this.calculoMs.toFixed(1);
    this.desde = null;
    this.canvas.dataset.estado = 'listo';
    if (!performance.getEntriesByName('velindor-explorar').length) performance.mark('velindor-explorar');
    this.alCuadro?.();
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

  dibujar() {
    const { ctx, canvas } = this;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    const b = this.base;
    if (b) {
      // The last frame placed where its metres are now.
      const escala = b.vista.metrosPorPixel / this.vista.metrosPorPixel;
      const [x0, y0] = this.aPixeles(
        b.vista.xCentro - (b.vista.ancho / 2) * b.vista.metrosPorPixel,
        b.vista.yCentro - (b.vista.alto / 2) * b.vista.metrosPorPixel,
      );
      ctx.imageSmoothingEnabled = false;
      if (escala === 1 && x0 === 0 && y0 === 0) {
        ctx.drawImage(b.imagen, 0, 0);
      } else if (Number.isFinite(x0) && Number.isFinite(y0) && escala < 1e5) {
        ctx.drawImage(b.imagen, x0, y0, b.vista.ancho * escala, b.vista.alto * escala);
      }
    }
    if (this.figuras) this.dibujarSuperposiciones();
    this.colocarMarca();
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
    const ancho = this.canvas.width / this.escala;
    const alto = this.canvas.height / this.escala;
    m.hidden = !(x >= 0 && x <= ancho && y >= 0 && y <= alto);
    if (!m.hidden) m.style.transform = `translate(${x}px, ${y}px)`;
  }

  // ---- overlays --------------------------------------------------------------

  dibujarSuperposiciones() {
    const { ctx } = this;
    const s = this.escala;
    const f = this.figuras;
    const d = this.escenario.distancia;
    const cuales = this.superponer;
    ctx.save();
    // Each line as velindor-render draws it: a dark casing twice as wide,
    // then the line in its colour and dash pattern.
    const trazar = (nombre, camino) => {
      const grosor = 1.5 * s;
      ctx.setLineDash([]);
      ctx.lineWidth = 2 * grosor;
      ctx.strokeStyle = this.tema.funda;
      camino();
      ctx.setLineDash((GUIONES[nombre] ?? []).map((g) => g * grosor));
      ctx.lineWidth = grosor;
      ctx.strokeStyle = COLOR[nombre];
      camino();
      ctx.setLineDash([]);
    };
    const fc = this.figurasCriterio;
    if (cuales.roche && fc) trazar('roche', () => this.curvas(fc.lobulos));
    if (cuales.frontera && this.criterio !== 'aceleracion') {
      if (fc) trazar('frontera', () => this.curvas(fc.frontera));
    } else if (cuales.frontera) {
      if (f.frontera.tipo === 'circulo') trazar('frontera', () => this.circulo(f.frontera.centro, f.frontera.radio));
      else if (f.frontera.tipo === 'recta') trazar('frontera', () => this.recta(f.frontera.recta));
    }
    if (cuales.hill && f.radioHill != null) trazar('hill', () => this.circulo(d, f.radioHill));
    if (cuales.laplace && f.radioLaplace != null) trazar('laplace', () => this.circulo(d, f.radioLaplace));
    if (cuales.orbita && this.orbita > 0) trazar('orbita', () => this.circulo(d, this.orbita));
    if (cuales.lagrange && fc?.lagrange) {
      ctx.font = `${12 * s}px ${FUENTE}`;
      ctx.textBaseline = 'bottom';
      fc.lagrange.forEach((p, i) => {
        if (!p) return;
        const [px, py] = this.aPixeles(p.x, p.y);
        if (!(Math.abs(px) < 1e6 && Math.abs(py) < 1e6)) return;
        this.marcador(px, py, s, COLOR.lagrange);
        ctx.lineWidth = 2 * s;
        ctx.strokeStyle = this.tema.funda;
        ctx.strokeText(`L${i + 1}`, px + 5 * s, py - 3 * s);
        ctx.fillStyle = COLOR.lagrange;
        ctx.fillText(`L${i + 1}`, px + 5 * s, py - 3 * s);
      });
    }
    if (cuales.neutro && f.puntoNeutro != null) {
      const [px, py] = this.aPixeles(f.puntoNeutro, 0);
      if (Math.abs(px) < 1e6 && Math.abs(py) < 1e6) this.marcador(px, py, s, COLOR.neutro);
    }
    ctx.restore();
    this.rotulosCuerpos();
    this.leyenda();
    this.barraEscala();
  }

  // A marker as velindor-render's: a cased ring and a dot.
  marcador(x, y, u, color) {
    const { ctx } = this;
    ctx.save();
    ctx.beginPath();
    ctx.arc(x, y, 4 * u, 0, 2 * Math.PI);
    ctx.lineWidth = 3 * u;
    ctx.strokeStyle = this.tema.funda;
    ctx.stroke();
    ctx.lineWidth = 1.5 * u;
    ctx.strokeStyle = color;
    ctx.stroke();
    ctx.beginPath();
    ctx.arc(x, y, 1.5 * u, 0, 2 * Math.PI);
    ctx.fillStyle = color;
    ctx.fill();
    ctx.restore();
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
    const c = this.nucleo.clave(this.nombres.mayor, this.nombres.menor);
    if (idiomaActual() === 'es') {
      const regiones = this.escenario
        ? this.nucleo.textosRegiones(this.escenario, this.criterio, this.nombres.mayor, this.nombres.menor)
        : [];
      return { ...c, regiones };
    }
    return { ...c, dominaMayor: t('region-aceleracion-mayor'), dominaMenor: t('region-aceleracion-menor'),
      frontera: `${t('frontera')} g₁ = g₂`, definicionG: t('definicionG'), regiones: [] };
  }

  // Each body's name above it in a small opaque box; a body under two pixels
  // across gets a ring and says it is not to scale.
  rotulosCuerpos() {
    const { ctx, canvas } = this;
    const s = this.escala;
    const c = this.textosClave();
    const e = this.escenario;
    const mpp = this.vista.metrosPorPixel;
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'bottom';
    for (const [x, radio, nombre, diminuto] of [
      [0, e.radioMayor, c.nombreMayor, c.noAEscalaMayor],
      [e.distancia, e.radioMenor, c.nombreMenor, c.noAEscalaMenor],
    ]) {
      const [px, py] = this.aPixeles(x, 0);
      const rp = Math.abs(radio) / mpp;
      if (!(px > -50 * s && px < canvas.width + 50 * s && py > -50 * s && py < canvas.height + 50 * s)) continue;
      let texto = nombre;
      let arriba = py - Math.min(rp, Math.max(py, 0));
      if (this.nucleo.cuerpoDiminuto(rp)) {
        texto = diminuto;
        ctx.beginPath();
        ctx.arc(px, py, 3 * s, 0, 2 * Math.PI);
        ctx.lineWidth = 2.5 * s;
        ctx.strokeStyle = this.tema.funda;
        ctx.stroke();
        ctx.lineWidth = s;
        ctx.strokeStyle = this.tema.textoLeyenda;
        ctx.stroke();
        arriba = py - 3 * s;
      }
      const relleno = 3 * s;
      const ancho = ctx.measureText(texto).width + 2 * relleno;
      const alto = 14 * s + 2 * relleno;
      const x0 = Math.min(Math.max(px - ancho / 2, 0), Math.max(0, canvas.width - ancho));
      const y0 = Math.min(Math.max(arriba - 3 * s - alto, 0), Math.max(0, canvas.height - alto));
      ctx.fillStyle = this.tema.fondoLeyenda;
      ctx.fillRect(x0, y0, ancho, alto);
      ctx.fillStyle = this.tema.textoLeyenda;
      ctx.fillText(texto, x0 + relleno, y0 + alto - relleno);
    }
    ctx.restore();
  }

  // A circle about (cx, 0) on the axis. A circle far larger than the view is
  // drawn as the polyline of its arc near the view, so it stays exact at any zoom.
  circulo(cx, radio) {
    const { ctx, canvas } = this;
    const mpp = this.vista.metrosPorPixel;
    if (!(radio > 0) || !Number.isFinite(radio) || !Number.isFinite(cx)) return;
    const rp = radio / mpp;
    const [px, py] = this.aPixeles(cx, 0);
    // Nothing to draw when the circle misses the view or encloses it.
    const cercaX = Math.min(Math.max(px, 0), canvas.width) - px;
    const cercaY = Math.min(Math.max(py, 0), canvas.height) - py;
    const lejosX = Math.max(Math.abs(px), Math.abs(canvas.width - px));
    const lejosY = Math.max(Math.abs(py), Math.abs(canvas.height - py));
    if (Math.hypot(cercaX, cercaY) > rp + 4 || Math.hypot(lejosX, lejosY) < rp - 4) return;
    ctx.beginPath();
    if (rp < 1e4) {
      ctx.arc(px, py, rp, 0, 2 * Math.PI);
    } else {
      const [xv, yv] = this.aMetros(canvas.width / 2, canvas.height / 2);
      const angulo = Math.atan2(yv, xv - cx);
      const diagonal = Math.hypot(canvas.width, canvas.height) * mpp;
      const medio = Math.min(Math.PI, (2 * diagonal) / radio);
      const pasos = 720;
      for (let i = 0; i <= pasos; i++) {
        const a = angulo + medio * ((2 * i) / pasos - 1);
        const [x, y] = this.aPixeles(cx + radio * Math.cos(a), radio * Math.sin(a));
        if (i === 0) ctx.moveTo(x, y);
        else ctx.lineTo(x, y);
      }
    }
    ctx.stroke();
  }

  // Polylines in metres (the core's lobes and boundaries).
  curvas(lista) {
    const { ctx } = this;
    ctx.beginPath();
    for (const curva of lista) {
      curva.forEach((p, i) => {
        const [x, y] = this.aPixeles(p.x, p.y);
        const cx = Math.max(-1e6, Math.min(1e6, x));
        const cy = Math.max(-1e6, Math.min(1e6, y));
        if (i === 0) ctx.moveTo(cx, cy);
        else ctx.lineTo(cx, cy);
      });
    }
    ctx.stroke();
  }

  recta(x) {
    const [px] = this.aPixeles(x, 0);
    if (!(px > -10 && px < this.canvas.width + 10)) return;
    this.ctx.beginPath();
    this.ctx.moveTo(px, 0);
    this.ctx.lineTo(px, this.canvas.height);
    this.ctx.stroke();
  }

  leyenda() {
    const { ctx } = this;
    const s = this.escala;
    const f = this.figuras;
    // The map's regions by the active criterion, in the core's colours.
    const criterio = this.criterios.find((c) => c.nombre === this.criterio) ?? this.criterios[0];
    const colores = {};
    const c = this.textosClave();
    const textos = {
      'region-aceleracion-mayor': c.dominaMayor,
      'region-aceleracion-menor': c.dominaMenor,
      frontera: c.frontera,
      definicionG: c.definicionG,
    };
    const texto = (clave) => textos[clave] ?? t(clave);
    const entradas = criterio.regiones.map((r, k) => {
      const clave = `region-${criterio.nombre}-${r.clave}`;
      colores[clave] = `#${r.color.toString(16).padStart(6, '0')}`;
      if (c.regiones[k]) textos[clave] = c.regiones[k];
      return [clave, clave, 'cuadro'];
    });
    const fc = this.figurasCriterio;
    if (this.superponer.frontera && this.criterio !== 'aceleracion' && fc?.frontera.length) {
      entradas.push(['frontera', `frontera-${this.criterio}`, 'linea']);
    } else if (this.superponer.frontera && this.criterio === 'aceleracion' && f.frontera.tipo !== 'ninguna') {
      entradas.push(['frontera', 'frontera', 'linea']);
    }
    if (this.superponer.roche && fc?.lobulos.length) entradas.push(['roche', 'roche', 'linea']);
    if (this.superponer.lagrange && fc?.lagrange) entradas.push(['lagrange', 'lagrange', 'anillo']);
    if (this.superponer.orbita && this.orbita > 0) entradas.push(['orbita', 'orbita', 'trazos']);
    if (this.superponer.neutro && f.puntoNeutro != null) entradas.push(['neutro', 'neutro', 'punto']);
    if (this.superponer.hill && f.radioHill != null) entradas.push(['hill', 'hill', 'trazos']);
    if (this.superponer.laplace && f.radioLaplace != null) entradas.push(['laplace', 'laplace', 'trazos']);
    if (this.superponer.frontera && this.criterio === 'aceleracion' && f.frontera.tipo !== 'ninguna') {
      entradas.push([null, 'definicionG', 'nada']);
    }
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'middle';
    const alto = 18 * s;
    const relleno = 6 * s;
    const anchoTexto = Math.max(...entradas.map(([, clave]) => ctx.measureText(texto(clave)).width));
    const ancho = relleno * 3 + 18 * s + anchoTexto;
    // Opaque, as velindor-render's: no arc shows through it.
    ctx.fillStyle = this.tema.fondoLeyenda;
    ctx.fillRect(6 * s, 6 * s, ancho, relleno * 2 + alto * entradas.length);
    ctx.strokeStyle = this.tema.bordeLeyenda;
    ctx.lineWidth = Math.max(1, 0.5 * s);
    ctx.strokeRect(6 * s, 6 * s, ancho, relleno * 2 + alto * entradas.length);
    entradas.forEach(([color, clave, forma], i) => {
      const x = 6 * s + relleno;
      const y = 6 * s + relleno + alto * (i + 0.5);
      ctx.fillStyle = COLOR[color] ?? colores[color];
      ctx.strokeStyle = COLOR[color] ?? colores[color];
      ctx.lineWidth = 1.5 * s;
      if (forma === 'cuadro') {
        ctx.fillRect(x, y - 6 * s, 18 * s, 12 * s);
      } else if (forma === 'anillo' || forma === 'punto') {
        this.marcador(x + 9 * s, y, s, COLOR[color]);
      } else if (forma !== 'nada') {
        const grosor = 1.5 * s;
        for (const [trazo, ancho2, guiones] of [
          [this.tema.funda, 2 * grosor, []],
          [COLOR[color], grosor, (GUIONES[color] ?? []).map((g) => g * grosor)],
        ]) {
          ctx.setLineDash(guiones);
          ctx.strokeStyle = trazo;
          ctx.lineWidth = ancho2;
          ctx.beginPath();
          ctx.moveTo(x, y);
          ctx.lineTo(x + 18 * s, y);
          ctx.stroke();
        }
        ctx.setLineDash([]);
      }
      ctx.fillStyle = this.tema.textoLeyenda;
      ctx.fillText(texto(clave), x + 18 * s + relleno, y);
    });
    ctx.restore();
  }

  // A bar of a round length in the unit that suits it, about a fifth of the
  // view wide; its length and its text come from the core, as velindor-render's.
  barraEscala() {
    const { ctx, canvas } = this;
    const s = this.escala;
    const mpp = this.vista.metrosPorPixel;
    const metros = this.nucleo.longitudRedondaEnSuUnidad(0.22 * canvas.width * mpp);
    if (!(metros > 0)) return;
    const largo = metros / mpp;
    const texto = this.nucleo.textoLongitud(metros);
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'top';
    const relleno = 6 * s;
    const ancho = Math.max(largo, ctx.measureText(texto).width) + relleno * 2;
    const alto = relleno * 2 + 14 * s + 8 * s;
    const x0 = 6 * s;
    const y0 = canvas.height - 6 * s - alto;
    ctx.fillStyle = this.tema.fondoLeyenda;
    ctx.fillRect(x0, y0, ancho, alto);
    ctx.fillStyle = this.tema.textoLeyenda;
    ctx.fillText(texto, x0 + relleno, y0 + relleno);
    const yb = y0 + relleno + 14 * s + 4 * s;
    ctx.fillRect(x0 + relleno, yb - 0.75 * s, largo, 1.5 * s);
    ctx.fillRect(x0 + relleno, yb - 4 * s, 1.5 * s, 8 * s);
    ctx.fillRect(x0 + relleno + largo - 1.5 * s, yb - 4 * s, 1.5 * s, 8 * s);
    ctx.restore();
  }

  // ---- input -----------------------------------------------------------------

  posicion(e) {
    const r = this.canvas.getBoundingClientRect();
    return [
      ((e.clientX - r.left) * this.canvas.width) / r.width,
      ((e.clientY - r.top) * this.canvas.height) / r.height,
    ];
  }

  // The readout of the pixel under (px, py): the metres of that pixel's centre,
  // the point the map evaluated there.
  // `deliberada`: a click, a tap or a key, which the live region speaks;
  // a pointer passing over is only shown.
  leer(px, py, deliberada = false) {
    if (!this.escenario) return;
    const c = Math.floor(px);
    const f = Math.floor(py);
    const [x, y] = this.aMetros(c + 0.5, f + 0.5);
    this.leido = [x, y];
    this.colocarMarca();
    this.informarLectura(deliberada);
  }

  // The point read again after the scenario, the criterion or the view changed.
  releer() {
    if (!this.leido || !this.escenario) return;
    this.informarLectura(false);
  }

  informarLectura(deliberada) {
    const [x, y] = this.leido;
    const porCriterio =
      this.criterio === 'aceleracion' ? null : this.nucleo.lecturaCriterio(this.escenario, this.criterio, x, y);
    this.alLeer?.(this.nucleo.lectura(this.escenario, x, y), {
      x,
      y,
      deliberada,
      metrosPorPixel: this.vista.metrosPorPixel,
      porCriterio,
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
        if (e.pointerType === 'mouse') this.leer(...pos);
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
        this.zoom(2 ** (-pasos / 200), ...this.posicion(e));
      },
      { passive: false },
    );
    c.addEventListener('keydown', (e) => {
      const paso = Math.round(Math.min(c.width, c.height) / 10);
      const en = this.puntero ?? [c.width / 2, c.height / 2];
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
      if (!this.puntero) this.leer(c.width / 2, c.height / 2, true);
    });
  }
}
