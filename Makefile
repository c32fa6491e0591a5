# make run   — installs what is missing, builds, starts the program
# make test  — installs what is missing, builds, runs every test through CTest
# make bench — installs what is missing, builds the benchmarks and runs each
# Each target that builds, runs or formats installs the Debian packages it needs first
# (scripts/setup, one set per kind of command).
BUILD ?= build
JOBS ?= $(shell nproc)
# Most tests wait on a pseudo-terminal rather than compute: run at least eight at once.
TEST_JOBS ?= $(shell n=$$(nproc); [ $$n -lt 8 ] && n=8; echo $$n)
CMAKE_FLAGS ?=

.PHONY: setup configure build run test bench test-asan test-tsan fuzz clean format

setup:
	@bash scripts/setup

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/quorvan4

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

# The benchmarks (Google Benchmark), built into the same tree only by this target: neither the plain
# build nor the test suite compiles them. Each prints its times and its ratio to its yardstick.
bench:
	@bash scripts/setup bench
	@$(MAKE) --no-print-directory configure CMAKE_FLAGS="$(CMAKE_FLAGS) -DQ4_BUILD_BENCH=ON"
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@set -e; for b in $$(find $(BUILD)/bench -type f -name 'bench_*' -perm -u+x | sort); do echo "== $$b"; $$b; done

# The whole suite under the address and undefined-behaviour sanitizers, and under the thread
# sanitizer, each in its own build tree (the benchmarks are left out of these builds).
test-asan:
	@$(MAKE) --no-print-directory test BUILD=build-asan CMAKE_FLAGS="-DQ4_SANITIZE=address -DQ4_BUILD_BENCH=OFF"

test-tsan:
	@$(MAKE) --no-print-directory test BUILD=build-tsan CMAKE_FLAGS="-DQ4_SANITIZE=thread -DQ4_BUILD_BENCH=OFF"

# The libFuzzer targets, built with clang (their seed corpora replay with `ctest -R corpus` there).
fuzz:
	@bash scripts/setup fuzz
	@$(MAKE) --no-print-directory build BUILD=build-fuzz CMAKE_FLAGS="-DQ4_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DQ4_BUILD_BENCH=OFF"

format:
	@bash scripts/setup format
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD)
