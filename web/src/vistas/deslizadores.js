// Logarithmic sliders for the two masses and the distance. While one moves,
// `alMover` gets the value; when it is let go, `alSoltar`. Each shows its
// value as `texto(valor)` writes it (the core's four figures, short enough
// for one line).
import { t } from '../textos.js';

const PASOS = 1000;
// Decades each slider spans.
const RANGOS = [
  { opcion: 'masa-mayor', clave: 'masaMayor', desde: 18, hasta: 32, unidad: 'kg' },
  { opcion: 'masa-menor', clave: 'masaMenor', desde: 15, hasta: 30, unidad: 'kg' },
  { opcion: 'distancia', clave: 'distancia', desde: 5, hasta: 13, unidad: 'm' },
];

// A slider position to its value: four significant digits, so the field and
// the link show a readable number.
export function valorDePosicion(posicion, desde, hasta) {
  return Number((10 ** (desde + ((hasta - desde) * posicion) / PASOS)).toPrecision(4));
}

export function posicionDeValor(valor, desde, hasta) {
  if (!(valor > 0) || !Number.isFinite(valor)) return null;
  const p = ((Math.log10(valor) - desde) / (hasta - desde)) * PASOS;
  return Math.min(PASOS, Math.max(0, Math.round(p)));
}

export class Deslizadores {
  constructor(contenedor, { alMover, alSoltar, texto = String }) {
    this.texto = texto;
    this.filas = RANGOS.map((r) => {
      const fila = document.createElement('div');
      fila.className = 'deslizador';
      fila.innerHTML = `
        <label for="vivo-${r.opcion}" data-t="vivo-${r.opcion}">${t(`vivo-${r.opcion}`)}</label>
        <input type="range" id="vivo-${r.opcion}" min="0" max="${PASOS}" step="1" />
        <output for="vivo-${r.opcion}"></output>`;
      contenedor.append(fila);
      const entrada = fila.querySelector('input');
      const salida = fila.querySelector('output');
      const valor = () => valorDePosicion(Number(entrada.value), r.desde, r.hasta);
      const estado = { r, entrada, salida, valor: null };
      entrada.addEventListener('input', () => {
        this.mostrar(estado, valor());
        alMover(r, valor());
      });
      entrada.addEventListener('change', () => alSoltar(r, valor()));
      return estado;
    });
  }

  mostrar(fila, valor) {
    fila.valor = valor;
    fila.salida.textContent = `${this.texto(valor)} ${fila.r.unidad}`;
    fila.entrada.setAttribute('aria-valuetext', fila.salida.textContent);
  }

  // The values again, in the page's language.
  traducir() {
    for (const fila of this.filas) if (fila.valor !== null && !fila.entrada.disabled) this.mostrar(fila, fila.valor);
  }

  // Places each slider at the scenario's value; one whose value is not a
  // positive finite number cannot be shown on a logarithmic scale and is off.
  poner(escenario) {
    for (const fila of this.filas) {
      const { r, entrada, salida } = fila;
      const p = posicionDeValor(escenario[r.clave], r.desde, r.hasta);
      entrada.disabled = p === null;
      if (p === null) {
        salida.textContent = '—';
        continue;
      }
      entrada.value = String(p);
      this.mostrar(fila, escenario[r.clave]);
    }
  }
}
