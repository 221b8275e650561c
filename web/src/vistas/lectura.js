// The readout of one point: its distances from both centres, the two
// accelerations, their ratio and the body that wins, every number as the core
// writes it for the view's pixel size. It is shown at once; the live region
// speaks it only when it was asked for (a click, a tap, a key).
import { idiomaActual, t } from '../textos.js';

export class Lectura {
  constructor(elemento, anuncio, nucleo) {
    this.elemento = elemento;
    this.anuncio = anuncio;
    this.nucleo = nucleo;
    this.ultima = null;
    this.cuerpos = { mayor: null, menor: null };
    this.traducir();
  }

  // The presets that name the bodies, to say which one dominates.
  ponerCuerpos(cuerpos) {
    this.cuerpos = cuerpos;
    if (this.ultima) this.traducir();
  }

  domina(cuerpo) {
    const p = this.cuerpos[cuerpo];
    const generico = t(cuerpo);
    return p ? `${generico} (${idiomaActual() === 'en' ? p.etiquetaEn : p.etiqueta})` : generico;
  }

  // `info`: {metrosPorPixel, deliberada, porCriterio}: porCriterio is the
  // active criterion's own reading (lecturaCriterio), or null for the default one.
  mostrar(lectura, info = {}) {
    this.ultima = { lectura, metrosPorPixel: info.metrosPorPixel ?? 0 };
    this.criterio = info.porCriterio ?? null;
    this.nombreCriterio = info.criterio ?? 'aceleracion';
    this.traducir();
    if (info.deliberada) this.anunciar();
  }

  filas() {
    const { lectura: l, metrosPorPixel } = this.ultima;
    const texto = this.nucleo.textosLectura(l, metrosPorPixel);
    const filas = [
      ['d1', texto.d1],
      ['d2', texto.d2],
      ['g1', `${texto.g1} m/s²`],
      ['g2', `${texto.g2} m/s²`],
      ['razon', texto.razon],
      ['domina', this.domina(l.domina)],
    ];
    // Each row named by its criterion: "who pulls harder" is not who the
    // active criterion gives the point to.
    const region = `region-${this.nombreCriterio}`;
    const c = this.criterio;
    const cifras = (x) => this.nucleo.textoCifras(x);
    if (c?.ok) {
      const q = c.cantidades;
      if ('razonMarcoMenor' in q) {
        filas.push(['razonMarcoMenor', cifras(q.razonMarcoMenor)]);
        filas.push(['razonMarcoMayor', cifras(q.razonMarcoMayor)]);
        filas.push(['regionCriterio', t(`region-laplace-${c.region}`), region]);
      } else if ('jacobi' in q) {
        filas.push(['jacobiPunto', cifras(q.jacobi)]);
        filas.push(['regionCriterio', t(`region-jacobi-${c.region}`), region]);
      } else if ('phi' in q) {
        filas.push(['phi', `${cifras(q.phi)} J/kg`]);
        filas.push(['phiMenosL1', `${cifras(q.phiMenosL1)} J/kg`]);
        filas.push(['regionCriterio', t(`region-roche-${c.region}`), region]);
      }
    } else if (c && !c.ok) {
      filas.push(['regionCriterio', idiomaActual() === 'en' ? c.falloEn : c.fallo, region]);
    }
    return filas;
  }

  traducir() {
    if (!this.ultima) {
      // The page comes with this text in place, painted with the rest of
      // it; written again, it would be painted again later.
      const vacia = t('lecturaVacia');
      if (this.elemento.textContent !== vacia) this.elemento.textContent = vacia;
      return;
    }
    const dl = document.createElement('dl');
    for (const [clave, valor, etiqueta = clave] of this.filas()) {
      const dt = document.createElement('dt');
      const largo = document.createElement('span');
      largo.className = 'largo';
      largo.textContent = t(etiqueta);
      const corto = document.createElement('span');
      corto.className = 'corto';
      const textoCorto = t(`${etiqueta}Corto`);
      corto.textContent = textoCorto === `${etiqueta}Corto` ? t(etiqueta) : textoCorto;
      dt.append(largo, corto);
      const dd = document.createElement('dd');
      dd.textContent = valor;
      dd.dataset.lectura = clave;
      dl.append(dt, dd);
    }
    const dentro = this.ultima.lectura.dentro;
    if (dentro) {
      const p = document.createElement('dd');
      p.className = 'dentro';
      p.dataset.lectura = 'dentro';
      p.textContent = t(dentro === 'mayor' ? 'dentroMayor' : 'dentroMenor');
      dl.append(p);
    }
    this.elemento.replaceChildren(dl);
  }

  anunciar() {
    if (!this.ultima) return;
    const partes = this.filas().map(([clave, valor, etiqueta = clave]) => `${t(etiqueta)}: ${valor}`);
    const dentro = this.ultima.lectura.dentro;
    if (dentro) partes.push(t(dentro === 'mayor' ? 'dentroMayor' : 'dentroMenor'));
    this.anuncio.textContent = partes.join('; ');
  }
}
