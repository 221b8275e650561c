// The ring map: the run's picture exactly as the core drew it, one canvas
// pixel per picture pixel, scaled down to its box when the box is smaller
// (never up past one picture pixel per device pixel), without smoothing;
// its key names both bodies, and a bad field or a fault is said on it.
import { idiomaActual, t } from '../textos.js';
import { pngDe } from './pintor_remoto.js';

export class VistaMapa {
  // `remoto`: the painter's worker (a PintorRemoto), which then shows the
  // pictures; null to show them on this page.
  constructor({ canvas, informe, textoInforme, resumen, aviso, claveMayor, claveMenor, clave = null, marcaMenor = null, claveMarcaMenor = null, remoto = null }) {
    this.clave = clave;  // the key's list, for the picture saved
    this.marcaMenor = marcaMenor;  // a ring about a minor body too small to see, and its key line
    this.claveMarcaMenor = claveMarcaMenor;
    this.canvas = canvas;
    this.remoto = remoto?.tomar('mapa', canvas) ? remoto : null;
    this.vez = 0;  // pictures asked for: one shown late says nothing once another is asked
    this.informe = informe;
    this.textoInforme = textoInforme;
    this.resumen = resumen;
    this.aviso = aviso;
    this.claveMayor = claveMayor;
    this.claveMenor = claveMenor;
    this.ultimo = null;
    this.cuerpos = { mayor: null, menor: null };
    this.avisoCampo = null;
    this.traducir();
  }

  calculando() {
    this.vez++;
    this.canvas.dataset.estado = 'calculando';
    this.canvas.setAttribute('aria-busy', 'true');
  }

  // A run stopped before it finished: as a bad field, the last picture
  // stays, dimmed, with the message over it.
  detenida(texto) {
    this.campoMalo(texto);
  }

  // A field that does not read: the last picture stays, dimmed, and the
  // message is shown over it.
  campoMalo(texto) {
    this.vez++;
    this.avisoCampo = texto;
    this.canvas.dataset.estado = 'error';
    this.canvas.removeAttribute('aria-busy');
    this.traducir();
  }

  ponerCuerpos(cuerpos) {
    this.cuerpos = cuerpos;
    this.traducir();
  }

  // Resolves once the picture is on screen (what the canvas says of it, its
  // time and its state, is written then): `ms`, the core's time in its
  // worker, and `msPantalla`, from `desde` (when the run was asked for) to
  // the picture handed to the screen.
  async mostrar(r, escala, desde = null) {
    const c = this.canvas;
    const vez = ++this.vez;
    if (r.imagen) {
      c.style.maxWidth = `${r.ancho / escala}px`;
      c.style.aspectRatio = `${r.ancho} / ${r.alto}`;
    }
    if (this.remoto) {
      // The worker's picture handed on to the painter as it is.
      const mensaje = { tipo: 'mapa', ancho: r.ancho, alto: r.alto, imagen: r.imagen ?? null };
      await this.remoto.enviar(mensaje, r.imagen ? [r.imagen] : [], true);
    } else {
      c.width = r.ancho;
      c.height = r.alto;
      // The worker's picture handed over as it is: no copy on this thread.
      if (r.imagen) c.getContext('bitmaprenderer').transferFromImageBitmap(r.imagen);
    }
    if (vez !== this.vez) return;
    c.dataset.escala = String(escala);
    this.marcar(r);
    c.dataset.ms = r.ms.toFixed(3);
    if (desde !== null) c.dataset.msPantalla = (performance.now() - desde).toFixed(1);
    c.removeAttribute('aria-busy');
    this.ultimo = r;
    this.avisoCampo = null;
    this.traducir();
    c.dataset.estado = r.ok ? 'listo' : 'error';
  }

  // A ring where the core drew a minor body too small to be seen as a disk,
  // placed in the picture's proportions so that it follows the canvas's size.
  marcar(r) {
    const m = r.ok && r.menor?.diminuto ? r.menor : null;
    if (this.marcaMenor) {
      this.marcaMenor.hidden = !m;
      if (m) {
        this.marcaMenor.style.left = `${(m.x / r.ancho) * 100}%`;
        this.marcaMenor.style.top = `${(m.y / r.alto) * 100}%`;
      }
    }
    if (this.claveMarcaMenor) this.claveMarcaMenor.hidden = !m;
  }

  // The picture as it shows now, as a PNG blob (null if it cannot be made):
  // the core's picture untouched, with the ring about a minor body too
  // small to be seen, and the key and the run's summary beneath it.
  async png() {
    const imagen = await (this.remoto ? this.remoto.png('mapa') : pngDe(this.canvas));
    const r = this.ultimo;
    if (!imagen || !r?.ok || !this.clave) return imagen;
    try {
      return await conClave(await createImageBitmap(imagen), r, Number(this.canvas.dataset.escala) || 1, this.entradasClave());
    } catch {
      return imagen;
    }
  }

  // The key as shown beside the map: {forma, color, texto} an entry shown,
  // in the swatches' own colours, and the summary as a last line.
  entradasClave() {
    const entradas = [];
    for (const li of this.clave.querySelectorAll('li')) {
      if (li.hidden) continue;
      const muestra = li.querySelector('.muestra');
      const estilo = getComputedStyle(muestra);
      const forma = muestra.classList.contains('muestra-ejes') ? 'linea' : muestra.classList.contains('muestra-marca') ? 'anillo' : 'cuadro';
      const color = forma === 'cuadro' ? estilo.backgroundColor : estilo.borderTopColor;
      entradas.push({ forma, color, borde: estilo.borderTopColor, texto: li.textContent.trim().replace(/\s+/g, ' ') });
    }
    const resumen = this.resumen.textContent.trim();
    if (resumen) entradas.push({ forma: 'nada', texto: resumen });
    return entradas;
  }

