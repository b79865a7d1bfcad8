# Thin driver around CMake. `make run` opens the viewer on the demo
# competition; `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=

WIN_BUILD ?= build-windows
DIST ?= dist
SAN_BUILD ?= build-sanitize
SOFT_BUILD ?= build-software
SOFT_BENCH_BUILD ?= build-software-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
AARCH64_BUILD ?= build-aarch64
EXT_AARCH64_BUILD ?= build-aarch64-extended

.PHONY: all deps configure build run test sanitize-test bench fuzz install clean screenshots \
	windows-deps windows-configure windows test-windows test-windows-e2e bench-windows \
	test-aarch64 test-aarch64-extended golden-reports test-software bench-arithmetic

all: build

deps:
	@sh scripts/ensure-packages.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/zerkam15 examples/

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE windows

# The whole test suite, end-to-end tests included, with the extended
# arithmetic computed in software although long double is the x87 type here:
# every result, the golden reports included, must be the x87's.
test-software: deps
	@cmake -S . -B $(SOFT_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERKAM15_SOFTWARE_EXTENDED=ON -DZK_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SOFT_BUILD) -j $(JOBS)
	@ctest --test-dir $(SOFT_BUILD) --output-on-failure -j $(JOBS) -LE windows

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test: deps
	@cmake -S . -B $(SAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZK_SANITIZE=ON -DZK_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SAN_BUILD) -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(SAN_BUILD) --output-on-failure -j $(JOBS)

# Fuzzes the loader for FUZZ_TIME seconds, starting from the seed corpus.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_SANITIZE=ON -DZK_FUZZ=ON -DZK_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_loader_fuzz
	@mkdir -p $(FUZZ_BUILD)/corpus
	@$(FUZZ_BUILD)/fuzz_loader_fuzz -max_total_time=$(FUZZ_TIME) -max_len=20000 -timeout=10 $(FUZZ_BUILD)/corpus fuzz/corpus

# Windows: the three programs cross-built with MinGW-w64, statically linked,
# packed with the demo competition and the read-me into
# $(DIST)/zerkam15-windows.zip.
windows-deps:
	@sh scripts/ensure-packages.sh windows

windows-configure: windows-deps
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/x86_64-w64-mingw32.cmake -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

windows: windows-configure
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target programs
	@sh scripts/package-windows.sh $(WIN_BUILD) $(DIST)

# The unit and screen tests of the Windows build under wine, then the tools
# of both builds compared byte for byte, then the viewer of both in tmux.
test-windows: windows-configure build
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)
	@cmake --build $(BUILD) -j $(JOBS) --target test_windows_tools
	@ZK_WINDOWS_BUILD_DIR=$(abspath $(WIN_BUILD)) $(BUILD)/test_windows_tools
	@$(MAKE) --no-print-directory test-windows-e2e

# The Windows programs of $(WIN_BUILD) under wine in tmux, each screen
# against the Linux viewer of $(BUILD); their panes land in
# $(BUILD)/wine-screens/.
test-windows-e2e: windows build
	@cmake -S . -B $(BUILD) -DZK_WINDOWS_BUILD_DIR=$(abspath $(WIN_BUILD)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -L windows

bench: build
	@for b in $(BUILD)/bench_*; do case "$$b" in *_wine) continue;; esac; [ -x "$$b" ] && "$$b"; done; true

# The full scoring of 30 teams with the x87 (from $(BUILD)) and with the
# software extended arithmetic (from $(SOFT_BENCH_BUILD)), one after the
# other on the same core in pairs, each pair's ratio, then the medians.
bench-arithmetic: build
	@cmake -S . -B $(SOFT_BENCH_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZERKAM15_SOFTWARE_EXTENDED=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(SOFT_BENCH_BUILD) -j $(JOBS) --target bench_scoring
	@sh scripts/bench-arithmetic.sh $(BUILD)/bench_scoring $(SOFT_BENCH_BUILD)/bench_scoring

# The Windows viewer under wine in tmux: opening the main window (timed
# inside the Windows build's bench_open_window.exe) and the session through
# every screen, each beside the same on Linux.
bench-windows: windows build
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target bench_open_window
	@cmake -S . -B $(BUILD) -DZK_WINDOWS_BUILD_DIR=$(abspath $(WIN_BUILD)) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench_*_wine; do "$$b" || exit 1; done

# The pictures of the screens in docs/screens, drawn from the demo
# competition; a test of `make test` checks that they are current.
screenshots: build
	@rm -f docs/screens/*.svg
	@$(BUILD)/zerkam15-screenshots examples/ docs/screens

# The golden output of zerkam15-report in tests/tools/golden/reports, made
# again by this build (the x87 one); `make test` compares every other build
# with it.
golden-reports: build
	@rm -rf tests/tools/golden/reports
	@ZK_WRITE_GOLDEN_REPORTS=1 $(BUILD)/test_tools --gtest_filter='Competitions/ReportGolden.*' --gtest_brief=1
	@du -sh tests/tools/golden/reports

install: build
	@cmake --install $(BUILD)

clean:
	@rm -rf $(BUILD)

# The whole project cross-built for aarch64 (64-bit ARM Linux) with Debian's
# g++-aarch64-linux-gnu and the arm64 multiarch libraries, and every test run
# under qemu-aarch64, the end-to-end tests too (the programs they start go
# through qemu as well). No benchmarks.
test-aarch64:
	@sh scripts/ensure-packages.sh aarch64
	@cmake -S . -B $(AARCH64_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/aarch64-linux-gnu.cmake) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZK_BENCHMARKS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(AARCH64_BUILD) -j $(JOBS)
	@ctest --test-dir $(AARCH64_BUILD) --output-on-failure -j $(JOBS) -LE windows

# The extended arithmetic alone cross-built for aarch64 (where long double is
# no x87 type, so the software implementation is the one built) and its
# golden results checked under qemu-aarch64.
test-aarch64-extended:
	@sh scripts/ensure-packages.sh aarch64
	@cmake -S tests/extended/standalone -B $(EXT_AARCH64_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/aarch64-linux-gnu.cmake) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(EXT_AARCH64_BUILD) -j $(JOBS)
	@ctest --test-dir $(EXT_AARCH64_BUILD) --output-on-failure
