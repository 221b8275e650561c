// The ring map: the run's picture exactly as the core drew it, one canvas
// pixel per picture pixel, scaled down to its box when the box is smaller
// (never up past one picture pixel per device pixel), without smoothing;
// its key names both bodies, and a bad field or a fault is said on it.
import { idiomaActual, t } from '../textos.js';
import { pngDe } from './pintor_remoto.js';

export class VistaMapa {
  // `remoto`: the painter's worker (a PintorRemoto), which then shows the
  // pictures; null to show them on this page.
  constructor({ canvas, informe, textoInforme, resumen, aviso, claveMayor, claveMenor, marcaMenor = null, claveMarcaMenor = null, remoto = null }) {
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
  // time and its state, is written then).
  async mostrar(r, escala) {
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

  // The picture as it shows now, as a PNG blob (null if it cannot be made).
  png() {
    return this.remoto ? this.remoto.png('mapa') : pngDe(this.canvas);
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
