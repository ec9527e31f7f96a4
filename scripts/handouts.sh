#!/usr/bin/env bash
# Writes the handouts and teachers' keys (build/handouts/NAME.pdf, NAME-key.pdf) with
# course-handout built for this machine, and prints their folder. The Windows zip and the
# web site carry them; the Debian package's own build writes them too.
#   scripts/handouts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh handouts >&2
cmake --preset handouts >&2
cmake --build --preset handouts >&2
echo "$PWD/build/handouts"
