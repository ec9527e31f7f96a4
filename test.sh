#!/usr/bin/env bash
# Sets up (missing Debian packages), builds everything and runs all the tests.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
