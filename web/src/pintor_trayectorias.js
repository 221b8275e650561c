// The painter's layer of motion on the explore view: the forbidden region of
// a Jacobi constant (a picture the core's workers made for one view, placed
// where its metres are now, as the frames are), the launched particles' paths
// as far as the page's clock has traced them, and the launch arrow being
// dragged. Each path's samples come once, when it is launched; each scene
// then says only how far each one is shown.

// A path's samples: `t` the times, `xy` the positions (x0, y0, x1, y1, …) in
// metres in the frame that turns with the bodies, `xyInercial` the same
// positions seen from the barycentre not turning (placed where they coincide
// at t = 0).
export class CapaMovimiento {
  constructor(crearLienzo) {
    this.crearLienzo = crearLienzo;
    this.caminos = new Map();
    this.mascara = null;  // {imagen, vista}
    // The masks' pictures, used in turn: the one drawn last may still be
    // held by the compositor's frame, and writing into it would cost a copy
    // of it first.
    this.lienzosMascara = [];
  }

  // A new mask: the core's RGBA bands of one view (forbidden pixels opaque
  // in their colour, the rest transparent), or none.
  ponerMascara(m) {
    if (!m.vista) {
      this.mascara = null;
      return;
    }
    const { ancho, alto } = m.vista;
    let imagen = this.lienzosMascara.find((l) => l !== this.mascara?.imagen);
    if (!imagen) {
      imagen = this.crearLienzo(ancho, alto);
      this.lienzosMascara.push(imagen);
    }
    if (imagen.width !== ancho) imagen.width = ancho;
    if (imagen.height !== alto) imagen.height = alto;
    const ctx = imagen.getContext('2d');
    for (const b of m.bandas) {
      const pixeles = new Uint8ClampedArray(b.buffer);
      if (!(b.filaFin > b.filaInicio) || pixeles.length !== ancho * (b.filaFin - b.filaInicio) * 4) continue;
      ctx.putImageData(new ImageData(pixeles, ancho, b.filaFin - b.filaInicio), 0, b.filaInicio);
    }
    this.mascara = { imagen, vista: m.vista };
  }

  // The scene's layer `capa` ({nuevos, caminos, flecha, mascara}): new
  // samples are kept, paths no longer listed are forgotten.
  actualizar(capa) {
    for (const n of capa.nuevos ?? []) this.caminos.set(n.id, n);
    const vivos = new Set(capa.caminos.map((c) => c.id));
    for (const id of this.caminos.keys()) if (!vivos.has(id)) this.caminos.delete(id);
  }

  // Under the other overlays: the forbidden region, translucent over the map.
  dibujarMascara(ctx, plano, capa) {
    const m = this.mascara;
    if (!capa?.mascara || !m) return;
    const v = m.vista;
    const escala = v.metrosPorPixel / plano.vista.metrosPorPixel;
    const [x0, y0] = plano.aPixeles(
      v.xCentro - (v.ancho / 2) * v.metrosPorPixel,
      v.yCentro - (v.alto / 2) * v.metrosPorPixel,
    );
    if (!(Number.isFinite(x0) && Number.isFinite(y0) && escala < 1e5)) return;
    ctx.save();
    ctx.imageSmoothingEnabled = false;
    ctx.globalAlpha = capa.mascara.opacidad;
    ctx.drawImage(m.imagen, x0, y0, v.ancho * escala, v.alto * escala);
    ctx.restore();
  }

  // Over the other overlays: the paths and the arrow.
  dibujar(ctx, plano, capa, s, funda) {
    if (!capa) return;
    ctx.save();
    for (const c of capa.caminos) {
      const camino = this.caminos.get(c.id);
      if (camino) dibujarCamino(ctx, plano, camino, c, s, funda);
    }
    if (capa.flecha) dibujarFlecha(ctx, plano, capa.flecha, s, funda);
    ctx.restore();
  }
}

// The number of samples whose time is at most `t`.
export function muestrasHasta(tiempos, t) {
  let bajo = 0;
  let alto = tiempos.length;
  while (bajo < alto) {
    const medio = (bajo + alto) >> 1;
    if (tiempos[medio] <= t) bajo = medio + 1;
    else alto = medio;
  }
  return bajo;
}

