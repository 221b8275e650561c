// The five scenario fields: a choice of the desktop's presets (and the hidden
// shortcut's value), and a text field holding velindor-render's value for the
// option: a preset name or a number. A bad entry is shown beside its field;
// a value that a Solar System pair put there shows its source and
// uncertainty, until the field is changed.
// On an English page a preset's name shows in English ("earth-moon" for
// "tierra-luna"): either name reads, and the link and the run get
// velindor-render's own.
import { CAMPOS, leerCampo, numeroATexto, textosDePar } from '../escenario.js';
import { formatoIncertidumbre } from '../formato.js';
import { idiomaActual, t } from '../textos.js';

// A typed value longer than this is also written short under its field (a
// published value's 17 figures may not all show, nor its exponent).
const LARGO = 12;

const UNIDADES = { distancia: 'm', 'radio-mayor': 'm', 'radio-menor': 'm', 'masa-mayor': 'kg', 'masa-menor': 'kg' };

export class Campos {
  constructor(contenedor, nucleo) {
    this.nucleo = nucleo;
    this.presets = {};
    for (const { opcion } of CAMPOS) this.presets[opcion] = [];
    for (const p of nucleo.presets()) this.presets[p.opcion]?.push({ ...p, ingles: p.etiquetaEn.toLowerCase() });
    this.tablaCuerpos = new Map(nucleo.cuerpos().map((c) => [c.nombre, c]));
    this.atajo = nucleo.atajo();
    this.par = null;  // {nombre, textos, campos} of the chosen Solar System pair
    this.alCambiarPar = () => {};
    this.alElegir = () => {};  // a preset (or the shortcut's value) chosen in a field
    this.filas = {};
    for (const { opcion, clave } of CAMPOS) {
      this.filas[opcion] = this.crearFila(contenedor, opcion, clave);
    }
  }

  crearFila(contenedor, opcion, clave) {
    const fila = document.createElement('div');
    fila.className = 'campo';
    fila.dataset.opcion = opcion;
    fila.innerHTML = `
      <label for="valor-${opcion}" data-t="campo-${opcion}"></label>
      <select id="preset-${opcion}" data-t-aria="elegir-${opcion}"></select>
      <input type="text" id="valor-${opcion}" inputmode="decimal" autocomplete="off" spellcheck="false"
        aria-describedby="error-${opcion} leido-${opcion} fuente-${opcion}" />
      <span class="unidad">${UNIDADES[opcion]}</span>
      <span class="fuente" id="fuente-${opcion}"></span>
      <span class="nota"><span class="valor-leido" id="leido-${opcion}"></span><span class="error"
        id="error-${opcion}"></span></span>`;
    contenedor.append(fila);
    const select = fila.querySelector('select');
    const otro = new Option('', 'otro');
    otro.dataset.t = 'otro';
    select.add(otro);
    // The menu values are the desktop program's own: labelled as such, apart
    // from the published values of the Solar System choice.
    const escritorio = document.createElement('optgroup');
    escritorio.dataset.tLabel = 'valoresEscritorio';
    for (const p of this.presets[opcion]) {
      const o = new Option(this.etiqueta(p), `preset:${p.nombre}`);
      o.dataset.preset = p.nombre;
      escritorio.append(o);
    }
    const atajo = new Option('', 'atajo');
    atajo.dataset.t = 'atajoOpcion';
    escritorio.append(atajo);
    select.append(escritorio);
    const entrada = fila.querySelector('input');
    const f = {
      opcion,
      clave,
      select,
      entrada,
      error: fila.querySelector('.error'),
      leido: fila.querySelector('.valor-leido'),
      fuente: fila.querySelector('.fuente'),
    };
    select.addEventListener('change', () => {
      const elegido = select.value !== 'otro';
      if (select.value.startsWith('preset:')) {
        entrada.value = this.mostrado(opcion, select.value.slice('preset:'.length));
      } else if (select.value === 'atajo') {
        entrada.value = numeroATexto(this.atajo[clave]);
      } else {
        entrada.focus();
      }
      this.comprobar(f);
      this.mostrarFuente(f);
      if (elegido) this.alElegir();
    });
    entrada.addEventListener('input', () => {
      this.sincronizar(f);
      this.comprobar(f, false);
      this.mostrarFuente(f);
    });
    entrada.addEventListener('blur', () => this.comprobar(f));
    return f;
  }

