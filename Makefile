# Velindor: set-up, build, run, test and benchmark in one place.
#   make run    installs what is missing, builds and starts the program
#   make test   the same set-up, then the whole suite (plain, WebAssembly, browser, sanitized, fuzzed)
#   make bench  the benchmarks on an optimised build
#   make web    builds the browser edition into build-web/sitio/ and serves it on http://127.0.0.1:8080
.PHONY: python test-python bench-python deps build run test test-plain test-asan test-fuzz test-wasm test-web web-nucleo web-build web bench bench-wasm bench-web clean

FUZZ_SECONDS ?= 60

# Every recipe's node and npm (and every `#!/usr/bin/env node` script they
# start: npm, vite, vitest) are scripts/bin's, which pick at each call the
# PATH's Node.js if it is 20.19 or newer, else the one the set-up puts in
# tools/node/ (see scripts/elegir_node.sh).
export PATH := $(CURDIR)/scripts/bin:$(PATH)

deps:
	@bash scripts/dependencias.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/bin/velindor

test: test-plain test-python test-wasm test-web test-asan test-fuzz

test-plain: build
	ctest --preset default

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan

test-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash fuzz/ejecutar.sh build-fuzz/bin $(FUZZ_SECONDS)

# The core built to WebAssembly: its test suites under node, and the module
# the web page loads (build-web/nucleo/bin/velindor_nucleo.mjs and .wasm). The
# module's test compares its pictures with the native velindor-render.
test-wasm: build
	cmake --preset wasm
	cmake --build --preset wasm
	ctest --preset wasm

web-nucleo: deps
	cmake --preset wasm
	cmake --build --preset wasm --target velindor_nucleo velindor_tablas

bench: build bench-wasm bench-web bench-python
	@for b in build/bin/velindor_bench*; do echo "== $$b"; $$b || exit 1; done

# The core as WebAssembly under node: the computing alone, then the module's
# calls as the page makes them (the picture copied out to JavaScript).
bench-wasm: web-nucleo
	cmake --build --preset wasm --target velindor_bench_wasm
	node --no-experimental-fetch build-web/nucleo/bin/velindor_bench_wasm.js
	node web/nucleo/bench_nucleo.mjs build-web/nucleo/bin/velindor_nucleo.mjs

clean:
	rm -rf build build-asan build-fuzz build-python build-web/nucleo build-web/sitio python/build

# The browser edition. web-build installs the page's tools from the lock file,
# builds the WebAssembly core and writes the static site, and nothing else,
# to build-web/sitio/.
web-build: web-nucleo
	cd web && npm ci --no-audit --no-fund
	cd web && node_modules/.bin/vite build

web: web-build
	cd web && node_modules/.bin/vite preview --host 127.0.0.1 --port 8080 --strictPort

# Unit tests under node, then the built site in headless Chromium, compared
# with velindor-render's pictures.
test-web: web-build build
	cd web && node_modules/.bin/vitest run
	cd web && node --test navegador/*.test.js

bench-web: web-build
	cd web && node navegador/medir.js
	cd web && node navegador/faro.js

# The Python package (python/): a virtual environment over Debian's own
# packages (numpy, matplotlib, pytest, Jupyter), and the package installed
# into it, built with the project's CMake (the python preset, build-python/).
# Nothing is fetched: pip uses no index and builds with Debian's setuptools.
VENV_PYTHON := .venv/bin/python
export PIP_DISABLE_PIP_VERSION_CHECK := 1
export PIP_NO_INDEX := 1

python: deps
	test -x $(VENV_PYTHON) || /usr/bin/python3 -m venv --system-site-packages .venv
	$(VENV_PYTHON) -m pip install --no-build-isolation --no-index --no-deps --quiet ./python
	$(VENV_PYTHON) -Xfrozen_modules=off -m ipykernel install --sys-prefix --name velindor --display-name "Python (velindor)" >/dev/null

# The package's tests against velindor-render, then the example notebook run
# from top to bottom (no display: matplotlib draws with Agg).
test-python: build python
	MPLBACKEND=Agg VELINDOR_RENDER=$(CURDIR)/build/bin/velindor-render \
	  $(VENV_PYTHON) -m pytest -q -p no:cacheprovider python/pruebas
	JUPYTER_PLATFORM_DIRS=1 PYDEVD_DISABLE_FILE_VALIDATION=1 $(VENV_PYTHON) -m nbconvert --to notebook --execute \
	  --ExecutePreprocessor.kernel_name=velindor --ExecutePreprocessor.timeout=300 \
	  --output-dir build-python/cuaderno docs/velindor.ipynb

bench-python: python
	$(VENV_PYTHON) bench/medir_python.py build/bin/velindor-render
