import { describe, expect, it } from 'vitest';
import { escribirFragmento, leerFragmento } from '../src/escenario.js';
import { escribirMovimiento, leerMovimiento, MAXIMO_TRAYECTORIAS } from '../src/fragmento_movimiento.js';

describe("the motion's part of the link", () => {
  it.each([
    ['#tray=3.5e8,0,0,-120.5;1e8,-2e7,300,0', [{ x: 3.5e8, y: 0, vx: 0, vy: -120.5 }, { x: 1e8, y: -2e7, vx: 300, vy: 0 }]],
    // A malformed start is left out, the others kept.
    ['#tray=1,2,3;1,2,3,4;1,2,3,x;1,2,3,4,5;1,2,3,1e999;,1,2,3', [{ x: 1, y: 2, vx: 3, vy: 4 }]],
    ['#tray=', []],
    ['#tray=1,2,3,4&tray=5,6,7,8', [{ x: 5, y: 6, vx: 7, vy: 8 }]],  // the later key wins
    ['#tray=1%2C2%2C3%2C4%3B5,6,7,8', [{ x: 1, y: 2, vx: 3, vy: 4 }, { x: 5, y: 6, vx: 7, vy: 8 }]],
  ])('trayectorias %s', (hash, lista) => {
    expect(leerMovimiento(hash).trayectorias).toEqual(lista);
  });

  it('keeps at most as many paths as velindor-render draws', () => {
    const muchas = Array.from({ length: 20 }, (_, i) => `${i},0,0,0`).join(';');
    const lista = leerMovimiento(`#tray=${muchas}`).trayectorias;
    expect(lista).toHaveLength(MAXIMO_TRAYECTORIAS);
    expect(lista.at(-1).x).toBe(MAXIMO_TRAYECTORIAS - 1);
  });

  it.each([
    ['L1', { punto: 'L1' }],
    ['L5', { punto: 'L5' }],
    ['3.17', { valor: 3.17 }],
    ['-1e-3', { valor: -1e-3 }],
    ['L6', null],
    ['l1', null],
    ['', null],
    ['Infinity', null],
    ['3,1', null],
  ])('jacobi=%s', (texto, c) => {
    expect(leerMovimiento(`#jacobi=${texto}`).jacobi).toEqual(c);
  });

  it.each([
    ['2360591.5', 2360591.5],
    ['0', null],
    ['-5', null],
    ['x', null],
  ])('duracion=%s', (texto, d) => {
    expect(leerMovimiento(`#duracion=${texto}`).duracion).toBe(d);
  });

  it('written into the fragment and read back gives the same starts, duration and C, and leaves the other keys alone', () => {
    const movimiento = {
      trayectorias: [{ x: 384400000 * 0.8, y: -1 / 3, vx: 0.1 + 0.2, vy: -1e-300 }, { x: -0, y: 5e24, vx: 12, vy: 0 }],
      duracion: 27.3 * 86400,
      jacobi: { valor: 3.1883413 },
    };
    const extras = escribirMovimiento(movimiento);
    const f = escribirFragmento({ distancia: 'tierra-luna' }, null, null, 'jacobi', { ...extras, idioma: 'en' });
    expect(f).toBe(`#distancia=tierra-luna&criterio=jacobi&tray=${extras.tray}&duracion=2358720&jacobi=3.1883413&idioma=en`);
    expect(f).toContain(';');  // the list stays readable
    expect(leerMovimiento(f)).toEqual(movimiento);
    expect(leerFragmento(f)).toMatchObject({ campos: { distancia: 'tierra-luna' }, criterio: 'jacobi', idioma: 'en' });
    expect(escribirMovimiento({ trayectorias: [], duracion: 5, jacobi: { punto: 'L2' } })).toEqual({ jacobi: 'L2' });
  });
});