  // A field's text as velindor-render takes it: a preset's English name
  // becomes its own.
  canonico(opcion, texto) {
    return this.presets[opcion].find((p) => p.ingles === texto && p.nombre !== texto)?.nombre ?? texto;
  }

  // A text as the field shows it in the page's language.
  mostrado(opcion, texto) {
    const nombre = this.canonico(opcion, texto);
    const p = idiomaActual() === 'en' ? this.presets[opcion].find((x) => x.nombre === nombre) : null;
    return p ? p.ingles : nombre;
  }

  // The choice that matches the text: its preset, the shortcut's value, or "Otros".
  sincronizar(f) {
    const texto = this.canonico(f.opcion, f.entrada.value);
    if (this.presets[f.opcion].some((p) => p.nombre === texto)) {
      f.select.value = `preset:${texto}`;
    } else if (texto === numeroATexto(this.atajo[f.clave])) {
      f.select.value = 'atajo';
    } else {
      f.select.value = 'otro';
    }
  }

  // Reads one field; shows the value read or, if `mostrarError`, what is wrong.
  comprobar(f, mostrarError = true) {
    const l = leerCampo(this.canonico(f.opcion, f.entrada.value), this.presets[f.opcion], (x) => this.nucleo.leerNumero(x));
    if (l.ok) {
      f.error.textContent = '';
      f.entrada.removeAttribute('aria-invalid');
      f.leido.textContent = l.preset
        ? `= ${numeroATexto(l.valor)} ${UNIDADES[f.opcion]}`
        : f.entrada.value.length > LARGO
          ? `≈ ${this.textoCorto(l.valor)} ${UNIDADES[f.opcion]}`
          : '';
    } else {
      f.leido.textContent = '';
      if (mostrarError) {
        f.error.textContent = t(l.motivo === 'vacio' ? 'errorVacio' : 'errorNumero');
        f.entrada.setAttribute('aria-invalid', 'true');
      }
    }
    return l;
  }

  establecer(opcion, texto) {
    const f = this.filas[opcion];
    f.entrada.value = this.mostrado(opcion, texto);
    this.sincronizar(f);
    this.comprobar(f, texto !== '');
    this.mostrarFuente(f);
  }

  aplicarAtajo() {
    this.ponerPar(null);
    for (const f of Object.values(this.filas)) this.establecer(f.opcion, numeroATexto(this.atajo[f.clave]));
  }

  // A pair of the core's table (nucleo.pares()) fills the five fields; null
  // forgets the pair and leaves the fields as they are.
  ponerPar(par) {
    this.par = par
      ? { nombre: par.nombre, textos: textosDePar(par), campos: par.campos, primario: par.primario, secundario: par.secundario }
      : null;
    if (par) {
      for (const f of Object.values(this.filas)) this.establecer(f.opcion, this.par.textos[f.opcion]);
    } else {
      for (const f of Object.values(this.filas)) this.mostrarFuente(f);
    }
    this.alCambiarPar(this.par);
  }

  // The chosen pair as the fragment writes it ({nombre, textos}), or null.
  parElegido() {
    return this.par;
  }

