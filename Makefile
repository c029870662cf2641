# Kelvix: `make demo` plays the demo scene through the real 32-bit DLL; `make test` runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
WINEPREFIX := $(CURDIR)/build/win32/wineprefix
WINE_PREFIX_SCRIPT := scripts/wine-prefix.sh
WINE := $(CURDIR)/scripts/wine-run.sh $(WINEPREFIX)
SCENE ?= scenes/demo.scene
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap native win32 win64 fuzz-build tsan-build tidy test fuzz demo play readme-picture dist dist-check bench bench-instructions bench-build clean

all: native win32 win64

bootstrap:
	@scripts/bootstrap.sh

native: bootstrap
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

win32: bootstrap
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

win64: bootstrap
	@cmake --preset win64 >/dev/null
	@cmake --build --preset win64 -j $(JOBS)

# The libFuzzer target of the exports, built by clang with the sanitizers in build/fuzz.
fuzz-build: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Kelvix and the SDK stand-in built under ThreadSanitizer in build/tsan: only the thread tests.
tsan-build: bootstrap
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan -j $(JOBS)

# clang-tidy over src/, standin/ and tools/, as the native and the 32-bit Windows build compile
# them (the checks are in .clang-tidy); any finding fails, printed as file:line:column ... [check].
# It needs only the two builds' compile commands, so it configures them and builds nothing.
tidy: bootstrap
	@cmake --preset native >/dev/null
	@cmake --preset win32 >/dev/null
	@python3 scripts/tidy.py --jobs $(JOBS)

# Every build (each fails on a compiler warning) and clang-tidy, then the native tests under the
# sanitizers, the 32-bit and the 64-bit DLL under wine (each compares with native), then a bounded
# fuzz run from the committed seeds, then the threads under ThreadSanitizer, then both DLLs built
# with tests off by CMake and the cross compiler alone.
test: native win32 win64 fuzz-build tsan-build tidy
	ctest --preset native -j $(JOBS)
	ctest --preset win32 -j $(JOBS)
	ctest --preset win64 -j $(JOBS)
	ctest --preset fuzz
	ctest --preset tsan
	scripts/check-dll-only-build.sh win32 $(JOBS)
	scripts/check-dll-only-build.sh win64 $(JOBS)

# Fuzzes the exports for FUZZ_SECONDS, from the seeds and what earlier runs kept in build/fuzz/corpus;
# a finding lands in build/fuzz/findings.
fuzz: fuzz-build
	tests/fuzz/run_fuzzer.sh build/fuzz seconds $(FUZZ_SECONDS)

# Plays SCENE through build/win32/kelvix.dll with the virtual devices live on the terminal, then
# turns what they were shown into build/demo/preview.html and PNG stills. The scene is checked
# first, so that a mistake is reported against its own path and no call is made. Under wine the
# output goes through a pipe: wine's console would otherwise redraw the view character by character.
play: native win32
	@build/native/kelvix-play --check $(SCENE)
	@rm -rf build/demo && mkdir -p build/demo
	@cp build/win32/kelvix-play.exe build/win32/kelvix.dll build/win32/standin-sdk/RzChromaSDK.dll build/demo/
	@cp $(SCENE) build/demo/$(notdir $(SCENE))
	@$(WINE_PREFIX_SCRIPT) start $(WINEPREFIX)
	@set -o pipefail; cd build/demo && KELVIX_STANDIN_TERMINAL=1 KELVIX_STANDIN_FRAMES=frames.log \
	  $(WINE) kelvix-play.exe $(notdir $(SCENE)) | cat; \
	  status=$$?; cd ../.. && $(WINE_PREFIX_SCRIPT) stop $(WINEPREFIX); exit $$status
	@if [ -s build/demo/frames.log ]; then echo "frame log: build/demo/frames.log"; \
	  build/native/kelvix-preview build/demo/frames.log; else echo "no frame was shown: nothing to preview"; fi

demo: SCENE := scenes/demo.scene
demo: play

# The README's picture: frame 20 of the demo, half way through the fight.
readme-picture: demo
	@build/native/kelvix-preview --frames 20 --no-page --out build/demo/readme build/demo/frames.log
	@cp build/demo/readme/stills/frame-0020.png docs/demo.png
	@echo "picture: docs/demo.png"

# The release a game developer drops in: dist/kelvix-VERSION.zip, the same bytes from every build of one commit.
dist: win32 win64
	@python3 scripts/make_dist.py --source . --x86 build/win32 --x64 build/win64 --out dist

# Builds the release of HEAD twice from fresh clones and checks that the archives are the same bytes.
dist-check: bootstrap
	@JOBS=$(JOBS) scripts/check-reproducible.sh

# The optimised build without sanitizers that the benchmarks run in.
bench-build: bootstrap
	@cmake --preset bench >/dev/null
	@cmake --build --preset bench -j $(JOBS)

# The benchmark table, five runs of each, ending with each cycle's fastest time through Kelvix and
# through the ideal painter.
BENCH_REPETITIONS ?= 5
bench: bench-build
	@build/bench/bench/kelvix-bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=true

# Instructions per cycle under callgrind, the same on every run, each beside its target above the
# ideal painter; ends with "ratio CYCLE KELVIX IDEAL RATIO" lines.
bench-instructions: bench-build
	@python3 bench/count_instructions.py build/bench/bench/kelvix-instructions

clean:
	rm -rf build
