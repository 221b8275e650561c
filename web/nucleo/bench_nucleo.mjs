// Benchmarks of the WebAssembly core under node: "Ejecutar" for the Earth and
// the Moon (the ring map at escala 1 and 2, the picture copied out), and the
// explore view's dense map at one megapixel on one thread.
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
