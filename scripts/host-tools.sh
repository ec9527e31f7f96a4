#!/usr/bin/env bash
# Builds the tools that run during a build (font generator, icon maker, first frames, handout
# writer) for this machine and prints their folder: the COURSE_HOST_TOOLS_DIR of the cross
# builds' presets. The handout writer needs cairo, so the handouts' packages are installed.
#   scripts/host-tools.sh            (build/host-tools)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh handouts >&2
cmake --preset host-tools >&2
cmake --build --preset host-tools >&2
echo "$PWD/build/host-tools/host-tools"
