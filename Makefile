# The two commands of the README: `make run` and `make test`. Everything else is for developers.
BUILD ?= build
JOBS ?= $(shell nproc)
# Extra cmake options for a fresh build directory, e.g. CMAKE_ARGS=-DVORTALIS_WERROR=ON.
CMAKE_ARGS ?=

.PHONY: run test deps configure build sanitize tsan format format-check bench clean install \
  package package-check fuzz

run: build
	$(BUILD)/vortalis $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

deps:
	@sh cmake/install-deps.sh

configure: deps
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The same tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@test -f build-asan/CMakeCache.txt || cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug \
	  -DVORTALIS_SANITIZE=ON -DVORTALIS_BENCH=OFF $(CMAKE_ARGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -j $(JOBS)

# The tests once more under ThreadSanitizer, for the drawing threads and the design read ahead.
# Qt is not built for it, so what Qt does on threads of its own is left out; so are the tests
# that start another process (Qt makes the child in a way the sanitizer cannot follow, and it
# loses track of every thread from then on) or limit memory (it reserves terabytes).
TSAN_SKIP = ASizeThePictureHasNoMemory|SaveBmpWithoutTheMemory|ManyLargeRecoveryFiles|PrintCupsTest|TwoCopiesTest|RenderLimits|PlotterFilesTest|OutOfMemoryTest|WindowMatchTest|LaunchOnX11
tsan: deps
	@test -f build-tsan/CMakeCache.txt || cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVORTALIS_THREAD_SANITIZE=ON -DVORTALIS_BENCH=OFF $(CMAKE_ARGS)
	TSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/tsan-qt.supp \
	  cmake --build build-tsan -j $(JOBS)
	cd build-tsan && QT_QPA_PLATFORM=offscreen \
	  TSAN_OPTIONS=suppressions=$(CURDIR)/tests/support/tsan-qt.supp \
	  ctest --output-on-failure -j $(JOBS) -E '$(TSAN_SKIP)'

SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	clang-format -i $(SOURCES)
format-check:
	clang-format --dry-run --Werror $(SOURCES)

bench: build
	$(BUILD)/bench/vortalis_bench

clean:
	rm -rf $(BUILD) build-asan build-tsan

# Both programs, the desktop entry, icons, file type, demo designs and man pages;
# `make install PREFIX=/opt/vortalis` to choose the place (default /usr/local). The program is
# built for the place it goes to, since its Open dialogs lead to the demo designs there.
PREFIX ?= /usr/local
install: configure
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null
	cmake --build $(BUILD) -j $(JOBS)
	cmake --install $(BUILD)

# The Debian package, $(BUILD)/vortalis_<version>-<release>_<arch>.deb, for apt-get install ./...
# It is built for /usr; the build folder then gets its own prefix back, so that a later
# `cmake --install` does not write into the package's place behind dpkg's back.
package: configure
	@prefix=$$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' $(BUILD)/CMakeCache.txt); \
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=/usr >/dev/null && \
	cmake --build $(BUILD) -j $(JOBS) && rm -f $(BUILD)/vortalis_*.deb && \
	(cd $(BUILD) && cpack -G DEB); status=$$?; \
	cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX="$${prefix:-/usr/local}" >/dev/null; \
	exit $$status

# The package as its users' tools see it: lintian, appstreamcli, and the thumbnailer at work.
package-check: package
	@sh cmake/install-deps.sh package
	sh packaging/check-package.sh $(BUILD)/vortalis_*.deb

# libFuzzer targets, built with clang: `make fuzz FUZZ_SECONDS=60` runs each for that long, from
# its committed corpus (tests/fuzz/corpus/TARGET, minimised) and the named seeds, on one core:
# the drawing's thread pool then stays on the caller, as a small design's drawing should.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = DesignReaderFuzz PieceReaderFuzz RendererFuzz VectorWritersFuzz
fuzz:
	@sh cmake/install-deps.sh fuzz
	@test -f build-fuzz/CMakeCache.txt || CXX=clang++ cmake -S . -B build-fuzz \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVORTALIS_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	@cpu=$$(sed -n 's/^Cpus_allowed_list:[[:space:]]*\([0-9]*\).*/\1/p' /proc/self/status); \
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t; \
	  echo "== $$t"; \
	  ASAN_OPTIONS=detect_leaks=0 taskset -c $$cpu build-fuzz/tests/fuzz/$$t -max_total_time=$(FUZZ_SECONDS) \
	    -print_final_stats=1 -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus/$$t tests/fuzz/corpus/$$t tests/fuzz/corpus/seeds || exit 1; \
	done
