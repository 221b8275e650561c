# Velindor: set-up, build, run, test and benchmark in one place.
#   make run    installs what is missing, builds and starts the program
#   make test   the same set-up, then the whole suite (plain, sanitized, fuzzed)
#   make bench  the benchmarks on an optimised build
.PHONY: deps build run test test-plain test-asan test-fuzz bench clean

FUZZ_SECONDS ?= 60

deps:
	@bash scripts/dependencias.sh

build: deps
	cmake --preset default
	cmake --build --preset default

run: build
	./build/bin/velindor

test: test-plain test-asan test-fuzz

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

bench: build
	@for b in build/bin/velindor_bench*; do echo "== $$b"; $$b || exit 1; done

clean:
	rm -rf build build-asan build-fuzz
