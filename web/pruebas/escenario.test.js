import { beforeAll, describe, expect, it } from 'vitest';
import { CAMPOS, CRITERIOS, escenarioDe, escribirFragmento, leerCampo, leerFragmento, numeroATexto } from '../src/escenario.js';
import { cargar } from './nucleo.js';
import { ordenDeLaVista } from '../src/orden.js';

let nucleo;
const presetsDe = (opcion) => nucleo.presets().filter((p) => p.opcion === opcion);
const leer = (texto, opcion) => leerCampo(texto, presetsDe(opcion), (x) => nucleo.leerNumero(x));

beforeAll(async () => {
  nucleo = await cargar();
});

describe('leerFragmento', () => {
  it.each([
    [
      '#distancia=384400000&radio-mayor=tierra&radio-menor=1740000&masa-mayor=5.98e24&masa-menor=luna',
      { distancia: '384400000', 'radio-mayor': 'tierra', 'radio-menor': '1740000', 'masa-mayor': '5.98e24', 'masa-menor': 'luna' },
    ],
    ['', {}],
    ['#', {}],
    ['distancia=1', { distancia: '1' }],
    ['#distancia=1&distancia=2', { distancia: '2' }],  // the later one wins, as on the command line
    ['#distancia=-3.844e8&escala=2&=5&masa-mayor', { distancia: '-3.844e8' }],
    ['#distancia=%E0%A4%A&masa-menor=luna', { 'masa-menor': 'luna' }],  // a broken escape is dropped
    ['#distancia=1%2C5&radio-menor=%201', { distancia: '1,5', 'radio-menor': ' 1' }],
    ['#distancia=', { distancia: '' }],
  ])('%s', (hash, campos) => {
    expect(leerFragmento(hash).campos).toEqual(campos);
  });

  it.each([
    // y up in the link, as velindor-render's --vista; down the image in the page's view
    ['#vista=3.4e8,-12.5,0.75', { xCentro: 3.4e8, yCentro: 12.5, metrosPorPixel: 0.75 }],
    ['#vista=3.4e8,0,0.75', { xCentro: 3.4e8, yCentro: 0, metrosPorPixel: 0.75 }],
    ['#vista=menor', { nombre: 'menor' }],  // the minor body framed by the criterion
    ['#vista=1,2', null],
    ['#vista=1,2,0', null],
    ['#vista=1,2,-3', null],
    ['#vista=1,2,1e999', null],
    ['#vista=1,x,3', null],
    ['#vista=,2,3', null],
    ['#distancia=1', null],
  ])('vista %s', (hash, vista) => {
    expect(leerFragmento(hash).vista).toEqual(vista);
  });
});

describe('the overlays in the fragment', () => {
  it.each([
    ['#superponer=frontera,lagrange&orbita=5e7', ['frontera', 'lagrange'], '5e7'],
    ['#superponer=', [], null],  // none shown
    ['#superponer=roche,nada,orbita,hill', ['roche', 'hill'], null],  // unknown names and the orbit left out
    ['#orbita=abc', null, 'abc'],  // the orbit's field reads it
    ['#distancia=1', null, null],
  ])('%s', (hash, superponer, orbita) => {
    expect(leerFragmento(hash)).toMatchObject({ superponer, orbita });
  });

  it('reads back what it wrote, the empty list too', () => {
    for (const superponer of [['frontera', 'roche'], []]) {
      const f = escribirFragmento({ distancia: '1' }, null, null, 'aceleracion', { superponer: superponer.join(','), orbita: '3e8' });
      expect(leerFragmento(f)).toMatchObject({ superponer, orbita: '3e8' });
    }
  });
});

