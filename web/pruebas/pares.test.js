import { beforeAll, describe, expect, it } from 'vitest';
import { CAMPOS, escribirFragmento, leerFragmento, paresDe, primariosDe, textosDePar } from '../src/escenario.js';
import tablas from '@tablas';
import { cargar } from './nucleo.js';

let nucleo;
let pares;
let cuerpos;
const par = (nombre) => pares.find((p) => p.nombre === nombre);

beforeAll(async () => {
  nucleo = await cargar();
  pares = nucleo.pares();
  cuerpos = nucleo.cuerpos();
});

describe('the core’s Solar System table', () => {
  it('is what the page starts from: the tables written when the core was built are the module’s own', () => {
    expect(tablas).toEqual({
      presets: nucleo.presets(),
      cuerpos,
      pares,
      atajo: nucleo.atajo(),
      criterios: nucleo.criterios(),
      criterioJacobi: nucleo.criterioJacobi(),
      paleta: nucleo.paleta(),
    });
  });

  it('has one pair for every body with a primary, with five sourced fields', () => {
    expect(pares.length).toBe(cuerpos.length - 1);
    for (const p of pares) {
      expect(p.nombre).toBe(`${p.primario}-${p.secundario}`);
      for (const { clave } of CAMPOS) {
        const c = p.campos[clave];
        expect(c.valor, `${p.nombre} ${clave}`).toBeGreaterThan(0);
        expect(c.fuente).not.toBe('');
        expect(c.procedencia).not.toBe('');
        if (c.incertidumbre !== null) expect(c.incertidumbre).toBeLessThan(c.valor);
      }
    }
    for (const c of cuerpos) expect(c.nombreIngles).toMatch(/^[A-Z]/);
  });

  it('gives the pair the primary’s and secondary’s own values', () => {
    const luna = cuerpos.find((c) => c.nombre === 'luna');
    const tierra = cuerpos.find((c) => c.nombre === 'tierra');
    const p = par('tierra-luna').campos;
    expect(p.distancia.valor).toBe(384400000);
    expect(p.radioMenor).toMatchObject({ valor: 1737400, incertidumbre: 100, fuente: 'JPL SSD satellite physical parameters' });
    expect(p.masaMayor.valor).toBe(tierra.masaKg);
    expect(p.masaMenor.valor).toBe(luna.masaKg);
    expect(p.masaMenor.fuente).toBe('DE440');
    expect(luna).toMatchObject({ nombreIngles: 'Moon', primario: 'tierra', gm: '4902.800', gmIncertidumbre: '0.001' });
    const sol = cuerpos.find((c) => c.nombre === 'sol');
    expect(sol).toMatchObject({ primario: null, semieje: null, gmIncertidumbre: null, incertidumbreMasaKg: null });
  });
});

describe('choosing a pair', () => {
  it('offers the primaries, then their secondaries, in the table’s order', () => {
    expect(primariosDe(pares)).toEqual(['sol', 'tierra', 'marte', 'jupiter', 'saturno', 'urano', 'neptuno', 'pluton']);
    expect(paresDe(pares, 'marte').map((p) => p.nombre)).toEqual(['marte-fobos', 'marte-deimos']);
    expect(paresDe(pares, 'jupiter').map((p) => p.secundario)).toEqual(['io', 'europa', 'ganimedes', 'calisto']);
    expect(paresDe(pares, 'luna')).toEqual([]);
  });

  it('fills the fields with texts that read back to the pair’s values', () => {
    for (const p of pares) {
      const textos = textosDePar(p);
      for (const { opcion, clave } of CAMPOS) {
        const leido = nucleo.leerNumero(textos[opcion]);
        expect(leido.ok).toBe(true);
        expect(leido.valor).toBe(p.campos[clave].valor);
      }
    }
  });
});

describe('the fragment with a pair', () => {
  const conPar = (nombre) => ({ nombre, textos: textosDePar(par(nombre)) });

  it('carries par=NAME and only the fields changed after it', () => {
    const elegido = conPar('saturno-titan');
    expect(escribirFragmento(elegido.textos, null, elegido)).toBe('#par=saturno-titan');
    const cambiado = { ...elegido.textos, 'masa-menor': '1e23', distancia: '' };
    expect(escribirFragmento(cambiado, null, elegido)).toBe('#par=saturno-titan&masa-menor=1e23');
    const vista = { xCentro: 1, yCentro: 2, metrosPorPixel: 3 };
    const f = escribirFragmento(cambiado, vista, elegido);
    expect(f).toBe('#par=saturno-titan&masa-menor=1e23&vista=1,-2,3');
    expect(leerFragmento(f)).toEqual({
      campos: { 'masa-menor': '1e23' }, vista, par: 'saturno-titan', criterio: 'aceleracion', idioma: null, superponer: null, orbita: null,
    });
  });

  it.each([
    ['#par=tierra-luna', 'tierra-luna', {}],
    ['#par=marte-fobos&radio-menor=11000', 'marte-fobos', { 'radio-menor': '11000' }],
    // A pair replaces what came before it, as --par does on the command line.
    ['#distancia=1&par=jupiter-io&masa-menor=2', 'jupiter-io', { 'masa-menor': '2' }],
    ['#par=jupiter-io&par=pluton-caronte', 'pluton-caronte', {}],
    ['#par=no-existe', 'no-existe', {}],
    ['#distancia=1', null, { distancia: '1' }],
  ])('%s', (hash, nombre, campos) => {
    expect(leerFragmento(hash)).toMatchObject({ par: nombre, campos });
  });
});
