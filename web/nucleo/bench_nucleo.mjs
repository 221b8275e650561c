// Benchmarks of the WebAssembly core under node: "Ejecutar" for the Earth and
// the Moon (the ring map at escala 1 and 2, the picture copied out), the
// explore view's dense map at one megapixel on one thread, and each
// criterion's map of half the page's megapixel (what each of its two workers
// draws) at the page's default view and at its view of the minor body.
//   node bench_nucleo.mjs <velindor_nucleo.mjs>
import { pathToFileURL } from 'node:url';

const [rutaModulo] = process.argv.slice(2);
const { default: createVelindor } = await import(pathToFileURL(rutaModulo).href);
const m = await createVelindor();

const tierraLuna = {
  distancia: 384400000, radioMayor: 6378000, radioMenor: 1740000, masaMayor: 5.98e24, masaMenor: 7.37e22,
};

// Per call, after `veces` unmeasured calls: the median wall time of `veces`
// calls and the processor time of all of them averaged (on a busy machine
// the second is the steadier).
function medir(veces, f) {
  for (let i = 0; i < veces; ++i) f();
  const tiempos = [];
  const cpu = process.cpuUsage();
  for (let i = 0; i < veces; ++i) {
    const t = process.hrtime.bigint();
    f();
    tiempos.push(Number(process.hrtime.bigint() - t) / 1e6);
  }
  const { user, system } = process.cpuUsage(cpu);
  tiempos.sort((a, b) => a - b);
  return { pared: tiempos[Math.floor(tiempos.length / 2)], cpu: (user + system) / 1000 / veces };
}

function texto({ pared, cpu }, unidades, nombre) {
  return `${pared.toFixed(2)} ms (procesador ${cpu.toFixed(2)} ms), ` +
         `${((cpu * 1e6) / unidades).toFixed(1)} ns de procesador por ${nombre}`;
}

for (const escala of [1, 2]) {
  let muestras = 0;
  const t = medir(100, () => {
    muestras = m.ejecutar(tierraLuna, escala, 0).muestras;
  });
  console.log(`Ejecutar Tierra-Luna escala ${escala}: ${texto(t, muestras, 'muestra')} (${muestras} muestras)`);
}

const vista = { ancho: 1024, alto: 1024, xCentro: 3.46e8, yCentro: 0, metrosPorPixel: 2e4 };
const t = medir(20, () => m.mapaVista(tierraLuna, vista, 0, vista.alto));
console.log(`mapaVista 1024 x 1024, un hilo: ${texto(t, vista.ancho * vista.alto, 'píxel')}`);

// The page's default view (the pair three distances wide, centred between
// them) and its view of the minor body by each criterion, 1024 x 1024; the
// top half, as one worker draws it into a buffer kept from call to call.
const lado = 1024;
const completa = { ancho: lado, alto: lado, xCentro: tierraLuna.distancia / 2, yCentro: 0,
                   metrosPorPixel: (tierraLuna.distancia * 3) / lado };
const destino = new Uint8Array(lado * (lado / 2) * 4);
const criterios = [
  ['aceleracion', (v) => m.mapaVistaEn(tierraLuna, v, 0, lado / 2, destino)],
  ['laplace', (v) => m.mapaCriterioEn(tierraLuna, 'laplace', v, 0, lado / 2, destino)],
  ['roche', (v) => m.mapaCriterioEn(tierraLuna, 'roche', v, 0, lado / 2, destino)],
  ['jacobi L1', (v) => m.mapaJacobiEn(tierraLuna, 'L1', v, 0, lado / 2, destino)],
  ['jacobi 3.05', (v) => m.mapaJacobiEn(tierraLuna, 3.05, v, 0, lado / 2, destino)],
];
for (const [nombre, dibujar] of criterios) {
  const criterio = nombre.split(' ')[0];
  const e = m.encuadreMenor(tierraLuna, criterio, lado, lado);
  for (const [cual, v] of [['completa', completa], ['al menor', { ...completa, ...e }]]) {
    const t = medir(20, () => dibujar(v));
    console.log(`${nombre}, ${cual}, 1024 x 512: ${texto(t, lado * (lado / 2), 'píxel')}`);
  }
}