  nombre(cuerpo, generico, conNombre) {
    const p = this.cuerpos[cuerpo];
    if (!p) return t(generico);
    return t(conNombre, { nombre: idiomaActual() === 'en' ? p.etiquetaEn : p.etiqueta });
  }

  traducir() {
    const r = this.ultimo;
    this.resumen.textContent =
      r && r.ok
        ? t('resumen', { anillos: r.anillos, muestras: r.muestras, mayor: r.dominaMayor, menor: r.dominaMenor })
        : '';
    if (r && !r.ok) {
      this.textoInforme.textContent = idiomaActual() === 'en' ? r.falloEn : r.fallo;
      this.informe.hidden = false;
    } else {
      this.textoInforme.textContent = '';
      this.informe.hidden = true;
    }
    const aviso = this.avisoCampo ?? (r && !r.ok ? t('mapaError') : null);
    this.aviso.textContent = aviso ?? '';
    this.aviso.hidden = !aviso;
    this.claveMayor.textContent = t('claveMayor', { cuerpo: this.nombre('mayor', 'cuerpoMayor', 'cuerpoMayorNombre') });
    this.claveMenor.textContent = t('claveMenor', { cuerpo: this.nombre('menor', 'cuerpoMenor', 'cuerpoMenorNombre') });
  }
}

const FUENTE = 'system-ui, "Liberation Sans", "DejaVu Sans", sans-serif';

function lienzo(ancho, alto) {
  if (typeof OffscreenCanvas !== 'undefined') return new OffscreenCanvas(ancho, alto);
  return Object.assign(document.createElement('canvas'), { width: ancho, height: alto });
}

// Words of `texto` in lines no wider than `ancho`.
function partir(ctx, texto, ancho) {
  const lineas = [];
  let linea = '';
  for (const palabra of texto.split(' ')) {
    const prueba = linea ? `${linea} ${palabra}` : palabra;
    if (linea && ctx.measureText(prueba).width > ancho) {
      lineas.push(linea);
      linea = palabra;
    } else {
      linea = prueba;
    }
  }
  if (linea) lineas.push(linea);
  return lineas;
}

// The ring map's picture `imagen` (an ImageBitmap) as a PNG with the key
// beneath it, on black as the picture's own background, at `escala` picture
// pixels a CSS pixel.
async function conClave(imagen, r, escala, entradas) {
  const s = escala;
  const relleno = 8 * s;
  const muestra = 18 * s;
  const altoLinea = 16 * s;
  const anchoTexto = Math.max(imagen.width - 3 * relleno - muestra, 120 * s);
  const medida = lienzo(1, 1).getContext('2d');
  medida.font = `${12 * s}px ${FUENTE}`;
  const filas = entradas.map((e) => partir(medida, e.texto, e.forma === 'nada' ? anchoTexto + muestra + relleno : anchoTexto));
  const altoClave = relleno * 2 + filas.reduce((a, f) => a + f.length * altoLinea + 4 * s, 0);
  const ancho = imagen.width;
  const c = lienzo(ancho, imagen.height + Math.ceil(altoClave));
  const ctx = c.getContext('2d', { alpha: false });
  ctx.fillStyle = '#000';
  ctx.fillRect(0, 0, c.width, c.height);
  ctx.drawImage(imagen, 0, 0);
  const m = r.menor?.diminuto ? r.menor : null;
  const anillo = (x, y, radio, color) => {
    ctx.strokeStyle = color;
    ctx.lineWidth = 2 * s;
    ctx.beginPath();
    ctx.arc(x, y, radio, 0, 2 * Math.PI);
    ctx.stroke();
  };
  const colorAnillo = entradas.find((e) => e.forma === 'anillo')?.color ?? '#ffd200';
  if (m) anillo(m.x, m.y, 10 * s, colorAnillo);
  // The key, a line apart from the picture.
  ctx.fillStyle = '#444';
  ctx.fillRect(0, imagen.height, ancho, Math.max(1, s));
  ctx.font = `${12 * s}px ${FUENTE}`;
  ctx.textBaseline = 'middle';
  let y = imagen.height + relleno;
  entradas.forEach((e, i) => {
    const x = relleno;
    const medio = y + altoLinea / 2;
    if (e.forma === 'cuadro') {
      ctx.fillStyle = e.color;
      ctx.fillRect(x, medio - 6 * s, muestra, 12 * s);
      ctx.strokeStyle = e.borde;
      ctx.lineWidth = s;
      ctx.strokeRect(x, medio - 6 * s, muestra, 12 * s);
    } else if (e.forma === 'linea') {
      ctx.fillStyle = e.color;
      ctx.fillRect(x, medio - s, muestra, 2 * s);
    } else if (e.forma === 'anillo') {
      anillo(x + muestra / 2, medio, 5 * s, e.color);
    }
    ctx.fillStyle = '#fff';
    const xt = e.forma === 'nada' ? x : x + muestra + relleno;
    filas[i].forEach((linea, k) => ctx.fillText(linea, xt, medio + k * altoLinea));
    y += filas[i].length * altoLinea + 4 * s;
  });
  if (c.convertToBlob) return c.convertToBlob({ type: 'image/png' });
  return pngDe(c);
}
