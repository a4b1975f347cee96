# The two commands of the README: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-sanitize
TSAN_BUILD ?= build-tsan
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX     ?= /usr/local
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps build run test bench test-sanitize test-tsan screenshot install uninstall package fuzz clean

all: build

deps:
	@sh scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@sh scripts/run-qrv $(BUILD)/ui/qrv

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@sh scripts/run-bench $(BUILD)

test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The tests that run work on a worker thread (the exact layer's, the window
# layer's and the dialogs') under ThreadSanitizer. Qt runs without GLib's
# event loop there, and tests/tsan.supp says what of Qt's own is not
# checked (the build lists each binary's tests by running it, so it gets
# the same settings). The two bulk tables of random systems are left out:
# one thread only, and hundreds of solves that the sanitizer slows twentyfold.
TSAN_RUN = QT_QPA_PLATFORM=offscreen QT_NO_GLIB=1 \
	TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp"
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQRV_TSAN=ON
	$(TSAN_RUN) cmake --build $(TSAN_BUILD) -j $(JOBS) --target exact_tests window_dialog_tests ui_dialog_tests
	$(TSAN_RUN) $(TSAN_BUILD)/tests/exact/exact_tests --gtest_brief=1 \
		--gtest_filter='-FloatAgreement.*:TenthsFamily.*'
	$(TSAN_RUN) $(TSAN_BUILD)/tests/window/window_dialog_tests --gtest_brief=1
	$(TSAN_RUN) $(TSAN_BUILD)/tests/ui/ui_dialog_tests --gtest_brief=1

# The fuzz targets of tests/fuzz (clang, libFuzzer, ASan, UBSan), run for
# FUZZ_SECONDS in all; any finding fails.
fuzz: deps
	@sh scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS)

screenshot: build
	QT_QPA_PLATFORM=offscreen $(BUILD)/ui/qrv-screenshot docs/screenshot.png

# The executable, desktop entry, icons, metainfo, manual page, copyright
# file and changelog under $(PREFIX); DESTDIR stages them elsewhere.
# The list of what went where is kept apart from CMake's own manifest,
# which every `cmake --install` of the build (the tests' staged one too)
# writes anew.
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)
	cp $(BUILD)/install_manifest.txt $(BUILD)/make_install_manifest.txt

# Removes what the last `make install` from $(BUILD) put under $(PREFIX)
# (give the same PREFIX and DESTDIR), and the folders it leaves empty but
# the shared ones (bin, share/applications, ...).
uninstall:
	cmake -DMANIFEST=$(BUILD)/make_install_manifest.txt -DPREFIX="$(DESTDIR)$(PREFIX)" -P cmake/uninstall.cmake

# A Debian package (.deb) in $(BUILD), installed under /usr.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD)
