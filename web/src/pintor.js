// What the explore view's canvas shows: the last computed frame placed where
// its metres are in the current view, and the overlays drawn over it as
// velindor-render draws them. It runs in a worker of its own when the
// browser can hand a canvas to one (then neither putting a frame's pixels
// nor handing the canvas to the compositor takes the page's thread), and on
// the page otherwise. Everything it draws comes in a scene the page has
// worked out: the view, and the overlays with their texts and colours.

import { CapaMovimiento } from './pintor_trayectorias.js';

const FUENTE = 'system-ui, "Liberation Sans", "DejaVu Sans", sans-serif';

export class Pintor {
  // `ctx`: the shown canvas's 2-D context; `crearLienzo(ancho, alto)`: a
  // canvas off screen, for the frames.
  constructor(ctx, crearLienzo) {
    this.ctx = ctx;
    this.crearLienzo = crearLienzo;
    this.base = null;  // {imagen, vista}: the last frame computed
    this.cuadros = new Map();  // the frames and masks being filled, by number
    this.adelantadas = [];  // bands come before their frame's start
    this.ultimo = { mapa: 0, mascara: 0 };  // the newest of each kind put in place
    this.lienzos = [];  // the pictures the frames are put in, kept for the next ones
    this.escena = null;  // the last scene the page sent
    this.figuras = null;
    this.figurasCriterio = null;
    this.movimiento = new CapaMovimiento(crearLienzo);  // paths, launch arrow, forbidden region
  }

  tamano(ancho, alto) {
    const c = this.ctx.canvas;
    if (c.width !== ancho) c.width = ancho;
    if (c.height !== alto) c.height = alto;
  }

  // Frame or mask `n` starts (`clase` 'mapa' or 'mascara', of `vista`): its
  // bands come from the core's workers, in any order, each put at once into
  // a picture off screen of the frame's size; it is put in place, and the
  // latest scene drawn, once its rows are all in. `escena`: the view as it
  // is now, to be drawn then.
  empezar({ n, clase = 'mapa', vista, escena }) {
    const cuadro = { n, clase, vista, filas: 0, bandas: [] };
    if (clase === 'mapa') {
      cuadro.imagen = this.lienzoLibre(vista.ancho, vista.alto);
      cuadro.ctx = cuadro.imagen.getContext('2d', { alpha: false });
    }
    this.cuadros.set(n, cuadro);
    if (escena) this.recibir(escena);
    const antes = this.adelantadas;
    this.adelantadas = [];
    let hecho = null;
    for (const b of antes) {
      if (b.n === n) hecho = this.banda(b) ?? hecho;
      else if (b.n > n) this.adelantadas.push(b);
    }
    return hecho;
  }

  // A picture off screen of that size that is neither shown nor being
  // filled. Putting pixels into the shown canvas itself costs far more (up
  // to tens of milliseconds a frame) once the compositor holds its last frame.
  lienzoLibre(ancho, alto) {
    const ocupado = (l) => l === this.base?.imagen || [...this.cuadros.values()].some((c) => c.imagen === l);
    let imagen = this.lienzos.find((l) => l.width === ancho && l.height === alto && !ocupado(l));
    if (!imagen && this.lienzos.length >= 4) imagen = this.lienzos.find((l) => !ocupado(l));
    if (!imagen) {
      imagen = this.crearLienzo(ancho, alto);
      this.lienzos.push(imagen);
    }
    if (imagen.width !== ancho) imagen.width = ancho;
    if (imagen.height !== alto) imagen.height = alto;
    return imagen;
  }

