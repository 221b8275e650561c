// Writes the core's constant tables (the presets, the Solar System's bodies
// and pairs, the shortcut's values, the criteria and their regions' colours
// (the jacobi criterion's too),
// the overlays' palette) as one JSON file, from the module itself,
// when the module is built. The page reads them from there on start-up
// instead of asking its instance of the core, which keeps that work off the
// main thread; the page's tests check the file against the module.
//   node escribir_tablas.mjs <velindor_nucleo.mjs> <salida.json>
import { writeFileSync } from 'node:fs';
import { pathToFileURL } from 'node:url';

const [rutaModulo, salida] = process.argv.slice(2);
const { default: createVelindor } = await import(pathToFileURL(rutaModulo).href);
const m = await createVelindor();
const tablas = {
  presets: m.presets(),
  cuerpos: m.cuerpos(),
  pares: m.pares(),
  atajo: m.atajo(),
  criterios: m.criterios(),
  criterioJacobi: m.criterioJacobi(),
  paleta: m.paleta(),
};
writeFileSync(salida, `${JSON.stringify(tablas)}\n`);
