// The WebAssembly module against velindor-render: the module loads under
// node, offers the contract's functions, and "ejecutar" draws byte for byte
// the picture velindor-render writes for the same scenario and --escala; a
// fault gives velindor-render's fault text.
//   node prueba_nucleo.mjs <velindor_nucleo.mjs> <velindor-render>
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';

const [rutaModulo, programa] = process.argv.slice(2);
const { default: createVelindor } = await import(pathToFileURL(rutaModulo).href);
const m = await createVelindor();

// An 8-bit RGB or palette PNG, non-interlaced, as RGBA bytes.
function leerPng(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10]);
  let ancho, alto, tipo, paleta;
  const datos = [];
  for (let p = 8; p < bytes.length; ) {
    const largo = bytes.readUInt32BE(p);
    const nombre = bytes.toString('latin1', p + 4, p + 8);
    const cuerpo = bytes.subarray(p + 8, p + 8 + largo);
    if (nombre === 'IHDR') {
      ancho = cuerpo.readUInt32BE(0);
      alto = cuerpo.readUInt32BE(4);
      assert.equal(cuerpo[8], 8, 'profundidad');
      tipo = cuerpo[9];
      assert.ok(tipo === 2 || tipo === 3, `tipo de color ${tipo}`);
      assert.equal(cuerpo[12], 0, 'entrelazado');
    } else if (nombre === 'PLTE') {
      paleta = cuerpo;
    } else if (nombre === 'IDAT') {
      datos.push(cuerpo);
    }
    p += 12 + largo;
  }
  const crudo = inflateSync(Buffer.concat(datos));
  const bpp = tipo === 2 ? 3 : 1;
  const paso = ancho * bpp;
  const filas = Buffer.alloc(paso * alto);
  for (let f = 0; f < alto; ++f) {
    const filtro = crudo[f * (paso + 1)];
    const fila = crudo.subarray(f * (paso + 1) + 1, (f + 1) * (paso + 1));
    for (let i = 0; i < paso; ++i) {
      const a = i >= bpp ? filas[f * paso + i - bpp] : 0;
      const b = f > 0 ? filas[(f - 1) * paso + i] : 0;
      const c = f > 0 && i >= bpp ? filas[(f - 1) * paso + i - bpp] : 0;
      let prediccion = 0;
      if (filtro === 1) prediccion = a;
      else if (filtro === 2) prediccion = b;
      else if (filtro === 3) prediccion = (a + b) >> 1;
      else if (filtro === 4) {
        const q = a + b - c;
        const pa = Math.abs(q - a), pb = Math.abs(q - b), pc = Math.abs(q - c);
        prediccion = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      } else assert.equal(filtro, 0, `filtro ${filtro}`);
      filas[f * paso + i] = (fila[i] + prediccion) & 255;
    }
  }
  const rgba = new Uint8Array(ancho * alto * 4);
  for (let i = 0; i < ancho * alto; ++i) {
    const rgb = tipo === 2 ? filas.subarray(i * 3, i * 3 + 3) : paleta.subarray(filas[i] * 3, filas[i] * 3 + 3);
    rgba.set(rgb, i * 4);
    rgba[i * 4 + 3] = 255;
  }
  return { ancho, alto, rgba };
}

const carpeta = mkdtempSync(join(tmpdir(), 'velindor-nucleo-'));
function render(argumentos) {
  const salida = join(carpeta, 'imagen.png');
  const r = spawnSync(programa, [...argumentos, '-o', salida], { encoding: 'utf8' });
  assert.ok(r.status === 0 || r.status === 1, `velindor-render ${argumentos.join(' ')}: ${r.stderr}`);
  return r.status === 0 ? { imagen: leerPng(readFileSync(salida)) } : { error: r.stderr };
}

// The scenario's options, numbers or preset names, and the same five values
// as the module's object, the names looked up in the module's own table.
const presets = m.presets();
const campos = {
  distancia: 'distancia',
  'radio-mayor': 'radioMayor',
  'radio-menor': 'radioMenor',
  'masa-mayor': 'masaMayor',
  'masa-menor': 'masaMenor',
};
function escenario(opciones) {
  const e = { distancia: 0, radioMayor: 0, radioMenor: 0, masaMayor: 0, masaMenor: 0 };
  const argumentos = [];
  for (const [opcion, valor] of Object.entries(opciones)) {
    const preset = presets.find((p) => p.opcion === opcion && p.nombre === valor);
    e[campos[opcion]] = preset ? preset.valor : valor;
    argumentos.push(`--${opcion}=${valor}`);
  }
  return { e, argumentos };
}