describe('escribirFragmento', () => {
  it('writes the options in velindor-render order and leaves empty fields out', () => {
    const f = escribirFragmento({
      'masa-menor': 'luna',
      'masa-mayor': '5.98e24',
      distancia: '384400000',
      'radio-menor': '',
      'radio-mayor': 'tierra',
    });
    expect(f).toBe('#distancia=384400000&radio-mayor=tierra&masa-mayor=5.98e24&masa-menor=luna');
    expect(escribirFragmento({})).toBe('');
  });

  it('reads back what it wrote, whatever the text', () => {
    const campos = {
      distancia: '-3.844e+8',
      'radio-mayor': 'a&b=c#d',
      'radio-menor': ' 1,5 ',
      'masa-mayor': 'año 100%',
      'masa-menor': '+7.37e22',
    };
    const vista = { xCentro: 346000000.123, yCentro: -0.5, metrosPorPixel: 1.5e-3 };
    const f = escribirFragmento(campos, vista, null, 'aceleracion', { idioma: 'en' });
    expect(f.slice(1)).not.toMatch(/[ +#]/);
    expect(f).toMatch(/&vista=[^&]*&idioma=en$/);
    expect(leerFragmento(f)).toEqual({ campos, vista, par: null, criterio: 'aceleracion', idioma: 'en', superponer: null, orbita: null });
  });

  it.each([
    ['#idioma=en', 'en'],
    ['#distancia=1&idioma=es', 'es'],
    ['#idioma=fr', null],
    ['#idioma=en&idioma=xx', 'en'],
    ['#distancia=1', null],
  ])('reads the language of %s', (hash, idioma) => {
    expect(leerFragmento(hash).idioma).toBe(idioma);
  });

  it('carries the explore view\'s criterion, the default one left out', () => {
    const campos = { distancia: 'sol-tierra' };
    expect(escribirFragmento(campos, null, null, 'aceleracion')).toBe('#distancia=sol-tierra');
    for (const criterio of ['laplace', 'roche']) {
      const f = escribirFragmento(campos, null, null, criterio);
      expect(f).toBe(`#distancia=sol-tierra&criterio=${criterio}`);
      expect(leerFragmento(f).criterio).toBe(criterio);
    }
  });
});

describe('criterio del fragmento', () => {
  it.each([
    ['#criterio=roche', 'roche'],
    ['#criterio=laplace&criterio=roche', 'roche'],
    ['#criterio=Roche', 'aceleracion'],  // an unknown name: the default
    ['#criterio=', 'aceleracion'],
    ['#distancia=1', 'aceleracion'],
  ])('%s', (hash, criterio) => {
    expect(leerFragmento(hash).criterio).toBe(criterio);
  });
  it('offers the core\'s criteria of dominance, in the core\'s order, then jacobi', () => {
    expect([...nucleo.criterios().map((c) => c.nombre), 'jacobi']).toEqual(CRITERIOS);
  });
});

describe('numeroATexto', () => {
  it.each([384400000, 5.98e24, 7.37e22, 0.1 + 0.2, 1e-7, -2.5e-300, 1.7976931348623157e308, 5e-324, 0, -0])(
    '%s reads back to the same double and holds no "+"',
    (v) => {
      const texto = numeroATexto(v);
      expect(texto).not.toContain('+');
      expect(Object.is(nucleo.leerNumero(texto).valor, v)).toBe(true);
      expect(nucleo.leerNumero(texto).ok).toBe(true);
    },
  );
});

describe('leerCampo', () => {
  it.each([
    ['tierra-luna', 'distancia', 384400000, 'tierra-luna'],
    ['sol-jupiter', 'distancia', 778000000000, 'sol-jupiter'],
    ['tierra', 'radio-mayor', 6378000, 'tierra'],
    ['tierra', 'masa-mayor', 5.98e24, 'tierra'],
    ['luna', 'masa-menor', 7.37e22, 'luna'],
    ['384400000', 'distancia', 384400000, null],
    ['-3.844e8', 'distancia', -3.844e8, null],
    ['+1.5', 'radio-menor', 1.5, null],
    ['0', 'masa-menor', 0, null],
  ])('%s for %s', (texto, opcion, valor, preset) => {
    expect(leer(texto, opcion)).toEqual({ ok: true, valor, preset });
  });

  it.each([
    ['', 'distancia', 'vacio'],
    ['1,5', 'distancia', 'numero'],
    ['12abc', 'distancia', 'numero'],
    [' 1', 'distancia', 'numero'],
    ['1 ', 'distancia', 'numero'],
    ['1e999', 'masa-mayor', 'numero'],
    ['inf', 'masa-mayor', 'numero'],
    ['nan', 'masa-mayor', 'numero'],
    ['tierra-luna', 'masa-mayor', 'numero'],  // a preset of another option
    ['Tierra', 'masa-mayor', 'numero'],  // names are velindor-render's, not the menu captions
  ])('%j for %s is refused', (texto, opcion, motivo) => {
    expect(leer(texto, opcion)).toEqual({ ok: false, motivo });
  });

  it('every preset the core offers reads back to its value under its own option', () => {
    for (const p of nucleo.presets()) {
      expect(leer(p.nombre, p.opcion)).toEqual({ ok: true, valor: p.valor, preset: p.nombre });
    }
    expect(new Set(nucleo.presets().map((p) => p.opcion))).toEqual(new Set(CAMPOS.map((c) => c.opcion)));
  });
});

describe('escenarioDe', () => {
  const bien = (valor) => ({ ok: true, valor, preset: null });
  it('gives the core its five values, or nothing when one field is bad', () => {
    const lecturas = {
      distancia: bien(1),
      'radio-mayor': bien(2),
      'radio-menor': bien(3),
      'masa-mayor': bien(4),
      'masa-menor': bien(5),
    };
    expect(escenarioDe(lecturas)).toEqual({ distancia: 1, radioMayor: 2, radioMenor: 3, masaMayor: 4, masaMenor: 5 });
    expect(escenarioDe({ ...lecturas, 'radio-menor': { ok: false, motivo: 'numero' } })).toBeNull();
    const { distancia, ...sinDistancia } = lecturas;
    expect(distancia.ok).toBe(true);
    expect(escenarioDe(sinDistancia)).toBeNull();
  });
});

describe('the command for the view', () => {
  const campos = { distancia: 'tierra-luna', 'radio-mayor': 'tierra', 'radio-menor': 'luna', 'masa-mayor': 'tierra', 'masa-menor': '7.35e22' };
  const vista = { xCentro: 3.2e8, yCentro: 1.5e7, metrosPorPixel: 250000 };

  it('draws the view as the link gives it, y up, with the overlays shown', () => {
    const orden = ordenDeLaVista({
      campos, criterio: 'laplace', vista, ancho: 800, alto: 450,
      superponer: { frontera: true, hill: false, lagrange: true, orbita: true }, orbita: '384400000',
    });
    expect(orden).toBe('velindor-render --distancia tierra-luna --radio-mayor tierra --radio-menor luna '
      + '--masa-mayor tierra --masa-menor 7.35e22 --criterio laplace --denso --vista 320000000,-15000000,250000 '
      + '--tamano 800x450 --superponer frontera,lagrange --orbita 384400000 -o vista.png');
    expect(escribirFragmento(campos, vista)).toContain('&vista=320000000,-15000000,250000');
  });

  it('names a pair and what changed after it, the jacobi constant, and quotes what the shell would split', () => {
    const par = { nombre: 'sol-tierra', textos: { ...campos, 'masa-menor': '5.97e24' } };
    const orden = ordenDeLaVista({
      campos: { ...campos, 'radio-menor': "6 371 km'" }, par, criterio: 'jacobi', jacobi: 'L2', vista, ancho: 10, alto: 20,
    });
    expect(orden).toBe("velindor-render --par sol-tierra --radio-menor '6 371 km'\\''' --masa-menor 7.35e22"
      + ' --criterio jacobi --jacobi L2 --denso --vista 320000000,-15000000,250000 --tamano 10x20 -o vista.png');
  });
});
