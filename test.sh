#!/usr/bin/env bash
# Sets up (missing Debian packages), builds everything and runs all the tests: the normal
# build (unit, scenario and real-window tests, on the x87 arithmetic), then every headless
# test again on the software arithmetic, built with the address and undefined-behaviour
# sanitizers, then bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh test
jobs="$(nproc)"

cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOURSE_WITH_BENCH=ON >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$jobs"

# The window is not needed to find memory and arithmetic faults; the headless tests cover the
# code. This build also takes the software arithmetic that every other target uses, so the
# whole headless suite passes on both, and its 64 x 64 product without a 128-bit type, as
# compilers without one build it.
cmake -S . -B build/sanitize -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOURSE_WITH_SDL=OFF \
  -DCOURSE_EXTENDED=software -DCOURSE_SANITIZE=address,undefined \
  -DCMAKE_CXX_FLAGS=-DCOURSE_EXTENDED_NO_INT128=1 >/dev/null
cmake --build build/sanitize
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  ctest --test-dir build/sanitize --output-on-failure -j "$jobs"

# Bounded runs of the fuzz targets: the number reader against its slow reference, the
# software arithmetic against the x87 unit.
scripts/fuzz.sh "${COURSE_FUZZ_SECONDS:-60}"

# The headless suite built for 64-bit ARM, run under qemu, its replays equal to x86-64's.
scripts/test-aarch64.sh

# The browser pages in Chromium, Firefox and WebKit, frame for frame against course-replay.
scripts/test-web.sh

# The Windows programs: built with mingw-w64, their unit tests and windows under Wine.
scripts/test-windows.sh
