# Kelvix: `make demo` plays the demo scene through the real 32-bit DLL; `make test` runs every test.
JOBS ?= $(shell nproc)
WINEPREFIX := $(CURDIR)/build/win32/wineprefix
WINE_PREFIX_SCRIPT := scripts/wine-prefix.sh
WINE := $(CURDIR)/scripts/wine-run.sh $(WINEPREFIX)
SCENE ?= scenes/demo.scene
FUZZ_SECONDS ?= 60

.PHONY: all bootstrap native win32 win64 fuzz-build test fuzz demo play dist dist-check clean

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

# Native tests under the sanitizers, then the 32-bit and the 64-bit DLL under wine (each compares
# with native), then a bounded fuzz run from the committed seeds.
test: native win32 win64 fuzz-build
	ctest --preset native -j $(JOBS)
	ctest --preset win32 -j $(JOBS)
	ctest --preset win64 -j $(JOBS)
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

# The release a game developer drops in: dist/kelvix-VERSION.zip, the same bytes from every build of one commit.
dist: win32 win64
	@python3 scripts/make_dist.py --source . --x86 build/win32 --x64 build/win64 --out dist

# Builds the release of HEAD twice from fresh clones and checks that the archives are the same bytes.
dist-check: bootstrap
	@JOBS=$(JOBS) scripts/check-reproducible.sh

clean:
	rm -rf build
