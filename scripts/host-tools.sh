#!/usr/bin/env bash
# Builds the tools that run during a build (font generator, icon maker) for this machine and
# prints their folder, for a cross build's -DCOURSE_HOST_TOOLS_DIR.
#   scripts/host-tools.sh            (build/host-tools)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh build >&2
cmake --preset host-tools >&2
cmake --build --preset host-tools >&2
echo "$PWD/build/host-tools/host-tools"
