// A Web Worker with its own instance of the core. It computes a run's picture
// or a band of rows of the explore view and hands the pixels back as a
// transferred buffer.
import createVelindor from '@nucleo';

const nucleo = createVelindor();

// A buffer of its own (not a view on the module's memory) that can be moved.
function propio(pixeles) {
  const enteros = pixeles.byteOffset === 0 && pixeles.byteLength === pixeles.buffer.byteLength;
  return enteros && pixeles.buffer instanceof ArrayBuffer ? pixeles.buffer : pixeles.slice().buffer;
}

self.onmessage = async ({ data }) => {
  const m = await nucleo;
  if (data.tipo === 'listo') {
    self.postMessage({ id: data.id });
  } else if (data.tipo === 'mapa') {
    const { escenario, vista, filaInicio, filaFin } = data;
    const pixeles = propio(m.mapaVista(escenario, vista, filaInicio, filaFin));
    self.postMessage({ id: data.id, filaInicio, filaFin, pixeles }, [pixeles]);
  } else if (data.tipo === 'ejecutar') {
    const t0 = performance.now();
    const r = m.ejecutar(data.escenario, data.escala, data.fondo);
    const ms = performance.now() - t0;
    const pixeles = propio(r.pixeles);
    self.postMessage({ id: data.id, resultado: { ...r, pixeles }, ms }, [pixeles]);
  }
};