  // A band of rows of frame `n`. Returns the frame when it is whole (then
  // put in place), else null.
  banda(b) {
    const cuadro = this.cuadros.get(b.n);
    if (!cuadro) {
      if (b.n > Math.max(this.ultimo.mapa, this.ultimo.mascara, ...this.cuadros.keys()) && this.adelantadas.length < 16) {
        this.adelantadas.push(b);
      }
      return null;
    }
    const { filaInicio, filaFin, ancho, pixeles } = b;
    if (!(filaFin > filaInicio)) return null;
    const filas = filaFin - filaInicio;
    if (cuadro.ctx && ancho === cuadro.vista.ancho && pixeles?.length === ancho * filas * 4) {
      cuadro.ctx.putImageData(new ImageData(pixeles, ancho, filas), 0, filaInicio);
    } else if (cuadro.clase === 'mascara') {
      cuadro.bandas.push({ filaInicio, filaFin, buffer: pixeles?.buffer ?? new ArrayBuffer(0) });
    }
    cuadro.filas += filas;
    if (cuadro.filas < cuadro.vista.alto) return null;
    this.cuadros.delete(b.n);
    this.poner(cuadro);
    return cuadro;
  }

  // A whole frame becomes the one shown, unless a newer one of its kind is
  // already in place.
  poner(cuadro) {
    const { n, clase, vista } = cuadro;
    if (n < this.ultimo[clase]) return;
    this.ultimo[clase] = n;
    if (clase === 'mascara') this.movimiento.ponerMascara({ vista, bandas: cuadro.bandas });
    else this.base = { imagen: cuadro.imagen, vista };
  }

  // The latest scene: what the next drawing shows. The figures come only
  // when they change.
  recibir(escena) {
    this.escena = escena;
    const capas = escena.capas;
    if (!capas) return;
    if ('figuras' in capas) this.figuras = capas.figuras;
    if ('figurasCriterio' in capas) this.figurasCriterio = capas.figurasCriterio;
    if (capas.movimiento) this.movimiento.actualizar(capas.movimiento);
  }

  // `escena`, or the latest one.
  dibujar(escena = null) {
    if (escena) this.recibir(escena);
    escena = this.escena;
    if (!escena) return;
    const { ctx } = this;
    const plano = new Plano(escena);
    this.tamano(escena.ancho, escena.alto);
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, escena.ancho, escena.alto);
    const b = this.base;
    if (b) {
      // The last frame placed where its metres are now.
      const escala = b.vista.metrosPorPixel / escena.vista.metrosPorPixel;
      const [x0, y0] = plano.aPixeles(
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
    const capas = escena.capas;
    if (!capas) return;
    this.movimiento.dibujarMascara(ctx, plano, capas.movimiento);
    const sup = new Superposiciones(ctx, plano, capas, this.figuras, this.figurasCriterio, this.movimiento);
    sup.dibujar();
    this.clave = sup.rectClave;
  }
}

// How far outside the view (in CSS pixels, times the device scale) a line
// may still show: its casing's half width and its caps, with room to spare.
const MARGEN_PX = 8;

// The dash pattern's phase at `largo` pixels along a path, as an offset
// within one period (a long path's length would lose the canvas's precision).
function faseGuiones(ctx, largo) {
  const guiones = ctx.getLineDash();
  const periodo = guiones.reduce((a, b) => a + b, 0);
  return periodo > 0 && Number.isFinite(largo) ? largo % periodo : 0;
}

// The arcs of the circle about (px, py) of radius rp (pixels) that may reach
// the view of ancho × alto widened by `margen`, as [from, to] angles in the
// canvas's sense, from 0 to 2π: the whole circle when it lies in the view,
// else the runs of its 720 equal arcs whose chord's box, widened by the
// arc's sagitta and the margin, meets the view.
export function arcosVisibles(px, py, rp, ancho, alto, margen) {
  const vuelta = 2 * Math.PI;
  if (px - rp >= -margen && px + rp <= ancho + margen && py - rp >= -margen && py + rp <= alto + margen) return [[0, vuelta]];
  const n = 720;
  const paso = vuelta / n;
  const holgura = rp * (1 - Math.cos(paso / 2)) + margen;
  const ve = (k) => {
    const x0 = px + rp * Math.cos(k * paso);
    const y0 = py + rp * Math.sin(k * paso);
    const x1 = px + rp * Math.cos((k + 1) * paso);
    const y1 = py + rp * Math.sin((k + 1) * paso);
    return Math.max(x0, x1) >= -holgura && Math.min(x0, x1) <= ancho + holgura &&
      Math.max(y0, y1) >= -holgura && Math.min(y0, y1) <= alto + holgura;
  };
  const arcos = [];
  for (let k = 0; k < n; k++) {
    if (!ve(k)) continue;
    const ultimo = arcos[arcos.length - 1];
    if (ultimo && ultimo[1] === k) ultimo[1] = k + 1;
    else arcos.push([k, k + 1]);
  }
  return arcos.map(([a, b]) => [a * paso, b === n ? vuelta : b * paso]);
}

// The runs of a polyline (points in pixels) that may reach the view of
// ancho × alto widened by `margen`: [{desde, hasta, largo}], the indices of
// each run's first and last points and the polyline's length up to its
// first. A segment is left out only when both its ends lie beyond the same
// side.
export function tramosVisibles(puntos, ancho, alto, margen) {
  const lado = ([x, y]) => (x < -margen ? 1 : 0) | (x > ancho + margen ? 2 : 0) | (y < -margen ? 4 : 0) | (y > alto + margen ? 8 : 0);
  const tramos = [];
  let largo = 0;
  let tramo = null;
  for (let i = 1; i < puntos.length; i++) {
    const [a, b] = [puntos[i - 1], puntos[i]];
    if ((lado(a) & lado(b)) === 0) {
      if (tramo && tramo.hasta === i - 1) tramo.hasta = i;
      else tramos.push((tramo = { desde: i - 1, hasta: i, largo }));
    }
    largo += Math.hypot(b[0] - a[0], b[1] - a[1]);
  }
  return tramos;
}

// Metres to canvas pixels and back, in a view of a canvas `ancho` × `alto`.
export class Plano {
  constructor({ vista, ancho, alto }) {
    this.vista = vista;
    this.ancho = ancho;
    this.alto = alto;
  }

