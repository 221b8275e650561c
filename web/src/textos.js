// The page's texts in Spanish (the desktop's own wording where it shows the
// same thing) and English. Elements carry data-t (text), data-t-aria
// (aria-label) or data-t-title (title) with a key of this table.

const textos = {
  es: {
    titulo: 'Velindor: dónde domina la gravedad de cada cuerpo',
    descripcion: 'Velindor: dónde domina la gravedad de cada uno de dos cuerpos celestes',
    'elegir-distancia': 'Valor predefinido de la distancia',
    'elegir-radio-mayor': 'Valor predefinido del radio del mayor',
    'elegir-radio-menor': 'Valor predefinido del radio del menor',
    'elegir-masa-mayor': 'Valor predefinido de la masa del mayor',
    'elegir-masa-menor': 'Valor predefinido de la masa del menor',
    ejemplos: 'Ejemplos',
    claveMarcaMenor: 'Círculo amarillo: dónde está el cuerpo menor, demasiado pequeño para verse como disco',
    clave: 'Clave',
    'ejemplo-paradoja': 'La paradoja Sol–Tierra–Luna',
    'ejemplo-caronte': 'Los lóbulos de Roche de Plutón y Caronte',
    'ejemplo-laplace': 'La esfera de influencia de la Luna',
    'ejemplo-lagrange': 'Los puntos de Lagrange de Sol–Júpiter',
    campoMaloPrimero: '{campo}: {motivo}. Corríjalo y pulse «Ejecutar».',
    enlaceIncompleto: 'El enlace no daba {campos}: se usan los valores del atajo Tierra-Luna.',
    ejecucionLarga: 'Ejecución larga: {anillos} anillos (hechos {hechos}); puede tardar.',
    detener: 'Detener',
    detenida: 'Ejecución detenida: el mapa de anillos muestra aún el escenario anterior.',
    detenidaSinMapa: 'Ejecución detenida antes de terminar.',
    errorOrbita: 'No es un número finito mayor que 0',
    archivoMapa: 'velindor-mapa.png',
    archivoExplorar: 'velindor-explorar.png',
    campoMalo: '{campo}: {motivo}. Corríjalo y pulse «Ejecutar»; los mapas muestran aún el escenario anterior.',
    dentroMayor: 'Dentro del cuerpo mayor: las fórmulas de fuera no valen aquí',
    dentroMenor: 'Dentro del cuerpo menor: las fórmulas de fuera no valen aquí',
    'nota-distanciaNegativa': 'Distancia negativa: el cuerpo menor queda al otro lado del mayor (a su izquierda), y el dibujo lo toma tal cual.',
    'nota-masaMayorNegativa': 'Masa del mayor negativa: su «atracción» sale negativa, una repulsión que no existe, y el mapa la compara con su signo.',
    'nota-masaMenorNegativa': 'Masa del menor negativa: su «atracción» sale negativa, una repulsión que no existe, y el mapa la compara con su signo.',
    'nota-radioMayorNegativo': 'Radio del mayor negativo: el cuerpo no tiene interior, y no se dibuja su disco en el mapa explorable.',
    'nota-radioMenorNegativo': 'Radio del menor negativo: el cuerpo no tiene interior, y no se dibuja su disco en el mapa explorable.',
    'nota-solapados': 'Los cuerpos se solapan: la distancia entre los centros es menor que la suma de los radios; el menor se dibuja encima del mayor.',
    mapaError: 'Error aritmético: vea el informe junto al mapa.',
    subtitulo: 'Dónde domina la gravedad de cada uno de dos cuerpos celestes',
    cambiarIdioma: 'English',
    datos: 'Datos',
    'campo-distancia': 'Distancia entre los cuerpos',
    'campo-radio-mayor': 'Radio del mayor',
    'campo-radio-menor': 'Radio del menor',
    'campo-masa-mayor': 'Masa del mayor',
    'campo-masa-menor': 'Masa del menor',
    elegir: 'Valor predefinido',
    sistemaSolar: 'Sistema Solar',
    parPrimario: 'Cuerpo mayor',
    parSecundario: 'Cuerpo menor, que lo orbita',
    elegirCuerpo: '—',
    sistemaSolarAyuda:
      'Valores publicados: radios medios, masas GM / G con G = 6.67430e-11 (CODATA 2018) y el semieje mayor como distancia. Junto a cada campo, su incertidumbre y su fuente.',
    valoresEscritorio: 'Valores del programa de escritorio',
    sinIncertidumbre: 'sin incertidumbre indicada',
    otro: 'Otros',
    atajoOpcion: 'Atajo Tierra-Luna',
    valorEscrito: 'Valor',
    ejecutar: 'Ejecutar',
    atajo: 'Atajo Tierra-Luna',
    copiar: 'Copiar enlace',
    copiado: 'Enlace copiado',
    copiarOrden: 'Copiar la orden de esta vista',
    ordenCopiada: 'Orden de velindor-render copiada',
    errorVacio: 'Falta el valor',
    errorNumero: 'No es un número finito ni un valor predefinido',
    mapa: 'Mapa de anillos',
    mapaAria: 'Mapa de anillos: verde azulado donde domina el cuerpo mayor, blanco donde domina el menor',
    informe: 'Error aritmético',
    claveMayor: 'Verde azulado: domina {cuerpo}',
    claveMenor: 'Blanco: domina {cuerpo}',
    claveEjes: 'Rojo: los ejes del dibujo, el horizontal por los centros de los dos cuerpos, el vertical en su borde izquierdo',
    cuerpoMayor: 'el cuerpo mayor',
    cuerpoMenor: 'el cuerpo menor',
    cuerpoMayorNombre: 'el cuerpo mayor ({nombre})',
    cuerpoMenorNombre: 'el cuerpo menor ({nombre})',
    resumen: '{anillos} anillos, {muestras} puntos: {mayor} del mayor, {menor} del menor',
    descargar: 'Descargar PNG',
    explorar: 'Explorar',
    explorarAyuda:
      'Arrastre o use las flechas para desplazarse; rueda, pellizco o + y − para acercar. Pase o toque un punto para leerlo.',
    explorarAria: 'Mapa exacto explorable',
    acercar: 'Acercar',
    alejar: 'Alejar',
    completa: 'Vista completa',
    alMenor: 'Al cuerpo menor',
    superponer: 'Superponer',
    frontera: 'Frontera',
    definicionG: 'g₁, g₂: gravedad del cuerpo mayor y del cuerpo menor',
    neutro: 'Punto neutro',
    hill: 'Esfera de Hill',
    esferaSinValidez: '{esfera}: no se dibuja, {nota}',
    laplace: 'Esfera de Laplace',
    dominaMayor: 'Domina el mayor',
    dominaMenor: 'Domina el menor',
    aumento: 'Aumento',
    lectura: 'Lectura',
    lecturaVacia: 'Pase el puntero o toque un punto del mapa explorable.',
    d1: 'Distancia al centro del mayor',
    d2: 'Distancia al centro del menor',
    g1: 'g₁ (mayor)',
    g2: 'g₂ (menor)',
    razon: 'g₁ / g₂',
    domina: 'Atrae más',
    d1Corto: 'd₁ (mayor)',
    d2Corto: 'd₂ (menor)',
    g1Corto: 'g₁',
    g2Corto: 'g₂',
    razonCorto: 'g₁/g₂',
    dominaCorto: 'Atrae más',
    mayor: 'el cuerpo mayor',
    menor: 'el cuerpo menor',
    deslizadores: 'En vivo',
    deslizadoresAyuda: 'Escala logarítmica; el mapa explorable sigue al deslizador y al soltarlo se ejecuta.',
    'vivo-masa-mayor': 'Masa del mayor',
    'vivo-masa-menor': 'Masa del menor',
    'vivo-distancia': 'Distancia',
    cargando: 'Cargando…',
    criterio: 'Criterio',
    'criterio-aceleracion': 'Aceleración',
    'criterio-laplace': 'Laplace',
    'criterio-roche': 'Roche',
    'pregunta-aceleracion': '¿Quién atrae más?',
    'pregunta-laplace': '¿Alrededor de qué cuerpo es más sencillo el movimiento?',
    'pregunta-roche': '¿En el lóbulo de quién está, en el sistema que gira con ellos?',
    'region-aceleracion-mayor': 'Domina el mayor',
    'region-aceleracion-menor': 'Domina el menor',
    'region-laplace-mayor': 'Fuera de la esfera de influencia del menor',
    'region-laplace-menor': 'Esfera de influencia del menor',
    'region-roche-mayor': 'Lóbulo del mayor',
    'region-roche-menor': 'Lóbulo del menor',
    'region-roche-banda1': 'Sobre Φ(L1), bajo el siguiente punto colineal',
    'region-roche-banda2': 'Entre Φ(L2) y Φ(L3)',
    'region-roche-banda3': 'Hasta Φ(L4)',
    'region-roche-exterior': 'Región exterior (bajo Φ(L1))',
    'frontera-laplace': 'Frontera: esfera de influencia exacta',
    'frontera-roche': 'Frontera: lóbulos de Roche',
    'frontera-jacobi': 'Frontera: curvas de velocidad nula (2Ω = C)',
    lagrange: 'Puntos de Lagrange',
    roche: 'Lóbulos de Roche',
    orbita: 'Órbita',
    orbitaRadio: 'Radio de la órbita (m)',
    razonMarcoMenor: 'Perturbación / atracción, desde el menor',
    razonMarcoMayor: 'Perturbación / atracción, desde el mayor',
    phi: 'Φ',
    phiMenosL1: 'Φ − Φ(L1)',
    regionCriterio: 'Región',
    'region-laplace': 'Región por Laplace',
    'region-roche': 'Región por Roche',
    'criterio-jacobi': 'Jacobi',
    'pregunta-jacobi': '¿adónde puede llegar?',
    constanteJacobi: 'Constante de Jacobi C',
    marcasJacobi: 'C de cada punto de Lagrange',
    movimiento: 'Movimiento',
    movimientoAyuda:
      'Con «Lanzar arrastrando» pulsado, pulse en el mapa donde parte la partícula y arrastre: la flecha es su velocidad en el sistema que gira con los cuerpos, y mientras arrastra se ve la región prohibida para su C. Al soltar, parte. La rueda, el pellizco y las teclas siguen moviendo la vista.',
    lanzarArrastrando: 'Lanzar arrastrando',
    velocidad: 'Velocidad',
    velocidadPeriodos: '{n} periodos por segundo',
    velocidadUnPeriodo: '1 periodo por segundo',
    velocidadInstante: 'al instante',
    duracionPeriodos: 'Duración (periodos)',
    inercial: 'Visto sin girar, desde el baricentro',
    vx: 'vx (m/s)',
    vy: 'vy (m/s)',
    lanzarDesdeLectura: 'Lanzar desde el punto leído',
    ejemplosTrayectoria: 'Trayectorias de ejemplo',
    trayectorias: 'Trayectorias',
    limpiarTrayectorias: 'Borrar las trayectorias',
    quitar: 'Quitar',
    quitarTrayectoria: 'Quitar la trayectoria {n}',
    finDuracion: 'sigue hasta el final',
    finChoqueMayor: 'choca con el cuerpo mayor',
    finChoqueMenor: 'choca con el cuerpo menor',
    trayectoriaTexto: '{n}: C = {c}; {fin} a los {dias} días',
    lanzamientoTexto: 'Lanzamiento: v = {v} m/s, C = {c}',
    sinPuntoLeido: 'Lea antes un punto del mapa (tóquelo o use las flechas).',
    'ejemplo-renacuajo': 'Renacuajo en torno a L4',
    'ejemplo-herradura': 'Herradura',
    'ejemplo-lyapunov-l1': 'Órbita en torno a L1',
    'ejemplo-retrograda': 'Retrógrada en torno al menor',
    'ejemplo-captura-l1': 'Captura por el cuello de L1',
    'ejemplo-escape-l1': 'Escape por el cuello de L1',
    'ejemplo-troyano': 'Troyano',
    trayectoriaImposible: 'No se puede lanzar desde ahí',
    jacobiPunto: '2Ω: la C de una partícula en reposo aquí',
    jacobiPuntoCorto: '2Ω',
    'region-jacobi-mayor': 'Dominio del cuerpo mayor',
    'region-jacobi-menor': 'Dominio del cuerpo menor',
    'region-jacobi-exterior': 'Dominio exterior',
    'region-jacobi-prohibida': 'Prohibida a esta C',
    'region-jacobi': 'Región por Jacobi',
  },
  en: {
    titulo: 'Velindor: where each body’s gravity dominates',
    descripcion: 'Velindor: where the gravity of each of two celestial bodies dominates',
    'elegir-distancia': 'Preset distance',
    'elegir-radio-mayor': 'Preset radius of the major body',
    'elegir-radio-menor': 'Preset radius of the minor body',
    'elegir-masa-mayor': 'Preset mass of the major body',
    'elegir-masa-menor': 'Preset mass of the minor body',
    ejemplos: 'Examples',
    claveMarcaMenor: 'Yellow circle: where the minor body is, too small to be seen as a disk',
    clave: 'Key',
    'ejemplo-paradoja': 'The Sun–Earth–Moon paradox',
    'ejemplo-caronte': 'The Roche lobes of Pluto and Charon',
    'ejemplo-laplace': 'The Moon’s sphere of influence',
    'ejemplo-lagrange': 'The Sun–Jupiter Lagrange points',
    campoMaloPrimero: '{campo}: {motivo}. Correct it and press “Run”.',
    enlaceIncompleto: 'The link did not give {campos}: the Earth-Moon shortcut’s values are used.',
    ejecucionLarga: 'Long run: {anillos} rings ({hechos} done); it may take a while.',
    detener: 'Stop',
    detenida: 'Run stopped: the ring map still shows the previous scenario.',
    detenidaSinMapa: 'Run stopped before it finished.',
    errorOrbita: 'Not a finite number greater than 0',
    archivoMapa: 'velindor-ring-map.png',
    archivoExplorar: 'velindor-explore.png',
    claveDomina: '{cuerpo} dominates',
    noAEscala: '{cuerpo} (not to scale)',
    definicionGNombres: 'g₁, g₂: gravity of {mayor} and of {menor}',
    'region-laplace-menor-nombre': '{cuerpo}’s sphere of influence',
    'region-laplace-mayor-nombre': '{cuerpo}’s sphere of influence excluded',
    'region-roche-mayor-nombre': '{cuerpo}’s Roche lobe',
    'region-roche-menor-nombre': '{cuerpo}’s Roche lobe',
    cuerpoMayorCorto: 'major body',
    cuerpoMenorCorto: 'minor body',
    campoMalo: '{campo}: {motivo}. Correct it and press “Run”; the maps still show the previous scenario.',
    dentroMayor: 'Inside the major body: the outside formulas do not hold here',
    dentroMenor: 'Inside the minor body: the outside formulas do not hold here',
    'nota-distanciaNegativa': 'Negative distance: the minor body stands on the major body’s other side (to its left), and the drawing takes it as it is.',
    'nota-masaMayorNegativa': 'Negative major mass: its “pull” comes out negative, a repulsion that does not exist, and the map compares it with its sign.',
    'nota-masaMenorNegativa': 'Negative minor mass: its “pull” comes out negative, a repulsion that does not exist, and the map compares it with its sign.',
    'nota-radioMayorNegativo': 'Negative major radius: the body has no inside, and the explorable map draws no disk for it.',
    'nota-radioMenorNegativo': 'Negative minor radius: the body has no inside, and the explorable map draws no disk for it.',
    'nota-solapados': 'The bodies overlap: the distance between the centres is less than the sum of the radii; the minor one is drawn over the major one.',
    mapaError: 'Arithmetic error: see the report beside the map.',
    subtitulo: 'Where the gravity of each of two celestial bodies dominates',
    cambiarIdioma: 'Español',
    datos: 'Data',
    'campo-distancia': 'Distance between bodies',
    'campo-radio-mayor': 'Radius of the major body',
    'campo-radio-menor': 'Radius of the minor body',
    'campo-masa-mayor': 'Mass of the major body',
    'campo-masa-menor': 'Mass of the minor body',
    elegir: 'Preset',
    sistemaSolar: 'Solar System',
    parPrimario: 'Major body',
    parSecundario: 'Minor body, orbiting it',
    elegirCuerpo: '—',
    sistemaSolarAyuda:
      'Published values: mean radii, masses GM / G with G = 6.67430e-11 (CODATA 2018), and the semi-major axis as the distance. Beside each field, its uncertainty and source.',
    valoresEscritorio: 'Desktop program’s values',
    sinIncertidumbre: 'no uncertainty given',
    otro: 'Other',
    atajoOpcion: 'Earth-Moon shortcut',
    valorEscrito: 'Value',
    ejecutar: 'Run',
    atajo: 'Earth-Moon shortcut',
    copiar: 'Copy link',
    copiado: 'Link copied',
    copiarOrden: 'Copy the command for this view',
    ordenCopiada: 'velindor-render command copied',
    errorVacio: 'Missing value',
    errorNumero: 'Not a finite number nor a preset',
    mapa: 'Ring map',
    mapaAria: 'Ring map: teal where the major body dominates, white where the minor one does',
    informe: 'Arithmetic error',
    claveMayor: 'Teal: {cuerpo} dominates',
    claveMenor: 'White: {cuerpo} dominates',
    claveEjes: 'Red: the drawing’s axes, the horizontal one through both bodies’ centres, the vertical one at its left edge',
    cuerpoMayor: 'the major body',
    cuerpoMenor: 'the minor body',
    cuerpoMayorNombre: 'the major body ({nombre})',
    cuerpoMenorNombre: 'the minor body ({nombre})',
    resumen: '{anillos} rings, {muestras} points: {mayor} major, {menor} minor',
    descargar: 'Download PNG',
    explorar: 'Explore',
    explorarAyuda:
      'Drag or use the arrow keys to pan; wheel, pinch or + and − to zoom. Hover or tap a point to read it.',
    explorarAria: 'Explorable exact map',
    acercar: 'Zoom in',
    alejar: 'Zoom out',
    completa: 'Whole system',
    alMenor: 'To the minor body',
    superponer: 'Overlays',
    frontera: 'Boundary',
    definicionG: 'g₁, g₂: gravity of the major and of the minor body',
    neutro: 'Neutral point',
    hill: 'Hill sphere',
    esferaSinValidez: '{esfera}: not drawn, the formula assumes m ≪ M and here m ≥ M',
    laplace: 'Laplace sphere',
    dominaMayor: 'Major dominates',
    dominaMenor: 'Minor dominates',
    aumento: 'Magnification',
    lectura: 'Readout',
    lecturaVacia: 'Hover over or tap a point of the explorable map.',
    d1: 'Distance to the major centre',
    d2: 'Distance to the minor centre',
    g1: 'g₁ (major)',
    g2: 'g₂ (minor)',
    razon: 'g₁ / g₂',
    domina: 'Pulls harder',
    d1Corto: 'd₁ (major)',
    d2Corto: 'd₂ (minor)',
    g1Corto: 'g₁',
    g2Corto: 'g₂',
    razonCorto: 'g₁/g₂',
    dominaCorto: 'Pulls harder',
    mayor: 'the major body',
    menor: 'the minor body',
    deslizadores: 'Live',
    deslizadoresAyuda: 'Logarithmic scale; the explorable map follows the slider, and releasing it runs.',
    'vivo-masa-mayor': 'Major mass',
    'vivo-masa-menor': 'Minor mass',
    'vivo-distancia': 'Distance',
    cargando: 'Loading…',
    criterio: 'Criterion',
    'criterio-aceleracion': 'Acceleration',
    'criterio-laplace': 'Laplace',
    'criterio-roche': 'Roche',
    'pregunta-aceleracion': 'Who pulls harder?',
    'pregunta-laplace': 'About which body is the motion simpler?',
    'pregunta-roche': 'Whose lobe is it in, in the frame that turns with them?',
    'region-aceleracion-mayor': 'Major dominates',
    'region-aceleracion-menor': 'Minor dominates',
    'region-laplace-mayor': "Outside the minor body's sphere of influence",
    'region-laplace-menor': "Minor body's sphere of influence",
    'region-roche-mayor': "Major body's lobe",
    'region-roche-menor': "Minor body's lobe",
    'region-roche-banda1': 'Above Φ(L1), below the next collinear point',
    'region-roche-banda2': 'Between Φ(L2) and Φ(L3)',
    'region-roche-banda3': 'Up to Φ(L4)',
    'region-roche-exterior': 'Outer region (below Φ(L1))',
    'frontera-laplace': 'Boundary: exact sphere of influence',
    'frontera-roche': 'Boundary: Roche lobes',
    'frontera-jacobi': 'Boundary: zero-velocity curves (2Ω = C)',
    lagrange: 'Lagrange points',
    roche: 'Roche lobes',
    orbita: 'Orbit',
    orbitaRadio: 'Orbit radius (m)',
    razonMarcoMenor: 'Perturbation / pull, about the minor body',
    razonMarcoMayor: 'Perturbation / pull, about the major body',
    phi: 'Φ',
    phiMenosL1: 'Φ − Φ(L1)',
    regionCriterio: 'Region',
    'region-laplace': 'Region by Laplace',
    'region-roche': 'Region by Roche',
    'criterio-jacobi': 'Jacobi',
    'pregunta-jacobi': 'where can it go?',
    constanteJacobi: 'Jacobi constant C',
    marcasJacobi: 'Each Lagrange point’s C',
    movimiento: 'Motion',
    movimientoAyuda:
      'With “Launch by dragging” on, press on the map where the particle starts and drag: the arrow is its velocity in the frame that turns with the bodies, and while you drag the region forbidden to its C shows. Release to launch. Wheel, pinch and keys still move the view.',
    lanzarArrastrando: 'Launch by dragging',
    velocidad: 'Speed',
    velocidadPeriodos: '{n} periods a second',
    velocidadUnPeriodo: '1 period a second',
    velocidadInstante: 'at once',
    duracionPeriodos: 'Duration (periods)',
    inercial: 'Seen from the barycentre, not turning',
    vx: 'vx (m/s)',
    vy: 'vy (m/s)',
    lanzarDesdeLectura: 'Launch from the point read',
    ejemplosTrayectoria: 'Example paths',
    trayectorias: 'Paths',
    limpiarTrayectorias: 'Clear the paths',
    quitar: 'Remove',
    quitarTrayectoria: 'Remove path {n}',
    finDuracion: 'runs to the end',
    finChoqueMayor: 'hits the major body',
    finChoqueMenor: 'hits the minor body',
    trayectoriaTexto: '{n}: C = {c}; {fin} after {dias} days',
    lanzamientoTexto: 'Launch: v = {v} m/s, C = {c}',
    sinPuntoLeido: 'Read a point of the map first (tap it or use the arrow keys).',
    'ejemplo-renacuajo': 'Tadpole about L4',
    'ejemplo-herradura': 'Horseshoe',
    'ejemplo-lyapunov-l1': 'Orbit about L1',
    'ejemplo-retrograda': 'Retrograde about the minor body',
    'ejemplo-captura-l1': 'Capture through the L1 neck',
    'ejemplo-escape-l1': 'Escape through the L1 neck',
    'ejemplo-troyano': 'Trojan',
    trayectoriaImposible: 'A particle cannot be launched from there (inside a body, or not a finite number)',
    jacobiPunto: '2Ω: the C of a particle at rest here',
    jacobiPuntoCorto: '2Ω',
    'region-jacobi-mayor': 'Major body’s realm',
    'region-jacobi-menor': 'Minor body’s realm',
    'region-jacobi-exterior': 'Exterior realm',
    'region-jacobi-prohibida': 'Forbidden at this C',
    'region-jacobi': 'Region by Jacobi',
  },
};

