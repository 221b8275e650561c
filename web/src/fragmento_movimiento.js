// The motion's part of the URL fragment: the launched particles
// (tray=x,y,vx,vy;x,y,vx,vy in metres and m/s, in the frame that turns with
// the bodies, as velindor-render's --trayectoria), how long each is followed
// (duracion=SECONDS) and the Jacobi constant of the forbidden region
// (jacobi=C, a number in the textbooks' units, or L1…L5 for that point's C).
import { numeroATexto } from './escenario.js';

// As many paths as velindor-render draws.
export const MAXIMO_TRAYECTORIAS = 16;

const NUMERO = /^[+-]?(\d+\.?\d*|\.\d+)(e[+-]?\d+)?$/i;
const PUNTO_L = /^L[1-5]$/;

function numero(texto) {
  if (!NUMERO.test(texto)) return null;
  const x = Number(texto);
  return Number.isFinite(x) ? x : null;
}

// "x,y,vx,vy;…": the starts, each {x, y, vx, vy}. A malformed one is left
// out and the others kept; past the sixteenth they are ignored.
export function leerTrayectorias(texto) {
  const lista = [];
  for (const parte of (texto ?? '').split(';')) {
    const n = parte.split(',').map(numero);
    if (n.length !== 4 || n.some((x) => x === null)) continue;
    const [x, y, vx, vy] = n;
    lista.push({ x, y, vx, vy });
    if (lista.length === MAXIMO_TRAYECTORIAS) break;
  }
  return lista;
}

export function escribirTrayectorias(lista) {
  return lista.map(({ x, y, vx, vy }) => [x, y, vx, vy].map(numeroATexto).join(',')).join(';');
}

// "L1"…"L5" or a finite number: {punto} or {valor}; null otherwise.
export function leerJacobi(texto) {
  const t = (texto ?? '').trim();
  if (PUNTO_L.test(t)) return { punto: t };
  const valor = numero(t);
  return valor === null ? null : { valor };
}

export function escribirJacobi(c) {
  if (!c) return null;
  return c.punto ?? numeroATexto(c.valor);
}

// A duration in seconds: finite and positive, else null.
export function leerDuracion(texto) {
  const x = numero((texto ?? '').trim());
  return x !== null && x > 0 ? x : null;
}

// The motion's keys of a fragment ("#…&tray=…&jacobi=…"); the last of each
// key counts, as with the other keys.
export function leerMovimiento(hash) {
  const r = { trayectorias: [], jacobi: null, duracion: null };
  for (const parte of (hash ?? '').replace(/^#/, '').split('&')) {
    const igual = parte.indexOf('=');
    if (igual <= 0) continue;
    let clave;
    let valor;
    try {
      clave = decodeURIComponent(parte.slice(0, igual));
      valor = decodeURIComponent(parte.slice(igual + 1));
    } catch {
      continue;
    }
    if (clave === 'tray') r.trayectorias = leerTrayectorias(valor);
    else if (clave === 'jacobi') r.jacobi = leerJacobi(valor);
    else if (clave === 'duracion') r.duracion = leerDuracion(valor);
  }
  return r;
}

// The keys to add to the fragment, in their order; empty ones are left out.
export function escribirMovimiento({ trayectorias = [], jacobi = null, duracion = null }) {
  const extras = {};
  if (trayectorias.length) {
    extras.tray = escribirTrayectorias(trayectorias);
    if (duracion) extras.duracion = numeroATexto(duracion);
  }
  const c = escribirJacobi(jacobi);
  if (c) extras.jacobi = c;
  return extras;
}