  aMetros(px, py) {
    const v = this.vista;
    return [v.xCentro + (px - this.ancho / 2) * v.metrosPorPixel, v.yCentro + (py - this.alto / 2) * v.metrosPorPixel];
  }

  aPixeles(x, y) {
    const v = this.vista;
    return [(x - v.xCentro) / v.metrosPorPixel + this.ancho / 2, (y - v.yCentro) / v.metrosPorPixel + this.alto / 2];
  }
}

// The overlays of one scene.
class Superposiciones {
  constructor(ctx, plano, capas, figuras, figurasCriterio, movimiento) {
    this.ctx = ctx;
    this.movimiento = movimiento;
    this.plano = plano;
    this.c = capas;
    this.f = figuras;
    this.fc = figurasCriterio;
    this.s = capas.escala;
    this.cuerpos = [];  // [x, y, ancho, alto] of each body and its name, as drawn
    this.rectClave = null;  // where the key went
  }

  dibujar() {
    const { ctx, c, f, fc, s, plano } = this;
    const d = c.distancia;
    const cuales = c.superponer;
    ctx.save();
    // Each line as velindor-render draws it: a dark casing twice as wide,
    // then the line in its colour and dash pattern.
    const trazar = (nombre, camino) => {
      const grosor = 1.5 * s;
      ctx.setLineDash([]);
      ctx.lineWidth = 2 * grosor;
      ctx.strokeStyle = c.tema.funda;
      camino();
      ctx.setLineDash((c.guiones[nombre] ?? []).map((g) => g * grosor));
      ctx.lineWidth = grosor;
      ctx.strokeStyle = c.colores[nombre];
      camino();
      ctx.setLineDash([]);
    };
    if (cuales.roche && fc) trazar('roche', () => this.curvas(fc.lobulos));
    if (cuales.frontera && c.criterio !== 'aceleracion') {
      if (fc) trazar('frontera', () => this.curvas(fc.frontera));
    } else if (cuales.frontera) {
      if (f.frontera.tipo === 'circulo') trazar('frontera', () => this.circulo(f.frontera.centro, f.frontera.radio));
      else if (f.frontera.tipo === 'recta') trazar('frontera', () => this.recta(f.frontera.recta));
    }
    if (cuales.hill && f.radioHill != null) trazar('hill', () => this.circulo(d, f.radioHill));
    if (cuales.laplace && f.radioLaplace != null) trazar('laplace', () => this.circulo(d, f.radioLaplace));
    if (cuales.orbita && c.orbita > 0) trazar('orbita', () => this.circulo(d, c.orbita));
    if (cuales.lagrange && fc?.lagrange) {
      ctx.font = `${12 * s}px ${FUENTE}`;
      ctx.textBaseline = 'bottom';
      fc.lagrange.forEach((p, i) => {
        if (!p) return;
        const [px, py] = plano.aPixeles(p.x, p.y);
        if (!(Math.abs(px) < 1e6 && Math.abs(py) < 1e6)) return;
        this.marcador(px, py, c.colores.lagrange);
        ctx.lineWidth = 2 * s;
        ctx.strokeStyle = c.tema.funda;
        ctx.strokeText(`L${i + 1}`, px + 5 * s, py - 3 * s);
        ctx.fillStyle = c.colores.lagrange;
        ctx.fillText(`L${i + 1}`, px + 5 * s, py - 3 * s);
      });
    }
    if (cuales.neutro && f.puntoNeutro != null) {
      const [px, py] = plano.aPixeles(f.puntoNeutro, 0);
      if (Math.abs(px) < 1e6 && Math.abs(py) < 1e6) this.marcador(px, py, c.colores.neutro);
    }
    ctx.restore();
    this.movimiento.dibujar(ctx, plano, c.movimiento, s, c.tema.funda);
    this.rotulosCuerpos();
    this.leyenda();
    this.barraEscala();
  }

