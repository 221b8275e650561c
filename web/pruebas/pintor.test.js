// The explore view's painter puts together each frame from the bands the
// core's workers send it, in whatever order they come, and shows the newest
// frame whole. A canvas that records what is put in it stands in for the
// browser's.
import { beforeAll, describe, expect, it } from 'vitest';
import { arcosVisibles, atender, Pintor, tramosVisibles } from '../src/pintor.js';

beforeAll(() => {
  globalThis.ImageData ??= class {
    constructor(data, width, height) {
      Object.assign(this, { data, width, height });
    }
  };
});

// A canvas that keeps, for each row, the first byte of the band put there.
function lienzo(width, height) {
  const filas = new Array(height).fill(null);
  const ctx = {
    putImageData(img, _x, y) {
      for (let f = 0; f < img.height; f++) filas[y + f] = img.data[f * img.width * 4];
    },
    drawImage(imagen) {
      ctx.dibujada = imagen;
    },
    fillRect() {},
    setTransform() {},
  };
  return { width, height, filas, getContext: () => ctx };
}

const vista = (ancho, alto) => ({ xCentro: 0, yCentro: 0, metrosPorPixel: 1, ancho, alto });

// A band of frame `n` whose pixels all hold `valor`.
const banda = (n, filaInicio, filaFin, ancho, valor) => ({
  tipo: 'banda',
  n,
  filaInicio,
  filaFin,
  ancho,
  buffer: new Uint8ClampedArray(ancho * (filaFin - filaInicio) * 4).fill(valor).buffer,
});

// Plays the messages in order; returns the painter and the frames it
// reported whole, by number.
async function jugar(mensajes) {
  const pintor = new Pintor(lienzo(4, 6).getContext(), lienzo);
  const hechos = [];
  for (const m of mensajes) await atender(pintor, m, (r) => hechos.push(r.n));
  return { pintor, hechos };
}

describe('the painter puts frames together from their bands', () => {
  const empezar = (n, alto = 6) => ({ tipo: 'empezar', n, clase: 'mapa', vista: vista(4, alto) });
  it.each([
    ['in order', [empezar(1), banda(1, 0, 3, 4, 10), banda(1, 3, 6, 4, 20)]],
    ['last rows first', [empezar(1), banda(1, 3, 6, 4, 20), banda(1, 0, 3, 4, 10)]],
    ['a band before the frame starts', [banda(1, 3, 6, 4, 20), empezar(1), banda(1, 0, 3, 4, 10)]],
    ['every band before the frame starts', [banda(1, 0, 3, 4, 10), banda(1, 3, 6, 4, 20), empezar(1)]],
  ])('%s', async (_caso, mensajes) => {
    const { pintor, hechos } = await jugar(mensajes);
    expect(hechos).toEqual([1]);
    expect(pintor.base.imagen.filas).toEqual([10, 10, 10, 20, 20, 20]);
  });

  it('keeps the buffer of a band that came before its frame, and hands back those it does not keep', async () => {
    const pintor = new Pintor(lienzo(4, 6).getContext(), lienzo);
    const temprana = await atender(pintor, banda(1, 0, 6, 4, 8));
    expect(temprana.buffer).toBeNull();
    await atender(pintor, empezar(1));
    expect(pintor.base.imagen.filas).toEqual([8, 8, 8, 8, 8, 8]);
    const enSuCuadro = await atender(pintor, banda(1, 0, 6, 4, 8));
    expect(enSuCuadro.buffer.byteLength).toBe(96);
  });

  it('waits for every row before it reports the frame', async () => {
    const { hechos } = await jugar([empezar(1), banda(1, 0, 2, 4, 1), banda(1, 2, 4, 4, 1)]);
    expect(hechos).toEqual([]);
  });

  it('keeps the newer frame when an older one ends after it', async () => {
    const { pintor, hechos } = await jugar([
      empezar(1, 2), empezar(2), banda(2, 0, 6, 4, 7), banda(1, 0, 2, 4, 3),
    ]);
    expect(hechos).toEqual([2, 1]);
    expect(pintor.base.imagen.filas).toEqual([7, 7, 7, 7, 7, 7]);
    expect(pintor.base.vista.alto).toBe(6);
  });

  it('fills a picture other than the one shown', async () => {
    const { pintor } = await jugar([empezar(1), banda(1, 0, 6, 4, 5), empezar(2)]);
    const enCurso = pintor.cuadros.get(2).imagen;
    expect(enCurso).not.toBe(pintor.base.imagen);
    await atender(pintor, banda(2, 0, 6, 4, 9));
    expect(pintor.base.imagen).toBe(enCurso);
    expect(pintor.base.imagen.filas).toEqual([9, 9, 9, 9, 9, 9]);
  });

  it('hands a forbidden region whole to the motion layer, empty bands counted', async () => {
    const pintor = new Pintor(lienzo(4, 6).getContext(), lienzo);
    const recibidas = [];
    pintor.movimiento.ponerMascara = (m) => recibidas.push(m);
    await atender(pintor, { tipo: 'empezar', n: 3, clase: 'mascara', vista: vista(4, 4) });
    await atender(pintor, banda(3, 2, 4, 4, 1));
    await atender(pintor, { tipo: 'banda', n: 3, filaInicio: 0, filaFin: 2, ancho: 4, buffer: null });
    expect(recibidas).toHaveLength(1);
    expect(recibidas[0].bandas.map((b) => [b.filaInicio, b.buffer.byteLength])).toEqual([[2, 32], [0, 0]]);
  });
});