  // Beside a field that holds its pair's value: the uncertainty, if the
  // source gives one, and the source; the whole provenance as its title.
  mostrarFuente(f) {
    const c = this.par && this.par.textos[f.opcion] === f.entrada.value ? this.par.campos[f.clave] : null;
    if (!c) {
      f.fuente.textContent = '';
      f.fuente.removeAttribute('title');
      return;
    }
    const incertidumbre =
      c.incertidumbre === null
        ? t('sinIncertidumbre')
        : `± ${formatoIncertidumbre(c.incertidumbre)} ${UNIDADES[f.opcion]}`;
    f.fuente.textContent = `${incertidumbre} · ${c.fuente}`;
    if (idiomaActual() === 'es') f.fuente.title = c.procedencia;
    else f.fuente.removeAttribute('title');
  }

  // option -> text, as the fragment writes it.
  textos() {
    const r = {};
    for (const f of Object.values(this.filas)) r[f.opcion] = this.canonico(f.opcion, f.entrada.value);
    return r;
  }

  // All five read, errors shown; the first bad field gets the focus.
  leer() {
    const lecturas = {};
    let primeroMalo = null;
    for (const f of Object.values(this.filas)) {
      lecturas[f.opcion] = this.comprobar(f);
      if (!lecturas[f.opcion].ok) primeroMalo ??= f.entrada;
    }
    primeroMalo?.focus();
    return lecturas;
  }

  // A value with the core's four figures, in the page's language.
  textoCorto(valor) {
    return idiomaActual() === 'en' ? this.nucleo.textoNumeroIngles(valor) : this.nucleo.textoNumero(valor);
  }

  // A preset's caption, as the core gives it, in the page's language; a
  // body's in Spanish as the Solar System's table spells it ("Júpiter").
  etiqueta(p) {
    if (idiomaActual() === 'en') return p.etiquetaEn;
    return this.tablaCuerpos.get(p.nombre)?.etiqueta ?? p.etiqueta;
  }

  // Whether all five read, nothing marked.
  todosLeen() {
    return Object.values(this.filas).every((f) => this.comprobar(f, false).ok);
  }

  // The first field that does not read, with its message; null if none.
  primeroMalo() {
    for (const f of Object.values(this.filas)) {
      const l = this.comprobar(f, false);
      if (!l.ok) return { opcion: f.opcion, mensaje: t(l.motivo === 'vacio' ? 'errorVacio' : 'errorNumero') };
    }
    return null;
  }

  // The bodies the fields name, for the maps' keys: the preset of each
  // body's mass (else of its radius), or null for typed values.
  // A body of a Solar System pair names it while its mass is the pair's.
  cuerpos() {
    const de = (opcion) => this.presets[opcion].find((p) => p.nombre === this.canonico(opcion, this.filas[opcion].entrada.value)) ?? null;
    const dePar = (opcion, rol) => {
      if (!this.par || this.par.textos[opcion] !== this.filas[opcion].entrada.value) return null;
      this.tabla ??= new Map(this.nucleo.cuerpos().map((c) => [c.nombre, c]));
      const c = this.tabla.get(this.par[rol]);
      return c ? { etiqueta: c.etiqueta, etiquetaEn: c.nombreIngles } : null;
    };
    return {
      mayor: dePar('masa-mayor', 'primario') ?? de('masa-mayor') ?? de('radio-mayor'),
      menor: dePar('masa-menor', 'secundario') ?? de('masa-menor') ?? de('radio-menor'),
    };
  }

  // Re-shows the errors, the sources, the presets' captions and the
  // choice's group labels in the current language.
  traducir() {
    for (const f of Object.values(this.filas)) {
      const mostrado = this.mostrado(f.opcion, f.entrada.value);
      if (mostrado !== f.entrada.value) f.entrada.value = mostrado;
      for (const o of f.select.options) {
        const p = o.dataset.preset && this.presets[f.opcion].find((x) => x.nombre === o.dataset.preset);
        if (p) o.textContent = this.etiqueta(p);
      }
      this.comprobar(f, f.entrada.getAttribute('aria-invalid') === 'true');
      this.mostrarFuente(f);
      for (const g of f.select.querySelectorAll('optgroup')) g.label = t(g.dataset.tLabel);
    }
  }
}
