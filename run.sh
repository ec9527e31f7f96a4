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
cmake --preset release >/dev/null
cmake --build --preset release --target "$program"
exec "build/release/$program/$program"