const tierraLuna = {
  distancia: 'tierra-luna', 'masa-mayor': 'tierra', 'masa-menor': 'luna',
  'radio-mayor': 'tierra', 'radio-menor': 'luna',
};
const casos = [
  { nombre: 'Tierra-Luna', opciones: tierraLuna, escala: 1 },
  { nombre: 'Tierra-Luna x3', opciones: tierraLuna, escala: 3 },
  { nombre: 'Sol-Júpiter', escala: 2, opciones: {
    distancia: 'sol-jupiter', 'masa-mayor': 'sol', 'radio-mayor': 'sol',
    'masa-menor': 'marte', 'radio-menor': 'marte' } },
  { nombre: 'distancia negativa', escala: 1, opciones: { ...tierraLuna, distancia: -384400000 } },
  { nombre: 'masas iguales', escala: 1, opciones: { ...tierraLuna, 'masa-menor': 5.98e24 } },
  { nombre: 'ventana nueva (fallo)', escala: 1, opciones: {} },
  { nombre: 'radio enorme (fallo)', escala: 1, opciones: { ...tierraLuna, 'radio-mayor': 1e308 } },
];

try {
  let fallos = 0;
  for (const caso of casos) {
    const { e, argumentos } = escenario(caso.opciones);
    const esperado = render([...argumentos, `--escala=${caso.escala}`]);
    const r = m.ejecutar(e, caso.escala, 0);
    if (esperado.error !== undefined) {
      ++fallos;
      assert.equal(r.ok, false, caso.nombre);
      assert.equal(`velindor-render: error aritmético: ${r.fallo}\n`, esperado.error, caso.nombre);
      assert.equal(r.pixeles.length, r.ancho * r.alto * 4, caso.nombre);
      continue;
    }
    assert.equal(r.ok, true, `${caso.nombre}: ${r.fallo}`);
    assert.equal(r.fallo, null);
    assert.equal(r.ancho, esperado.imagen.ancho, caso.nombre);
    assert.equal(r.alto, esperado.imagen.alto, caso.nombre);
    assert.ok(r.pixeles instanceof Uint8Array);
    const distintos = r.pixeles.reduce((n, b, i) => n + (b !== esperado.imagen.rgba[i]), 0);
    assert.equal(distintos, 0, `${caso.nombre}: ${distintos} bytes distintos`);
    assert.equal(r.muestras, r.dominaMayor + r.dominaMenor);
    assert.equal(r.muestras, r.anillos * 361);
  }
  assert.equal(fallos, 2);

  // Every Solar System pair gives the five values velindor-render's --par
  // gives, to the last bit, and draws the same picture.
  const pares = m.pares();
  assert.equal(pares.length, m.cuerpos().length - 1);
  for (const par of pares) {
    const r = spawnSync(programa, ['--par', par.nombre, '--resumen'], { encoding: 'utf8' });
    assert.equal(r.status, 0, r.stderr);
    const resumen = JSON.parse(r.stdout);
    const c = par.campos;
    assert.deepEqual(
      [c.distancia.valor, c.radioMayor.valor, c.radioMenor.valor, c.masaMayor.valor, c.masaMenor.valor],
      [resumen.DistanciaCuerpos, resumen.RadioMayor, resumen.RadioMenor, resumen.MasaMayor, resumen.MasaMenor],
      par.nombre,
    );
    assert.equal(c.masaMenor.procedencia, resumen.fuentes.MasaMenor);
  }
  const titan = pares.find((p) => p.nombre === 'saturno-titan').campos;
  const valoresTitan = Object.fromEntries(Object.entries(titan).map(([k, v]) => [k, v.valor]));
  assert.deepEqual(m.ejecutar(valoresTitan, 1, 0).pixeles, render(['--par', 'saturno-titan']).imagen.rgba);

  // The hidden shortcut as velindor-render's --atajo.
  const atajo = render(['--atajo']);
  const r = m.ejecutar(m.atajo(), 1, 0);
  assert.deepEqual(r.pixeles, atajo.imagen.rgba);

  // The rest of the contract, briefly: the strict reading, the figures, the
  // readout, a view, the scale-bar helpers, and a bad escala.
  assert.deepEqual(m.leerNumero('5.98e24'), { ok: true, valor: 5.98e24 });
  assert.equal(m.leerNumero('1,5').ok, false);
  assert.equal(m.leerNumero(' 1').ok, false);
  assert.equal(presets.length, 16);
  assert.deepEqual(presets.find((p) => p.nombre === 'sol-jupiter'),
    { opcion: 'distancia', nombre: 'sol-jupiter', etiqueta: 'Sol-Júpiter', etiquetaEn: 'Sun-Jupiter', valor: 778e9 });
  const tl = escenario(tierraLuna).e;
  const f = m.figuras(tl);
  assert.equal(f.frontera.tipo, 'circulo');
  assert.equal(f.frontera.recta, null);
  const l = m.lectura(tl, f.puntoNeutro, 0);
  assert.ok(Math.abs(l.razon - 1) < 1e-12, `razón ${l.razon}`);
  assert.ok(l.domina === 'mayor' || l.domina === 'menor');
  assert.equal(l.dentro, null);
  assert.equal(m.lectura(tl, tl.distancia, 1).dentro, 'menor');
  assert.match(m.textosLectura(l, 1e3).d1, /^\d{3} \d{3}\.\d km$/);
  assert.deepEqual(m.notas({ ...tl, distancia: -tl.distancia }), ['distanciaNegativa']);
  // A fault's report in both languages.
  const cero = m.ejecutar({ ...tl, distancia: 0 }, 1, 0);
  assert.match(cero.fallo, /^Operación no válida\. |^División por cero\. /);
  assert.match(cero.falloEn, /^Invalid operation\. |^Division by zero\. /);
  const vista = m.mapaVista(tl, { ancho: 3, alto: 1, xCentro: tl.distancia, yCentro: 0, metrosPorPixel: 2e6 }, 0, 1);
  assert.deepEqual([...vista], [255, 255, 255, 255, 192, 192, 192, 255, 255, 255, 255, 255]);
  assert.equal(m.mapaVista(tl, { ancho: 3, alto: 2, xCentro: 0, yCentro: 0, metrosPorPixel: 1 }, 1, 9).length, 12);
  const banda = new Uint8Array(12);
  const vistaTres = { ancho: 3, alto: 1, xCentro: tl.distancia, yCentro: 0, metrosPorPixel: 2e6 };
  assert.equal(m.mapaVistaEn(tl, vistaTres, 0, 1, banda), banda);
  assert.deepEqual(banda, vista);
  assert.deepEqual(m.mapaVistaEn(tl, vistaTres, 0, 1, new Uint8Array(8)), vista);
  assert.equal(m.textoKilometros(384400000), '384 400 km');
  assert.equal(m.longitudRedonda(3.7e6), 2e6);
  // velindor-render's numbers, key and palette, for the explore view.
  assert.equal(m.textoLongitud(48188100000), '48,19 millones de km');
  // In English: a decimal point, the units' words in English, the figures the same.
  for (const [metros, texto] of [[0.2, '0.2 m'], [48188100000, '48.19 million km'], [384400000, '384 400 km']]) {
    assert.equal(m.textoLongitudIngles(metros), texto);
  }
  assert.equal(m.textoNumeroIngles(1.98840987e30), '1.988 × 10³⁰');
  assert.equal(m.textoLongitud(m.longitudRedondaEnSuUnidad(2.57e11)), '1 au');
  const clave = m.clave('tierra', 'luna');
  assert.equal(clave.dominaMayor, 'Domina la Tierra');
  assert.equal(clave.dominaMenor, 'Domina la Luna');
  assert.equal(clave.definicionG, 'g₁, g₂: gravedad de la Tierra y de la Luna');
  assert.equal(m.clave('', '7.37e22').dominaMenor, 'Domina el cuerpo menor');
  assert.equal(m.clave('sol', 'jupiter').noAEscalaMayor, 'Sol (no a escala)');
  assert.ok(m.cuerpoDiminuto(0.4) && !m.cuerpoDiminuto(3));
  // Each criterion's regions named as velindor-render's key names them; the
  // Roche bands' bounds swap when the minor body is the heavier.
  assert.deepEqual(m.textosRegiones(tl, 'aceleracion', 'tierra', 'luna'), ['Domina la Tierra', 'Domina la Luna']);
  assert.deepEqual(m.textosRegiones(tl, 'laplace', '', ''),
    ['Fuera de la esfera de influencia del cuerpo menor', 'Esfera de influencia del cuerpo menor']);
  assert.deepEqual(m.textosRegiones(tl, 'roche', 'tierra', 'luna'), [
    'Lóbulo de Roche de la Tierra', 'Lóbulo de Roche de la Luna', 'Φ(L1) < Φ < Φ(L2)',
    'Φ(L2) < Φ < Φ(L3)', 'Φ(L3) < Φ < Φ(L4)', 'Φ < Φ(L1), fuera de los lóbulos']);
  const pesado = { ...tl, masaMayor: tl.masaMenor, masaMenor: tl.masaMayor };
  assert.deepEqual(m.textosRegiones(pesado, 'roche', 'luna', 'tierra').slice(2, 5),
    ['Φ(L1) < Φ < Φ(L3)', 'Φ(L3) < Φ < Φ(L2)', 'Φ(L2) < Φ < Φ(L4)']);
  assert.deepEqual(m.textosRegiones(tl, 'ninguno', 'sol', 'jupiter'), ['Domina el Sol', 'Domina Júpiter']);
  for (const c of m.criterios()) {
    assert.equal(m.textosRegiones(tl, c.nombre, '', '').length, c.regiones.length, c.nombre);
  }
  const paleta = m.paleta();
  assert.equal(paleta.superposiciones.frontera.color, '#f0e442');
  assert.deepEqual(paleta.superposiciones.hill.guiones, [4, 2]);
  assert.equal(paleta.temas.claro.pagina, '#ffffff');
  assert.equal(m.ejecutar(tl, 17, 0).ok, false);
  assert.equal(m.ejecutar(tl, 1, -1).ok, false);
  assert.equal(m.ejecutar(tl, 1, 0x1000000).ok, false);
  // The background shows wherever the black one did.
  const negro = m.ejecutar(tl, 1, 0).pixeles;
  const azul = m.ejecutar(tl, 1, 0x102030).pixeles;
  let fondo = 0;
  for (let i = 0; i < negro.length; i += 4) {
    const esFondo = negro[i] === 0 && negro[i + 1] === 0 && negro[i + 2] === 0;
    fondo += esFondo;
    const esperado = esFondo ? [0x10, 0x20, 0x30, 255] : [...negro.subarray(i, i + 4)];
    if (esperado.some((b, k) => azul[i + k] !== b)) assert.fail(`píxel ${i / 4}`);
  }
  assert.ok(fondo > 1000, `${fondo} píxeles de fondo`);
  // Into the previous run's array: the same pixels in the same array; an
  // array of another size or kind is left alone and a new one is returned.
  const reusado = new Uint8Array(negro.length).fill(9);
  const en = m.ejecutarEn(tl, 1, 0x102030, reusado);
  assert.equal(en.pixeles, reusado);
  assert.deepEqual(reusado, azul);
  for (const otro of [new Uint8Array(negro.length - 4), new Uint8ClampedArray(negro.length), undefined, null, 7]) {
    const r = m.ejecutarEn(tl, 1, 0x102030, otro);
    assert.notEqual(r.pixeles, otro);
    assert.deepEqual(r.pixeles, azul);
  }
  // A run's progress: the rings' number before the first, with the span the
  // explore view needs, then the rings done, no sooner than 50 ms after the
  // last report; the picture the same. Here the first three reports each
  // take 60 ms, as if the rings between them had taken that long: each is
  // followed by another.
  const avances = [];
  const conAvance = m.ejecutarConAvance(tl, 1, 0x102030, undefined, (hechos, total, anchoTotal) => {
    const t = performance.now();
    avances.push({ hechos, total, anchoTotal, t });
    while (avances.length <= 3 && performance.now() - t < 60);
  });
  assert.deepEqual(conAvance.pixeles, azul);
  const { t: _, ...primero } = avances[0];
  assert.deepEqual(primero, { hechos: 0, total: avances[0].total, anchoTotal: conAvance.anchoTotal });
  assert.ok(avances[0].total >= conAvance.anillos - 1 && avances[0].total <= conAvance.anillos + 1, `${avances[0].total} ${conAvance.anillos}`);
  assert.ok(avances.length > 3, `${avances.length} avisos`);
  assert.ok(avances.every((a, i) => i === 0 || (a.hechos > avances[i - 1].hechos && a.hechos <= a.total && a.t - avances[i - 1].t >= 49)));
  assert.match(m.version(), /^\d+\.\d+\.\d+$/);
  // The criteria: the default one draws the view map as it always did;
  // Laplace's and Roche's read their own quantities and stop with the
  // run's fault report without two positive masses.
  assert.deepEqual(m.criterios().map((c) => c.nombre), ['aceleracion', 'laplace', 'roche']);
  assert.deepEqual(m.criterios()[2].regiones.map((r) => r.clave).slice(0, 2), ['mayor', 'menor']);
  const porDefecto = m.mapaCriterioEn(tl, 'aceleracion', vistaTres, 0, 1, undefined);
  assert.ok(porDefecto.ok);
  assert.deepEqual(porDefecto.pixeles, vista);
  const cerca = { ancho: 1, alto: 1, xCentro: tl.distancia + 4e6, yCentro: 0, metrosPorPixel: 1 };
  for (const c of ['laplace', 'roche']) {
    assert.deepEqual([...m.mapaCriterioEn(tl, c, cerca, 0, 1, undefined).pixeles], [255, 255, 255, 255]);
    const sinMasa = { ...tl, masaMenor: 0 };
    const r = m.mapaCriterioEn(sinMasa, c, cerca, 0, 1, undefined);
    assert.equal(r.ok, false);
    assert.match(r.fallo, /^Masas no positivas/);
    assert.equal(m.lecturaCriterio(sinMasa, c, 1, 1).ok, false);
  }
  const lap = m.lecturaCriterio(tl, 'laplace', tl.distancia + 4e6, 0);
  assert.equal(lap.region, 'menor');
  assert.ok(lap.cantidades.razonMarcoMenor < lap.cantidades.razonMarcoMayor);
  const roc = m.lecturaCriterio(tl, 'roche', tl.distancia * 3, 0);
  assert.equal(roc.region, 'exterior');
  assert.ok(roc.cantidades.phiMenosL1 < 0 && roc.cantidades.phi < 0);
  // The Lagrange points and the lobes' radii as velindor-render's summary
  // gives them, to the last few bits (the two C libraries differ there).
  const fc = m.figurasCriterio(tl, 'roche');
  const resumen = JSON.parse(spawnSync(programa, [...escenario(tierraLuna).argumentos, '--resumen'],
    { encoding: 'utf8' }).stdout);
  const cerca15 = (a, b) => Math.abs(a - b) <= 1e-14 * Math.abs(b);
  fc.lagrange.forEach((p, i) => {
    const q = resumen.puntosLagrange[`L${i + 1}`];
    assert.ok(cerca15(p.x, q.x) && (p.y === q.y || cerca15(p.y, q.y)), `L${i + 1}`);
  });
  assert.equal(fc.radioRocheMenor, null);
  const radios = m.radiosRoche(tl);
  assert.ok(Math.abs(radios.radioRocheMenor - resumen.radioRocheMenor) <= 1e-9 * resumen.radioRocheMenor);
  assert.equal(fc.lobulos.length, 2);
  assert.ok(fc.frontera.length === 2 && fc.frontera[0].length > 100);
  assert.equal(m.figurasCriterio(tl, 'aceleracion').frontera.length, 0);

  // Motion: C at the Lagrange points, the jacobi map at a C given as a
  // number or a point's name, a path and its dense output, the examples.
  const jl = m.jacobiLagrange(tl);
  assert.ok(jl.ok && jl.L1.adimensional > jl.L2.adimensional && jl.L3.adimensional > jl.L4.adimensional);
  assert.equal(jl.L4.adimensional, jl.L5.adimensional);
  assert.ok(Math.abs(jl.L1.si - jl.L1.adimensional * jl.unidadC) <= 1e-12 * jl.L1.si);
  assert.equal(m.jacobiLagrange({ ...tl, masaMenor: 0 }).ok, false);
  const l1 = fc.lagrange[0];
  const enL1 = m.lecturaJacobi(tl, 'L1', l1.x, l1.y);
  assert.ok(Math.abs(enL1.cantidades.jacobi - jl.L1.adimensional) <= 1e-13);
  assert.deepEqual([...m.mapaJacobiEn(tl, jl.L1.adimensional, vistaTres, 0, 1, undefined).pixeles],
    [...m.mapaJacobiEn(tl, 'L1', vistaTres, 0, 1, undefined).pixeles]);
  const curvas = m.curvasJacobi(tl, (jl.L1.adimensional + jl.L2.adimensional) / 2);
  assert.equal(curvas.curvas.length, 2);
  const luna = { x: tl.distancia + 3e7, y: 0, vx: 0, vy: -600 };
  const t = m.trayectoria(tl, luna, null, { porPaso: 4, uniformes: 11 });
  assert.ok(t.ok, t.fallo);
  assert.equal(t.fin.motivo, 'duracion');
  assert.equal(t.fin.t, jl.periodo);
  assert.equal(t.muestras.length % 5, 0);
  assert.equal(t.uniformes.length, 11 * 5);
  assert.equal(t.densos.length, (4 * (t.muestras.length / 5 - 1) + 1) * 5);
  assert.deepEqual([...t.muestras.subarray(0, 5)], [0, luna.x, luna.y, luna.vx, luna.vy]);
  assert.equal(t.muestras.at(-5), t.fin.t);
  assert.ok(t.derivaJacobi < 1e-11);
  // The same path whatever the number of points asked for.
  const t2 = m.trayectoria(tl, luna, null, { porPaso: 8, uniformes: 21 });
  assert.deepEqual([...t2.uniformes.subarray(10, 15)], [...t.uniformes.subarray(5, 10)]);
  const dentro = m.trayectoria(tl, { x: tl.distancia, y: 0, vx: 0, vy: 0 }, 1000, {});
  assert.equal(dentro.ok, false);
  assert.match(dentro.fallo, /dentro del cuerpo menor/);
  assert.match(dentro.falloEn, /inside the minor body/);
  assert.equal(m.trayectoria(tl, luna, -1, {}).ok, false);
  const inercial = m.inercial(tl, t.muestras.subarray(0, 5));
  assert.equal(inercial.length, 5);
  const nombres = m.ejemplosTrayectoria(tl, 'tierra-luna').map((e) => e.nombre);
  assert.deepEqual(nombres, ['renacuajo', 'lyapunov-l1', 'retrograda', 'captura-l1', 'escape-l1']);
  assert.ok(m.ejemplosTrayectoria(tl, 'sol-jupiter').some((e) => e.nombre === 'troyano'));
  // The forbidden region alone, to lay over any map while a launch is
  // dragged: the jacobi map's forbidden pixels, opaque in their colour, and
  // nothing else.
  const color = m.criterioJacobi().regiones.find((r) => r.clave === 'prohibida').color;
  const prohibida = [color >> 16, (color >> 8) & 0xff, color & 0xff, 255];
  const vistaL2 = { ancho: 64, alto: 48, xCentro: tl.distancia * 0.9, yCentro: 0, metrosPorPixel: tl.distancia / 100 };
  const mapaL2 = m.mapaJacobiEn(tl, 'L2', vistaL2, 0, 48, undefined).pixeles;
  const mascara = m.mascaraJacobi(tl, 'L2', vistaL2, 0, 48);
  assert.ok(mascara.ok);
  let prohibidos = 0;
  for (let i = 0; i < mapaL2.length; i += 4) {
    const es = [...mapaL2.subarray(i, i + 3)].join() === prohibida.slice(0, 3).join();
    prohibidos += es;
    assert.deepEqual([...mascara.pixeles.subarray(i, i + 4)], es ? prohibida : [0, 0, 0, 0]);
  }
  assert.ok(prohibidos > 100 && prohibidos < 64 * 48, `${prohibidos}`);
  assert.equal(m.mascaraJacobi({ ...tl, masaMenor: 0 }, 'L1', vistaL2, 0, 48).ok, false);
  console.log(`velindor_nucleo: ${casos.length + 1} escenarios iguales a velindor-render`);
} finally {
  rmSync(carpeta, { recursive: true, force: true });
}
