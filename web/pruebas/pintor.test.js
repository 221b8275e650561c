// The explore view's painter puts together each frame from the bands the
// core's workers send it, in whatever order they come, and shows the newest
// frame whole. A canvas that records what is put in it stands in for the
// browser's.
import { beforeAll, describe, expect, it } from 'vitest';
import { atender, Pintor } from '../src/pintor.js';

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
