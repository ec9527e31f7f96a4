#!/usr/bin/env bash
# Writes the handouts and teachers' keys (build/handouts/NAME.pdf, NAME-key.pdf) with
# course-handout built for this machine, and prints their folder. The Windows zip carries
# them; the web build and the Debian package's own build write them too.
#   scripts/handouts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
# The host-tools build has course-handout, which the web build uses too: one build for both.
tools="$(scripts/host-tools.sh)"
cmake --build "$(dirname "$tools")" --target handouts >&2
echo "$PWD/build/handouts"
