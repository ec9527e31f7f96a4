#!/usr/bin/env bash
# Builds the course in Release and makes its Debian package; prints the package's path.
#   scripts/package.sh            then: sudo apt install ./build/package/thermo-course_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh package
cmake --preset package >/dev/null
cmake --build --preset package
(cd build/package && rm -f thermo-course_*.deb && cpack -G DEB >/dev/null)
ls build/package/thermo-course_*.deb
