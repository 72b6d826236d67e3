# Entry points for people and CI. Everything is built with CMake below build/.
BUILD      ?= build
ASAN_BUILD ?= build-asan
WIN16_BUILD ?= build16
BENCH_BUILD ?= build-bench
CLANG_BUILD ?= build-clang
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Extra arguments for every benchmark program, e.g. a short minimal time per case.
BENCH_ARGS ?=

.PHONY: all deps build build-asan build16 test test-clang play play16 setup bench clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUIMBALT_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The 16-bit flavour, under ASan/UBSan.
build16: deps
	cmake -S . -B $(WIN16_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUIMBALT_SANITIZE=ON -DQUIMBALT_WIN16=ON
	cmake --build $(WIN16_BUILD) -j $(JOBS)

# The whole suite, once optimised and once under ASan/UBSan, then in the 16-bit flavour.
test: build build-asan build16
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)
	cd $(WIN16_BUILD) && ctest --output-on-failure -j $(JOBS)

# The tree, benchmarks included, built and tested with clang as well: standard C++ only.
test-clang: deps
	cmake -S . -B $(CLANG_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DQUIMBALT_BENCH=ON
	cmake --build $(CLANG_BUILD) -j $(JOBS)
	cd $(CLANG_BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@scripts/play $(BUILD)

# The 16-bit build's program, quimbalt16, started beside the 32-bit one on the same sample tree.
play16: build build16
	cp -f $(WIN16_BUILD)/cd/quimbalt/quimbalt16 $(BUILD)/cd/quimbalt/
	@scripts/play $(BUILD) quimbalt16

# Installs from the sample CD tree as a player would: a menu entry that starts the CD launcher.
setup: build
	@scripts/setup $(BUILD)

bench: deps
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUIMBALT_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS)
	@for b in $$(find $(BENCH_BUILD)/bench -type f -name "bench_*" -perm -u+x); do "$$b" $(BENCH_ARGS) || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WIN16_BUILD) $(BENCH_BUILD) $(CLANG_BUILD)
