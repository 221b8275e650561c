// The painter's worker: the page hands it the explore view's canvas and the
// ring map's, then the scenes to draw and the ring map's pictures. It also
// starts the core's workers the page asks for, each with a port to the page
// and one to this worker: the explore frames' bands (and the forbidden
// region's) come from them straight here, moved and not copied, and each
// buffer goes back to its worker once its rows are in the frame. A frame
// whose rows are all in is drawn at once under the latest scene. A drawing,
// and a frame, are answered once on screen (the worker's next animation
// frame), so that what the page reads from its canvas then is that frame.
import { atender, Pintor } from './pintor.js';

let pintor = null;
let mapa = null;  // the ring map's context: its pictures shown as they come
const trabajadores = new Map();  // the core's workers started for the page, by number

const siguienteCuadro = (f) =>
  self.requestAnimationFrame ? self.requestAnimationFrame(() => f()) : setTimeout(f, 16);

// A frame put in place and drawn: the page hears of it once it is on screen.
const alCuadro = (r) => siguienteCuadro(() => self.postMessage({ ...r, hecho: performance.timeOrigin + performance.now() }));

// A worker of the core for the page, which talks to it through `puerto`
// and sends its bands here through a port of their own.
function trabajador(numero, puerto) {
  const w = new Worker(new URL('./trabajador.js', import.meta.url), { type: 'module' });
  w.onerror = (e) => {
    e.preventDefault();
    self.postMessage({ tipo: 'fallo', trabajador: numero });
  };
  const bandas = new MessageChannel();
  bandas.port1.onmessage = ({ data }) => {
    if (!pintor || data.tipo !== 'banda') return;
    atender(pintor, data, alCuadro).then((r) => {
      if (data.devolver && r?.buffer) bandas.port1.postMessage({ tipo: 'devolver', buffer: r.buffer }, [r.buffer]);
    });
  };
  w.postMessage({ tipo: 'puerto', puerto, pintor: bandas.port2 }, [puerto, bandas.port2]);
  trabajadores.set(numero, { w, bandas: bandas.port1 });
}

async function png(data) {
  const lienzo = data.cual === 'mapa' ? mapa?.canvas : pintor?.ctx.canvas;
  try {
    return lienzo ? await lienzo.convertToBlob({ type: 'image/png' }) : null;
  } catch {
    return null;
  }
}

self.onmessage = async ({ data }) => {
  switch (data.tipo) {
    case 'lienzo':
      if (data.cual === 'mapa') mapa = data.lienzo.getContext('bitmaprenderer');
      else pintor = new Pintor(data.lienzo.getContext('2d', { alpha: false }), (ancho, alto) => new OffscreenCanvas(ancho, alto));
      return;
    case 'mapa':
      if (!mapa) return;
      mapa.canvas.width = data.ancho;
      mapa.canvas.height = data.alto;
      if (data.imagen) mapa.transferFromImageBitmap(data.imagen);
      siguienteCuadro(() => self.postMessage({ tipo: 'dibujado', id: data.id }));
      return;
    case 'trabajador':
      trabajador(data.trabajador, data.puerto);
      return;
    case 'terminarTrabajador':
      trabajadores.get(data.trabajador)?.w.terminate();
      trabajadores.get(data.trabajador)?.bandas.close();
      trabajadores.delete(data.trabajador);
      return;
    case 'png':
      self.postMessage({ tipo: 'png', id: data.id, blob: await png(data) });
      return;
    default: {
      if (!pintor) return;
      const respuesta = await atender(pintor, data, alCuadro);
      if (!respuesta) return;
      if (respuesta.tipo === 'dibujado') siguienteCuadro(() => self.postMessage(respuesta));
      else self.postMessage(respuesta, respuesta.buffer ? [respuesta.buffer] : []);
    }
  }
};
