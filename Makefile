# A thin layer over CMakePresets.json: each target configures its preset's
# build folder, builds what it needs and runs it. `make run` opens the viewer
# on the demo competition; `make test` builds and runs every test.
# CMAKE_FLAGS goes to every configure (CMAKE_FLAGS="-DZK_WERROR=ON").
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
DIST ?= dist
FUZZ_TIME ?= 60

# The build folders of the presets.
BUILD := build
WIN_BUILD := build-windows
SAN_BUILD := build-sanitize
SOFT_BUILD := build-software
SOFT_BENCH_BUILD := build-software-bench
FUZZ_BUILD := build-fuzz
AARCH64_BUILD := build-aarch64
EXT_AARCH64_BUILD := build-aarch64-extended

CONFIGURE = cmake --preset $(1) $(CMAKE_FLAGS) >/dev/null
BUILD_WITH = cmake --build --preset $(1) -j $(JOBS)
# ctest with its preset, summed up for an 80-column terminal (the whole log
# in the build folder's Testing/Temporary/LastTest.log).
TEST_WITH = sh scripts/run-tests.sh $(2) --preset $(1) -j $(JOBS)

.PHONY: all deps configure build run test sanitize-test bench fuzz install clean screenshots \
	windows-deps windows-configure windows test-windows test-windows-e2e bench-windows \
	test-aarch64 test-aarch64-extended golden-reports test-software bench-arithmetic bench-serve

all: build

deps:
	@sh scripts/ensure-packages.sh

configure: deps
	@$(call CONFIGURE,default)

build: configure
	@$(call BUILD_WITH,default)

# Only the viewer, not the tests and benchmarks.
run: configure
	@$(call BUILD_WITH,viewer)
	@$(BUILD)/zerkam15 examples/

test: build
	@$(call TEST_WITH,default,$(BUILD))

# The whole test suite, end-to-end tests included, with the extended
# arithmetic computed in software although long double is the x87 type here:
# every result, the golden reports included, must be the x87's.
test-software: deps
	@$(call CONFIGURE,software)
	@$(call BUILD_WITH,software)
	@$(call TEST_WITH,software,$(SOFT_BUILD))

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-test: deps
	@$(call CONFIGURE,sanitize)
	@$(call BUILD_WITH,sanitize)
	@$(call TEST_WITH,sanitize,$(SAN_BUILD))

# Fuzzes the loader for FUZZ_TIME seconds, starting from the seed corpus.
fuzz: deps
	@$(call CONFIGURE,fuzz)
	@$(call BUILD_WITH,fuzz)
	@mkdir -p $(FUZZ_BUILD)/corpus
	@$(FUZZ_BUILD)/fuzz_loader_fuzz -max_total_time=$(FUZZ_TIME) -max_len=20000 -timeout=10 $(FUZZ_BUILD)/corpus fuzz/corpus

# Windows: the three programs cross-built with MinGW-w64, statically linked,
# packed with the demo competition and the read-me into
# $(DIST)/zerkam15-windows.zip.
windows-deps:
	@sh scripts/ensure-packages.sh windows

windows-configure: windows-deps
	@$(call CONFIGURE,windows)

windows: windows-configure
	@$(call BUILD_WITH,windows-programs)
	@sh scripts/package-windows.sh $(WIN_BUILD) $(DIST)

# The unit and screen tests of the Windows build under wine, then the tools
# of both builds compared byte for byte, then the viewer of both in tmux.
test-windows: windows-configure build
	@$(call BUILD_WITH,windows)
	@$(call TEST_WITH,windows,$(WIN_BUILD))
	@cmake --build $(BUILD) -j $(JOBS) --target test_windows_tools
	@ZK_WINDOWS_BUILD_DIR=$(abspath $(WIN_BUILD)) $(BUILD)/test_windows_tools
	@$(MAKE) --no-print-directory test-windows-e2e

# The Windows programs of $(WIN_BUILD) under wine in tmux, each screen
# against the Linux viewer of $(BUILD); their panes land in
# $(BUILD)/wine-screens/. The tests read the Windows folder from
# ZK_WINDOWS_BUILD_DIR, which the test preset sets: $(BUILD) is not
# configured again.
test-windows-e2e: windows build
	@$(call TEST_WITH,windows-e2e,$(BUILD))

bench: build
	@for b in $(BUILD)/bench_*; do case "$$b" in *_wine) continue;; esac; [ -x "$$b" ] && "$$b"; done; true

# zerkam15-report --serve beside nginx (when installed) on the same bytes
# and cores under wrk, taking turns: requests per second and their ratio,
# p99, socket errors and peak memory (scripts/bench-serve.sh; SERVE_CPUS,
# WRK_CPUS, SECONDS_EACH, ROUNDS, CLIENTS there).
bench-serve: configure
	@cmake --build $(BUILD) -j $(JOBS) --target zerkam15-report bench_serve >/dev/null
	@sh scripts/bench-serve.sh $(BUILD)

# The full scoring of 30 teams with the x87 (from $(BUILD)) and with the
# software extended arithmetic (from $(SOFT_BENCH_BUILD)), one after the
# other on the same core in pairs, each pair's ratio, then the medians.
bench-arithmetic: build
	@$(call CONFIGURE,software-bench)
	@cmake --build $(SOFT_BENCH_BUILD) -j $(JOBS) --target bench_scoring
	@sh scripts/bench-arithmetic.sh $(BUILD)/bench_scoring $(SOFT_BENCH_BUILD)/bench_scoring

# The Windows viewer under wine in tmux: opening the main window (timed
# inside the Windows build's bench_open_window.exe) and the session through
# every screen, each beside the same on Linux.
bench-windows: windows build
	@cmake --build $(WIN_BUILD) -j $(JOBS) --target bench_open_window
	@for b in $(BUILD)/bench_*_wine; do ZK_WINDOWS_BUILD_DIR=$(abspath $(WIN_BUILD)) "$$b" || exit 1; done

# The pictures of the screens in docs/screens, drawn from the demo
# competition; a test of `make test` checks that they are current.
screenshots: build
	@rm -f docs/screens/*.svg
	@$(BUILD)/zerkam15-screenshots examples/ docs/screens

# The golden output of zerkam15-report in tests/report/golden/reports, made
# again by this build (the x87 one); `make test` compares every other build
# with it.
golden-reports: build
	@rm -rf tests/report/golden/reports
	@ZK_WRITE_GOLDEN_REPORTS=1 $(BUILD)/test_report --gtest_filter='Competitions/ReportGolden.*' --gtest_brief=1
	@du -sh tests/report/golden/reports

# The programs and manual pages under CMAKE_INSTALL_PREFIX (GNUInstallDirs:
# bin/, share/man/man1/).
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
	@$(call CONFIGURE,aarch64)
	@$(call BUILD_WITH,aarch64)
	@$(call TEST_WITH,aarch64,$(AARCH64_BUILD))

# The extended arithmetic alone cross-built for aarch64 (where long double is
# no x87 type, so the software implementation is the one built) and its
# golden results checked under qemu-aarch64.
test-aarch64-extended:
	@sh scripts/ensure-packages.sh aarch64
	@cmake -S tests/extended/standalone -B $(EXT_AARCH64_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(abspath cmake/aarch64-linux-gnu.cmake) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(EXT_AARCH64_BUILD) -j $(JOBS)
	@ctest --test-dir $(EXT_AARCH64_BUILD) --output-on-failure
