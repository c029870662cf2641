# Kelvix: `make demo` plays the demo scene through the real 32-bit DLL; `make test` runs every test.
JOBS ?= $(shell nproc)
WINEPREFIX := $(CURDIR)/build/win32/wineprefix
WINE_PREFIX_SCRIPT := scripts/wine-prefix.sh
WINE := $(CURDIR)/scripts/wine-run.sh $(WINEPREFIX)
SCENE ?= scenes/demo.scene
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap native win32 fuzz-build test fuzz demo play clean

all: native win32

bootstrap:
	@scripts/bootstrap.sh

native: bootstrap
	@cmake --preset native >/dev/null
	@cmake --build --preset native -j $(JOBS)

win32: bootstrap
	@cmake --preset win32 >/dev/null
	@cmake --build --preset win32 -j $(JOBS)

# The libFuzzer target of the exports, built by clang with the sanitizers in build/fuzz.
fuzz-build: bootstrap
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Native tests under the sanitizers, then the 32-bit DLL under wine (which compares with native),
# then a bounded fuzz run from the committed seeds.
test: native win32 fuzz-build
	ctest --preset native -j $(JOBS)
	ctest --preset win32 -j $(JOBS)
	ctest --preset fuzz

# Fuzzes the exports for FUZZ_SECONDS, from the seeds and what earlier runs kept in build/fuzz/corpus;
# a finding lands in build/fuzz/findings.
fuzz: fuzz-build
	tests/fuzz/run_fuzzer.sh build/fuzz seconds $(FUZZ_SECONDS)

# Plays SCENE through build/win32/kelvix.dll with the virtual devices drawn on the terminal.
play: win32
	@rm -rf build/demo && mkdir -p build/demo
	@cp build/win32/kelvix-play.exe build/win32/kelvix.dll build/win32/standin-sdk/RzChromaSDK.dll build/demo/
	@cp $(SCENE) build/demo/scene.txt
	@$(WINE_PREFIX_SCRIPT) start $(WINEPREFIX)
	@cd build/demo && KELVIX_STANDIN_TERMINAL=1 KELVIX_STANDIN_LOG=frames.log $(WINE) kelvix-play.exe scene.txt </dev/null; \
	  status=$$?; cd ../.. && $(WINE_PREFIX_SCRIPT) stop $(WINEPREFIX); \
	  echo "frame log: build/demo/frames.log"; exit $$status

demo: play

clean:
	rm -rf build
