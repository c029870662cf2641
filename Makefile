# Kelvix: `make demo` plays the demo scene through the real 32-bit DLL; `make test` runs every test.
SHELL := /bin/bash
JOBS ?= $(shell nproc)
WINEPREFIX := $(CURDIR)/build/win32/wineprefix
WINE_PREFIX_SCRIPT := scripts/wine-prefix.sh
WINE := $(CURDIR)/scripts/wine-run.sh $(WINEPREFIX)
SCENE ?= scenes/demo.scene
FUZZ_SECONDS ?= 60
CONFIGURE := scripts/configure.sh
BUILD := scripts/build.sh
# What a scene needs: the 32-bit DLL, its player and the stand-in, and the Linux player (for the
# scene check) and preview tool, optimised; no sanitizer, test, benchmark or fuzzer.
DEMO_WIN32_TARGETS := kelvix kelvix-play standin
DEMO_NATIVE_TARGETS := kelvix-play kelvix-preview

.PHONY: all bootstrap bootstrap-demo bootstrap-dist native-sanitized win32 win64 fuzz-build tsan-build tidy \
        test test-native-sanitized test-win32 test-win64 test-fuzz test-tsan test-tidy test-dll-only \
        fuzz demo demo-build play readme-picture dist dist-check bench bench-instructions bench-build bench-delivery clean

all: native-sanitized win32 win64

bootstrap:
	@scripts/bootstrap.sh test
bootstrap-demo:
	@scripts/bootstrap.sh demo
bootstrap-dist:
	@scripts/bootstrap.sh dist

# Each build with its tests; Ninja shows one line of progress, and a failure with the compiler's whole message.
native-sanitized win32 win64: bootstrap
	@$(CONFIGURE) $@ tests
	@$(BUILD) --preset $@ -j $(JOBS)

# The libFuzzer target of the exports, built by clang with the sanitizers in build/fuzz.
fuzz-build: bootstrap
	@$(CONFIGURE) fuzz tests
	@$(BUILD) --preset fuzz -j $(JOBS)

# Kelvix and the SDK stand-in built under ThreadSanitizer in build/tsan: only the thread tests.
tsan-build: bootstrap
	@$(CONFIGURE) tsan tests
	@$(BUILD) --preset tsan -j $(JOBS)

# clang-tidy over src/, standin/ and tools/, as the native and the 32-bit Windows build compile
# them (the checks are in .clang-tidy); any finding fails, printed as file:line:column ... [check].
# It needs only the two builds' compile commands, so it configures them and builds nothing.
tidy: bootstrap
	@$(CONFIGURE) native-sanitized tests
	@$(CONFIGURE) win32 tests
	@python3 scripts/tidy.py --jobs $(JOBS)

# Every build (each fails on a compiler warning) with its own tests as soon as it is built: the
# native tests under the sanitizers, the 32-bit and the 64-bit DLL under wine (each compares with
# native), a bounded fuzz run from the committed seeds, the threads under ThreadSanitizer; then
# clang-tidy, and both DLLs built with tests off by CMake and the cross compiler alone. `make -j2
# test` runs the parts side by side where they do not depend on each other.
test: test-native-sanitized test-win32 test-win64 test-fuzz test-tsan test-tidy test-dll-only

test-native-sanitized: native-sanitized
	ctest --preset native-sanitized -j $(JOBS)
# The Windows builds compare their frames and pictures with the native build's; the 64-bit one
# packs the release with the 32-bit DLL, and the 32-bit checked DLL is shown the 64-bit stand-in
# (an SDK of the other bitness).
test-win32: win32 win64 native-sanitized
	ctest --preset win32 -j $(JOBS)
test-win64: win64 win32 native-sanitized
	ctest --preset win64 -j $(JOBS)
test-fuzz: fuzz-build
	ctest --preset fuzz
test-tsan: tsan-build
	ctest --preset tsan
# make tidy on the builds above, once they are configured (not again beside them under make -j).
test-tidy: native-sanitized win32
	@python3 scripts/tidy.py --jobs $(JOBS)
