#!/usr/bin/env bash
# Sets up (missing Debian packages), builds and starts one program of the course:
#   ./run.sh [PROGRAM]      (the first of cmake/programs.cmake's list by default)
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-packages.sh build
# The names are CMake's, so cmake (just installed) is asked for them.
. scripts/lib/programs.sh
programs="$(course_programs .)"
program="${1:-${programs%%$'\n'*}}"
if ! grep -qxF -e "$program" <<<"$programs"; then
  echo "usage: $0 [$(paste -sd '|' <<<"$programs")]" >&2
  exit 2
fi
cmake --preset release >/dev/null
cmake --build --preset release --target "$program"
exec "build/release/$program/$program"