// Far outside the canvas a coordinate is clamped, so that the canvas never
// gets numbers it cannot draw.
const acotar = (v) => Math.max(-1e6, Math.min(1e6, v));

function dibujarCamino(ctx, plano, camino, estilo, s, funda) {
  const xy = estilo.inercial && camino.xyInercial ? camino.xyInercial : camino.xy;
  const n = estilo.completo ? camino.t.length : muestrasHasta(camino.t, estilo.hasta);
  if (n === 0) return;
  const puntos = new Float64Array(2 * n);
  for (let i = 0; i < n; i++) {
    const [px, py] = plano.aPixeles(xy[2 * i], xy[2 * i + 1]);
    puntos[2 * i] = acotar(px);
    puntos[2 * i + 1] = acotar(py);
  }
  const linea = () => {
    ctx.beginPath();
    ctx.moveTo(puntos[0], puntos[1]);
    for (let i = 1; i < n; i++) ctx.lineTo(puntos[2 * i], puntos[2 * i + 1]);
    ctx.stroke();
  };
  const grosor = 1.5 * s;
  ctx.lineJoin = 'round';
  ctx.setLineDash([]);
  ctx.lineWidth = 2 * grosor;
  ctx.strokeStyle = funda;
  linea();
  ctx.setLineDash((estilo.guiones ?? []).map((g) => g * grosor));
  ctx.lineWidth = grosor;
  ctx.strokeStyle = estilo.color;
  linea();
  ctx.setLineDash([]);
  // The start: a ring. The end, once reached: a square at the duration's
  // end, a cross at a collision. While it is traced: a dot where it is.
  marca(ctx, 'anillo', puntos[0], puntos[1], estilo.color, s, funda);
  const fin = n === camino.t.length ? estilo.fin : null;
  marca(ctx, fin ? (fin === 'duracion' ? 'cuadro' : 'cruz') : 'punto',
    puntos[2 * n - 2], puntos[2 * n - 1], estilo.color, s, funda);
}

function marca(ctx, forma, x, y, color, s, funda) {
  ctx.beginPath();
  const r = 4 * s;
  if (forma === 'anillo' || forma === 'punto') ctx.arc(x, y, forma === 'anillo' ? r : 2.5 * s, 0, 2 * Math.PI);
  else if (forma === 'cuadro') ctx.rect(x - r, y - r, 2 * r, 2 * r);
  else {
    ctx.moveTo(x - r, y - r);
    ctx.lineTo(x + r, y + r);
    ctx.moveTo(x + r, y - r);
    ctx.lineTo(x - r, y + r);
  }
  ctx.lineWidth = 3 * s;
  ctx.strokeStyle = funda;
  ctx.stroke();
  ctx.lineWidth = 1.5 * s;
  ctx.strokeStyle = color;
  ctx.stroke();
  if (forma === 'punto') {
    ctx.fillStyle = color;
    ctx.fill();
  }
}

// The launch arrow: from the start to the pointer, in metres.
function dibujarFlecha(ctx, plano, f, s, funda) {
  const [x0, y0] = plano.aPixeles(f.x, f.y).map(acotar);
  const [x1, y1] = plano.aPixeles(f.x + f.dx, f.y + f.dy).map(acotar);
  const largo = Math.hypot(x1 - x0, y1 - y0);
  const punta = Math.min(10 * s, largo / 2);
  const a = Math.atan2(y1 - y0, x1 - x0);
  const trazo = () => {
    ctx.beginPath();
    ctx.moveTo(x0, y0);
    ctx.lineTo(x1, y1);
    ctx.moveTo(x1 - punta * Math.cos(a - 0.45), y1 - punta * Math.sin(a - 0.45));
    ctx.lineTo(x1, y1);
    ctx.lineTo(x1 - punta * Math.cos(a + 0.45), y1 - punta * Math.sin(a + 0.45));
    ctx.stroke();
  };
  ctx.lineCap = 'round';
  ctx.lineWidth = 5 * s;
  ctx.strokeStyle = funda;
  trazo();
  ctx.lineWidth = 2.5 * s;
  ctx.strokeStyle = f.color;
  trazo();
  marca(ctx, 'anillo', x0, y0, f.color, s, funda);
}