let idioma = 'es';
let anunciado = null;  // the language the views were last told of
const oyentes = [];

export function idiomaActual() {
  return idioma;
}

// The text for `clave` in `lengua`, whatever the page's language.
export function textoDe(lengua, clave) {
  return textos[lengua]?.[clave] ?? textos.es[clave] ?? clave;
}

// The text for `clave`, with {nombre} replaced from `valores`.
export function t(clave, valores = {}) {
  return textoDe(idioma, clave).replace(/\{(\w+)\}/g, (_, n) => String(valores[n] ?? ''));
}

// Writes the texts of the elements under `raiz` from `texto(clave)`: data-t
// as their text, data-t-aria as aria-label, data-t-title as title. A text
// already right is left alone: rewriting it would lay out and paint it again
// for nothing. It uses nothing of this module, as the site's build also
// writes it into the page (for the English texts before the first paint).
export function ponerTextos(texto, raiz = document) {
  for (const e of raiz.querySelectorAll('[data-t]')) {
    const x = texto(e.dataset.t);
    if (e.textContent !== x) e.textContent = x;
  }
  for (const e of raiz.querySelectorAll('[data-t-aria]')) {
    const x = texto(e.dataset.tAria);
    if (e.getAttribute('aria-label') !== x) e.setAttribute('aria-label', x);
  }
  for (const e of raiz.querySelectorAll('[data-t-title]')) {
    const x = texto(e.dataset.tTitle);
    if (e.title !== x) e.title = x;
  }
}