  // A marker as velindor-render's: a cased ring and a dot.
  marcador(x, y, color) {
    const { ctx, s: u } = this;
    ctx.save();
    ctx.beginPath();
    ctx.arc(x, y, 4 * u, 0, 2 * Math.PI);
    ctx.lineWidth = 3 * u;
    ctx.strokeStyle = this.c.tema.funda;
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

  // Each body's name above it in a small opaque box; a body under two pixels
  // across gets a ring and says it is not to scale.
  rotulosCuerpos() {
    const { ctx, s, c, plano } = this;
    const mpp = plano.vista.metrosPorPixel;
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'bottom';
    for (const { x, radio, texto, diminuto } of c.rotulos) {
      const [px, py] = plano.aPixeles(x, 0);
      const rp = Math.abs(radio) / mpp;
      if (!(px > -50 * s && px < plano.ancho + 50 * s && py > -50 * s && py < plano.alto + 50 * s)) continue;
      let arriba = py - Math.min(rp, Math.max(py, 0));
      if (diminuto) {
        ctx.beginPath();
        ctx.arc(px, py, 3 * s, 0, 2 * Math.PI);
        ctx.lineWidth = 2.5 * s;
        ctx.strokeStyle = c.tema.funda;
        ctx.stroke();
        ctx.lineWidth = s;
        ctx.strokeStyle = c.tema.textoLeyenda;
        ctx.stroke();
        arriba = py - 3 * s;
      }
      const relleno = 3 * s;
      const ancho = ctx.measureText(texto).width + 2 * relleno;
      const alto = 14 * s + 2 * relleno;
      const x0 = Math.min(Math.max(px - ancho / 2, 0), Math.max(0, plano.ancho - ancho));
      const y0 = Math.min(Math.max(arriba - 3 * s - alto, 0), Math.max(0, plano.alto - alto));
      // The body and its name, for the key to keep off.
      const r = (diminuto ? 3 * s : rp) + 4 * s;
      this.cuerpos.push([px - r, py - r, 2 * r, 2 * r], [x0 - 4 * s, y0 - 4 * s, ancho + 8 * s, alto + 8 * s]);
      ctx.fillStyle = c.tema.fondoLeyenda;
      ctx.fillRect(x0, y0, ancho, alto);
      ctx.fillStyle = c.tema.textoLeyenda;
      ctx.fillText(texto, x0 + relleno, y0 + alto - relleno);
    }
    ctx.restore();
  }

  // A circle about (cx, 0) on the axis. A circle far larger than the view is
  // drawn as the polyline of its arc near the view, so it stays exact at any zoom.
  circulo(cx, radio) {
    const { ctx, plano } = this;
    const { ancho, alto } = plano;
    const mpp = plano.vista.metrosPorPixel;
    if (!(radio > 0) || !Number.isFinite(radio) || !Number.isFinite(cx)) return;
    const rp = radio / mpp;
    const [px, py] = plano.aPixeles(cx, 0);
    // Nothing to draw when the circle misses the view or encloses it.
    const cercaX = Math.min(Math.max(px, 0), ancho) - px;
    const cercaY = Math.min(Math.max(py, 0), alto) - py;
    const lejosX = Math.max(Math.abs(px), Math.abs(ancho - px));
    const lejosY = Math.max(Math.abs(py), Math.abs(alto - py));
    if (Math.hypot(cercaX, cercaY) > rp + 4 || Math.hypot(lejosX, lejosY) < rp - 4) return;
    if (rp < 1e4) {
      // Only the arcs that reach the view: a dashed circle many times the
      // view's size costs the canvas its every dash, seen or not. Each arc
      // takes the dashes the whole circle has there.
      for (const [a0, a1] of arcosVisibles(px, py, rp, ancho, alto, MARGEN_PX * this.s)) {
        ctx.beginPath();
        ctx.lineDashOffset = faseGuiones(ctx, a0 * rp);
        ctx.arc(px, py, rp, a0, a1);
        ctx.stroke();
      }
      ctx.lineDashOffset = 0;
      return;
    }
    ctx.beginPath();
    const [xv, yv] = plano.aMetros(ancho / 2, alto / 2);
    const angulo = Math.atan2(yv, xv - cx);
    const diagonal = Math.hypot(ancho, alto) * mpp;
    const medio = Math.min(Math.PI, (2 * diagonal) / radio);
    const pasos = 720;
    for (let i = 0; i <= pasos; i++) {
      const a = angulo + medio * ((2 * i) / pasos - 1);
      const [x, y] = plano.aPixeles(cx + radio * Math.cos(a), radio * Math.sin(a));
      if (i === 0) ctx.moveTo(x, y);
      else ctx.lineTo(x, y);
    }
    ctx.stroke();
  }

  // Polylines in metres (the core's lobes and boundaries). Only the runs of
  // segments that may reach the view are stroked, each with the dashes the
  // whole curve has there: the canvas would otherwise stroke, and dash,
  // every segment however far outside.
  curvas(lista) {
    const { ctx, plano } = this;
    for (const curva of lista) {
      const puntos = curva.map((p) => {
        const [x, y] = plano.aPixeles(p.x, p.y);
        return [Math.max(-1e6, Math.min(1e6, x)), Math.max(-1e6, Math.min(1e6, y))];
      });
      for (const { desde, hasta, largo } of tramosVisibles(puntos, plano.ancho, plano.alto, MARGEN_PX * this.s)) {
        ctx.beginPath();
        ctx.lineDashOffset = faseGuiones(ctx, largo);
        ctx.moveTo(...puntos[desde]);
        for (let i = desde + 1; i <= hasta; i++) ctx.lineTo(...puntos[i]);
        ctx.stroke();
      }
    }
    ctx.lineDashOffset = 0;
  }

  recta(x) {
    const { ctx, plano } = this;
    const [px] = plano.aPixeles(x, 0);
    if (!(px > -10 && px < plano.ancho + 10)) return;
    ctx.beginPath();
    ctx.moveTo(px, 0);
    ctx.lineTo(px, plano.alto);
    ctx.stroke();
  }

  // The key: one entry a region of the map's criterion and one an overlay
  // shown, each {color, guiones, forma, texto} as the page worked it out.
  leyenda() {
    const { ctx, s, c } = this;
    const entradas = c.leyenda;
    if (!entradas.length) return;
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'middle';
    const alto = 18 * s;
    const relleno = 6 * s;
    const anchoTexto = Math.max(...entradas.map((e) => ctx.measureText(e.texto).width));
    const ancho = relleno * 3 + 18 * s + anchoTexto;
    const altoClave = relleno * 2 + alto * entradas.length;
    const [xc, yc] = this.lugarClave(ancho, altoClave);
    this.rectClave = [xc, yc, ancho, altoClave];
    // Opaque, as velindor-render's: no arc shows through it.
    ctx.fillStyle = c.tema.fondoLeyenda;
    ctx.fillRect(xc, yc, ancho, altoClave);
    ctx.strokeStyle = c.tema.bordeLeyenda;
    ctx.lineWidth = Math.max(1, 0.5 * s);
    ctx.strokeRect(xc, yc, ancho, altoClave);
    entradas.forEach(({ color, guiones, forma, texto }, i) => {
      const x = xc + relleno;
      const y = yc + relleno + alto * (i + 0.5);
      if (color) {
        ctx.fillStyle = color;
        ctx.strokeStyle = color;
      }
      ctx.lineWidth = 1.5 * s;
      if (forma === 'cuadro') {
        ctx.fillRect(x, y - 6 * s, 18 * s, 12 * s);
      } else if (forma === 'anillo' || forma === 'punto') {
        this.marcador(x + 9 * s, y, color);
      } else if (forma !== 'nada') {
        const grosor = 1.5 * s;
        for (const [trazo, ancho2, patron] of [
          [c.tema.funda, 2 * grosor, []],
          [color, grosor, guiones.map((g) => g * grosor)],
        ]) {
          ctx.setLineDash(patron);
          ctx.strokeStyle = trazo;
          ctx.lineWidth = ancho2;
          ctx.beginPath();
          ctx.moveTo(x, y);
          ctx.lineTo(x + 18 * s, y);
          ctx.stroke();
        }
        ctx.setLineDash([]);
      }
      ctx.fillStyle = c.tema.textoLeyenda;
      ctx.fillText(texto, x + 18 * s + relleno, y);
    });
    ctx.restore();
  }

  // Where the key goes: of the places along the map's edges, the top left
  // first, one that hides no body nor its name if there is one, and of
  // those the one that hides least of what lies over the map (the readout,
  // the fold button: the scene's `cubiertas`) and of the scale bar.
  lugarClave(ancho, alto) {
    const { s, plano } = this;
    const margen = 6 * s;
    const solape = (x, y, [rx, ry, rw, rh]) =>
      Math.max(0, Math.min(x + ancho, rx + rw) - Math.max(x, rx)) * Math.max(0, Math.min(y + alto, ry + rh) - Math.max(y, ry));
    const otros = [...(this.c.cubiertas ?? []), this.rectBarra()].filter(Boolean);
    // A body or a name hidden at all costs more than any area of the rest.
    const coste = (x, y) =>
      this.cuerpos.reduce((a, r) => a + (solape(x, y, r) > 0 ? 1e12 : 0), 0) + otros.reduce((a, r) => a + solape(x, y, r), 0);
    const xMax = Math.max(margen, plano.ancho - margen - ancho);
    const yMax = Math.max(margen, plano.alto - margen - alto);
    const pasos = 32;
    const lugares = [];
    for (let i = 0; i <= pasos; i++) {
      const y = margen + ((yMax - margen) * i) / pasos;
      const x = margen + ((xMax - margen) * i) / pasos;
      lugares.push([margen, y], [x, margen], [xMax, y], [x, yMax]);
    }
    let mejor = [margen, margen];
    let minimo = coste(margen, margen);
    for (const [x, y] of lugares) {
      if (minimo === 0) break;
      const k = coste(x, y);
      if (k < minimo) {
        minimo = k;
        mejor = [x, y];
      }
    }
    return mejor;
  }

  // The scale bar's box, [x, y, ancho, alto], or null when there is none.
  rectBarra() {
    const { ctx, s, c, plano } = this;
    if (!c.barra || !(c.barra.metros > 0)) return null;
    const largo = c.barra.metros / plano.vista.metrosPorPixel;
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    const relleno = 6 * s;
    const ancho = Math.max(largo, ctx.measureText(c.barra.texto).width) + relleno * 2;
    ctx.restore();
    const alto = relleno * 2 + 14 * s + 8 * s;
    return [6 * s, plano.alto - 6 * s - alto, ancho, alto];
  }

  // A bar of a round length, about a fifth of the view wide; its length and
  // its text came from the core with the scene.
  barraEscala() {
    const { ctx, s, c, plano } = this;
    const caja = this.rectBarra();
    if (!caja) return;
    const largo = c.barra.metros / plano.vista.metrosPorPixel;
    const texto = c.barra.texto;
    ctx.save();
    ctx.font = `${12 * s}px ${FUENTE}`;
    ctx.textBaseline = 'top';
    const relleno = 6 * s;
    const [x0, y0, ancho, alto] = caja;
    ctx.fillStyle = c.tema.fondoLeyenda;
    ctx.fillRect(x0, y0, ancho, alto);
    ctx.fillStyle = c.tema.textoLeyenda;
    ctx.fillText(texto, x0 + relleno, y0 + relleno);
    const yb = y0 + relleno + 14 * s + 4 * s;
    ctx.fillRect(x0 + relleno, yb - 0.75 * s, largo, 1.5 * s);
    ctx.fillRect(x0 + relleno, yb - 4 * s, 1.5 * s, 8 * s);
    ctx.fillRect(x0 + relleno + largo - 1.5 * s, yb - 4 * s, 1.5 * s, 8 * s);
    ctx.restore();
  }
}

// One message from the page, answered (for a drawing, once the frame is on
// screen; for a picture, with its PNG). Shared by the worker and the page's
// own painter. `alCuadro(cuadro)` hears of each frame or mask put in place
// (and drawn) from the bands a message brought.
export async function atender(pintor, mensaje, alCuadro = null) {
  switch (mensaje.tipo) {
    case 'tamano':
      pintor.tamano(mensaje.ancho, mensaje.alto);
      return null;
    case 'empezar': {
      const cuadro = pintor.empezar(mensaje);
      if (cuadro) alCuadro?.(dibujarCuadro(pintor, cuadro));
      return null;
    }
    case 'banda': {
      const banda = { ...mensaje, pixeles: mensaje.buffer ? new Uint8ClampedArray(mensaje.buffer) : null };
      const cuadro = pintor.banda(banda);
      if (cuadro) alCuadro?.(dibujarCuadro(pintor, cuadro));
      // The buffer goes back once its rows are in the frame, not while the
      // band waits for its frame to start.
      const espera = pintor.adelantadas.includes(banda);
      return { tipo: 'devuelto', id: mensaje.id, buffer: espera ? null : mensaje.buffer };
    }
    case 'mascara':
      pintor.movimiento.ponerMascara(mensaje);
      return null;
    case 'dibujar':
      pintor.dibujar(mensaje.escena);
      return { tipo: 'dibujado', id: mensaje.id, hecho: performance.timeOrigin + performance.now(), clave: pintor.clave };
    default:
      return null;
  }
}

// A frame or mask just put in place, drawn under the latest scene at once:
// what the page hears of it (its number, when its last band came and when
// it was drawn, on the shared clock).
export function dibujarCuadro(pintor, cuadro) {
  const bandas = performance.timeOrigin + performance.now();
  pintor.dibujar();
  return { tipo: 'cuadro', n: cuadro.n, bandas, pintado: performance.timeOrigin + performance.now(), clave: pintor.clave };
}
