# Two entry points: `make run` builds and starts the reader, `make test` builds and runs every test.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: golden run test web bench-web deps build build-test build-asan build-web web-test fuzz bench screens \
        format format-check clean

run: deps build
	cd build && ./nocturnia

# The builds are CMakePresets.json's: release (build/), dev (build-test/), asan (build-asan/),
# fuzz (build-fuzz/).
test: deps build-test build-asan
	ctest --preset dev -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(MAKE) web-test HOST_BUILD=build-test

# The browser tests: the site built with the tools of HOST_BUILD, run in headless chromium.
web-test: build-web
	cd console/web && NOCTURNIA_SITE=$(CURDIR)/build-web/site NOCTURNIA_BUILD=$(CURDIR)/$(HOST_BUILD) \
	  node --test tests/site.test.mjs

# The reader in a web browser: the site built into build-web/site and served on 127.0.0.1.
WEB_PORT ?= 8080
web: deps build
	$(MAKE) build-web HOST_BUILD=build
	node console/web/serve.mjs build-web/site $(WEB_PORT)

deps:
	@tools/setup.sh

build:
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

build-test:
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

build-asan:
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)

# Emscripten finds its own JavaScript modules through NODE_PATH when node is not Debian's own.
HOST_BUILD ?= build
build-web:
	NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DNOCTURNIA_HOST_BUILD=$(CURDIR)/$(HOST_BUILD) >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# Every libFuzzer target (tests/fuzz/), each run for a bounded time; a crash fails it.
FUZZ_SECONDS ?= 60
fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	for f in build-fuzz/tests/fuzz_*; do \
	  [ -f "$$f" ] && [ -x "$$f" ] || continue; \
	  echo "== $$f, $(FUZZ_SECONDS) s"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ >"$$f.log" 2>&1 || \
	    { tail -40 "$$f.log"; echo "FAIL: $$f (its input in build-fuzz/crash-*)"; exit 1; }; \
	  tail -1 "$$f.log"; done

bench: build
	for b in build/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

# The browser build's figures: site size, load to the first menu, idle CPU.
bench-web: deps build
	$(MAKE) build-web HOST_BUILD=build
	node bench/bench_web.mjs build-web/site

# The README's previews in docs/screens/, drawn by the replay tool as the VGA showed them.
screens: build
	tools/screens.sh build docs/screens

# The golden screens of tests/golden/ written anew from the replay tool, after a meant change
# to the art, the articles or the screens: look at `git diff tests/golden` before committing.
golden: deps build-test
	UPDATE=1 bash tests/scripts/golden_screens.sh build-test/nocturnia build-test

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

# What CI checks: every source as clang-format lays it out (content/ keeps its texts' own layout).
format-check:
	clang-format --dry-run --Werror $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-test build-asan build-fuzz build-web
