#!/usr/bin/env bash
# Sets up (missing Debian packages), builds everything and runs all the tests: the normal
# build (unit, scenario and real-window tests, on the x87 arithmetic), then every headless
# test again on the software arithmetic, built with the address and undefined-behaviour
# sanitizers, then bounded fuzz runs.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh test
jobs="$(nproc)"
# Each stage's start in the log, with the run's time so far: CI's whole run has a limit.
stage() { echo "test.sh: $1 (${SECONDS} s)" >&2; }

# The linters first: a finding fails the run before the builds, not after them.
stage "the linters"
scripts/lint.sh

# The configurations are CMakePresets.json's (cmake --list-presets).
stage "the native build and its tests"
cmake --preset test >/dev/null
cmake --build --preset test
ctest --preset test -j "$jobs"

# The window is not needed to find memory and arithmetic faults; the headless tests cover the
# code. This build also takes the software arithmetic that every other target uses, so the
# whole headless suite passes on both, and its 64 x 64 product without a 128-bit type, as
# compilers without one build it.
stage "the sanitizers' build and its tests"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"

# Bounded runs of the fuzz targets: the number reader against its slow reference, the
# software arithmetic against the x87 unit.
stage "the fuzz runs"
scripts/fuzz.sh "${COURSE_FUZZ_SECONDS:-60}"

# The headless suite built for 64-bit ARM, run under qemu, its replays equal to x86-64's.
stage "64-bit ARM under qemu"
scripts/test-aarch64.sh

# The browser pages in Chromium, Firefox and WebKit, frame for frame against course-replay.
stage "the browser tests"
scripts/test-web.sh

# The pages heard through a real screen reader (Orca) in Firefox and Chromium.
stage "the screen-reader tests"
scripts/test-reader.sh

# The Windows programs: built with mingw-w64, their unit tests and windows under Wine.
stage "Windows under Wine"
scripts/test-windows.sh
stage finished