// The language a page opens in: the link's `idioma=`, else the one chosen
// last time, else Spanish.
export function idiomaInicial(hash = '') {
  const m = /(?:^#|&)idioma=(es|en)(?:&|$)/.exec(hash);
  if (m) return m[1];
  try {
    const l = localStorage.getItem(CLAVE_RECORDADA);
    if (l in textos) return l;
  } catch {
    // storage refused: Spanish
  }
  return 'es';
}

const CLAVE_RECORDADA = 'velindor-idioma';

export function cambiarIdioma(nuevo, { recordar = false, raiz = document } = {}) {
  idioma = nuevo in textos ? nuevo : 'es';
  if (recordar) {
    try {
      localStorage.setItem(CLAVE_RECORDADA, idioma);
    } catch {
      // storage refused: the choice lasts this visit
    }
  }
  document.documentElement.lang = idioma;
  // Should the page's own English texts not have been put in first.
  document.documentElement.removeAttribute('data-textos-pendientes');
  document.title = t('titulo');
  document.querySelector('meta[name="description"]')?.setAttribute('content', t('descripcion'));
  ponerTextos((clave) => t(clave), raiz);
  // The views draw their own texts in the current language: they are told
  // the first time and whenever it has changed since.
  if (idioma !== anunciado) for (const f of oyentes) f(idioma);
  anunciado = idioma;
}

// Called after every language change, for texts drawn on canvases.
export function alCambiarIdioma(f) {
  oyentes.push(f);
}
