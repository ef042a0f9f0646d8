# The two set-up commands of the README are `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       ?= $(shell nproc)
GENERATOR  := -G Ninja
XVFB       := scripts/with-display.sh
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 600
WIN_BUILD  ?= build-windows

.PHONY: run test bench deps build build-asan test-fast test-asan fuzz fuzz-smoke fuzz-build clean windows windows-test

deps:
	@bash scripts/install-deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON -DKORVANE_BENCH=OFF

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The program alone: the tests and benchmarks are built by `make test` and `make bench`.
run: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) --target korvane -j $(JOBS)
	bash scripts/run.sh $(BUILD)/korvane $(ARGS)

test-fast: build
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# At the end of a window test program the leak checker's record of the dynamic TLS blocks (those
# of the libraries the GL loader opens) could hold a garbage range, and its tracer then crashed
# ("Tracer caught signal 11"; about 1 in 8 runs of one such program under a parallel run, none
# in 60 without the record). Our own thread-locals are static TLS and still scanned, so the
# checker does without recording dynamic TLS. A test is still tried up to three times.
test-asan: build-asan
	MESA_SHADER_CACHE_DISABLE=true \
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	$(XVFB) ctest --test-dir $(ASAN_BUILD) --output-on-failure --repeat until-pass:3 -j $(JOBS)

test: test-fast test-asan

bench: build
	cmake --build $(BUILD) --target benches -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b --benchmark_repetitions=5 --benchmark_report_aggregates_only=true || exit 1; done

# The readers of outside input under libFuzzer (clang), each for FUZZ_SECONDS, in parallel;
# a finding fails its target and is kept under $(FUZZ_BUILD)/findings/<name>/.
$(FUZZ_BUILD)/build.ninja:
	CC=clang-19 CXX=clang++-19 cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_FUZZ=ON

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz-smoke: fuzz-build
	bash scripts/fuzz.sh $(FUZZ_BUILD) $(or $(FUZZ_SMOKE_SECONDS),20)

# The core, korvane.exe and their tests cross-built for Windows (mingw-w64) and run under
# Wine; the window test needs a display, so ctest runs under the Xvfb wrapper.
$(WIN_BUILD)/build.ninja:
	cmake -S . -B $(WIN_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake

windows: deps $(WIN_BUILD)/build.ninja
	cmake --build $(WIN_BUILD) --target korvane_windows -j $(JOBS)

# A test is tried up to three times: Wine itself now and then fails a program at its start or
# at its exit (a loader assertion after the test passed), about once in a few thousand runs.
windows-test: windows
	cmake --build $(WIN_BUILD) -j $(JOBS)
	$(XVFB) ctest --test-dir $(WIN_BUILD) --output-on-failure --repeat until-pass:3 -j $(JOBS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)