// A long line is stroked only where it may show, with the dashes it would
// have had drawn whole.
describe('only what may show of a long line is stroked', () => {
  const dentro = (x, y, ancho, alto, m) => x >= -m && x <= ancho + m && y >= -m && y <= alto + m;

  it('a circle many times the view: every arc point in view is in an arc, and little else', () => {
    const [ancho, alto, m] = [800, 600, 8];
    expect(arcosVisibles(400, 300, 200, ancho, alto, m)).toEqual([[0, 2 * Math.PI]]);
    for (const [px, py, rp] of [[-4000, 300, 4300], [400, -9000, 9200], [4000, 4000, 5600], [400, 300, 9000]]) {
      const arcos = arcosVisibles(px, py, rp, ancho, alto, m);
      const enArco = (a) => arcos.some(([a0, a1]) => a >= a0 && a <= a1);
      let vistos = 0;
      for (let k = 0; k < 36000; k++) {
        const a = (2 * Math.PI * k) / 36000;
        const [x, y] = [px + rp * Math.cos(a), py + rp * Math.sin(a)];
        if (dentro(x, y, ancho, alto, m)) {
          vistos++;
          expect(enArco(a), `${px},${py},${rp} at ${a}`).toBe(true);
        }
        // Nothing far from the view is drawn.
        if (enArco(a)) expect(dentro(x, y, ancho, alto, m + 2 * Math.PI * rp / 720 + 1)).toBe(true);
      }
      expect(vistos > 0 || arcos.length === 0).toBe(true);
    }
  });

  it('a polyline: the runs that meet the view, each with the length before it', () => {
    const [ancho, alto, m] = [100, 100, 5];
    // In from far left, across, out far right, back across lower down, and
    // a stretch wholly beyond the top.
    const puntos = [[-1e6, 50], [-500, 50], [50, 50], [600, 50], [1e6, 50], [1e6, 80], [50, 80], [-50, 80], [-50, -300], [300, -300]];
    const tramos = tramosVisibles(puntos, ancho, alto, m);
    const largoHasta = (i) => puntos.slice(1, i + 1).reduce((s, p, k) => s + Math.hypot(p[0] - puntos[k][0], p[1] - puntos[k][1]), 0);
    expect(tramos.map(({ desde, hasta }) => [desde, hasta])).toEqual([[1, 3], [5, 7]]);
    for (const t of tramos) expect(t.largo).toBeCloseTo(largoHasta(t.desde), 6);
  });
});
