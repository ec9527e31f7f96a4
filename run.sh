#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and starts one program of the course:
#   ./run.sh [gaslaws|heatcap|firstlaw]      (gaslaws by default)
set -euo pipefail
cd "$(dirname "$0")"
program="${1:-gaslaws}"
case "$program" in
  gaslaws|heatcap|firstlaw) ;;
  *) echo "usage: $0 [gaslaws|heatcap|firstlaw]" >&2; exit 2 ;;
esac
scripts/install-packages.sh build
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DCOURSE_WITH_TESTS=OFF >/dev/null
cmake --build build/release --target "$program"
exec "build/release/$program/$program"
