// The ring map: the run's picture exactly as the core drew it, one canvas
// pixel per picture pixel, shown at the device's pixel ratio without smoothing.
import { t } from '../textos.js';

export class VistaMapa {
  constructor(canvas, informe, textoInforme, resumen) {
    this.canvas = canvas;
    this.informe = informe;
    this.textoInforme = textoInforme;
    this.resumen = resumen;
    this.ultimo = null;
  }

  calculando() {
    this.canvas.dataset.estado = 'calculando';
    this.canvas.setAttribute('aria-busy', 'true');
  }

  mostrar(r, escala) {
    const c = this.canvas;
    c.width = r.ancho;
    c.height = r.alto;
    c.style.width = `${r.ancho / escala}px`;
    c.style.height = `${r.alto / escala}px`;
    if (r.ancho > 0 && r.alto > 0) {
      c.getContext('2d').putImageData(new ImageData(r.pixeles, r.ancho, r.alto), 0, 0);
    }
    c.dataset.escala = String(escala);
    c.dataset.ms = r.ms.toFixed(3);
    c.removeAttribute('aria-busy');
    this.ultimo = r;
    if (r.ok) {
      this.informe.hidden = true;
      this.textoInforme.textContent = '';
    } else {
      this.textoInforme.textContent = r.fallo;
      this.informe.hidden = false;
    }
    this.traducir();
    c.dataset.estado = r.ok ? 'listo' : 'error';
  }

  traducir() {
    const r = this.ultimo;
    this.resumen.textContent =
      r && r.ok
        ? t('resumen', { anillos: r.anillos, muestras: r.muestras, mayor: r.dominaMayor, menor: r.dominaMenor })
        : '';
  }
}