test-dll-only: bootstrap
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
demo-build: bootstrap-demo
	@$(CONFIGURE) win32 products
	@$(BUILD) build/win32 -j $(JOBS) --target $(DEMO_WIN32_TARGETS)
	@$(CONFIGURE) native-release products
	@$(BUILD) build/native-release -j $(JOBS) --target $(DEMO_NATIVE_TARGETS)

play: demo-build
	@build/native-release/kelvix-play --check $(SCENE)
	@rm -rf build/demo && mkdir -p build/demo
	@cp build/win32/kelvix-play.exe build/win32/kelvix.dll build/win32/standin-sdk/RzChromaSDK.dll build/demo/
	@cp $(SCENE) build/demo/$(notdir $(SCENE))
	@$(WINE_PREFIX_SCRIPT) start $(WINEPREFIX)
	@set -o pipefail; cd build/demo && KELVIX_STANDIN_TERMINAL=1 KELVIX_STANDIN_FRAMES=frames.log \
	  $(WINE) kelvix-play.exe $(notdir $(SCENE)) | cat; \
	  status=$$?; cd ../.. && $(WINE_PREFIX_SCRIPT) stop $(WINEPREFIX); exit $$status
	@if [ -s build/demo/frames.log ]; then echo "frame log: build/demo/frames.log"; \
	  build/native-release/kelvix-preview build/demo/frames.log; else echo "no frame was shown: nothing to preview"; fi

demo: SCENE := scenes/demo.scene
demo: play

# The README's picture: frame 20 of the demo, half way through the fight.
readme-picture: demo
	@build/native-release/kelvix-preview --frames 20 --no-page --out build/demo/readme build/demo/frames.log
	@cp build/demo/readme/stills/frame-0020.png docs/demo.png
	@echo "picture: docs/demo.png"

# The release a game developer drops in: dist/kelvix-VERSION.zip, the same bytes from every build of one commit.
# SIGN_CERT=cert.pem SIGN_KEY=key.pem (and SIGN_TIMESTAMP_URL=...) sign its DLLs and executables first.
SIGNING := $(if $(SIGN_CERT),--sign-cert $(abspath $(SIGN_CERT))) $(if $(SIGN_KEY),--sign-key $(abspath $(SIGN_KEY))) \
           $(if $(SIGN_TIMESTAMP_URL),--sign-timestamp-url $(SIGN_TIMESTAMP_URL))
dist: bootstrap-dist
	@$(CONFIGURE) win32 products
	@$(BUILD) build/win32 -j $(JOBS)
	@$(CONFIGURE) win64 products
	@$(BUILD) build/win64 -j $(JOBS)
	@python3 scripts/make_dist.py --source . --x86 build/win32 --x64 build/win64 --out dist $(SIGNING)

# Builds the release of HEAD twice from fresh clones and checks that the archives are the same bytes.
dist-check: bootstrap-dist
	@JOBS=$(JOBS) scripts/check-reproducible.sh

# The optimised build without sanitizers that the benchmarks run in.
bench-build: bootstrap
	@$(CONFIGURE) native-release tests
	@$(BUILD) --preset native-release -j $(JOBS)

# The benchmark table, five runs of each, ending with each cycle's fastest time through Kelvix and
# through the ideal painter.
BENCH_REPETITIONS ?= 5
bench: bench-build
	@build/native-release/bench/kelvix-bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=true

# Instructions per cycle under callgrind, the same on every run, each beside its target above the
# ideal painter; ends with "ratio CYCLE KELVIX IDEAL RATIO" lines.
bench-instructions: bench-build
	@python3 bench/count_instructions.py build/native-release/bench/kelvix-instructions

# What a game sees of each display, and what the SDK gets, with an SDK that takes 0 to 20 ms a call,
# both DLLs under wine, both delivery modes; fails when a target is missed (ratios within the run).
bench-delivery: win32 win64
	@scripts/wine-prefix.sh start build/win32/wineprefix win32 >/dev/null
	@scripts/wine-prefix.sh start build/win64/wineprefix win64 >/dev/null
	@python3 bench/delivery/run_bench.py $(CURDIR)/scripts/wine-run.sh $(CURDIR)/build/win32 $(CURDIR)/build/win64

clean:
	rm -rf build
