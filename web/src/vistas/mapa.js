// The ring map: the run's picture exactly as the core drew it, one canvas
// pixel per picture pixel, scaled down to its box when the box is smaller
// (never up past one picture pixel per device pixel), without smoothing;
// its key names both bodies, and a bad field or a fault is said on it.
import { idiomaActual, t } from '../textos.js';

export class VistaMapa {
  constructor({ canvas, informe, textoInforme, resumen, aviso, claveMayor, claveMenor }) {
    this.canvas = canvas;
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
    this.canvas.dataset.estado = 'calculando';
    this.canvas.setAttribute('aria-busy', 'true');
  }

  // A field that does not read: the last picture stays, dimmed, and the
  // message is shown over it.
  campoMalo(texto) {
    this.avisoCampo = texto;
    this.canvas.dataset.estado = 'error';
    this.canvas.removeAttribute('aria-busy');
    this.traducir();
  }

  ponerCuerpos(cuerpos) {
    this.cuerpos = cuerpos;
    this.traducir();
  }

  mostrar(r, escala) {
    const c = this.canvas;
    c.width = r.ancho;
    c.height = r.alto;
    if (r.imagen) {
      c.style.maxWidth = `${r.ancho / escala}px`;
      c.style.aspectRatio = `${r.ancho} / ${r.alto}`;
      // The worker's picture handed over as it is: no copy on this thread.
      c.getContext('bitmaprenderer').transferFromImageBitmap(r.imagen);
    }
    c.dataset.escala = String(escala);
    c.dataset.ms = r.ms.toFixed(3);
    c.removeAttribute('aria-busy');
    this.ultimo = r;
    this.avisoCampo = null;
    this.traducir();
    c.dataset.estado = r.ok ? 'listo' : 'error';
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
