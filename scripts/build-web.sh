#!/usr/bin/env bash
# Builds the course for the browser with Debian's emscripten and writes the site:
#   scripts/build-web.sh [OUTDIR]      (build/web by default)
# OUTDIR gets one self-contained page NAME.html per program, index.html and the handouts the
# index links (NAME.pdf, NAME-key.pdf), and OUTDIR.zip beside it with the same files. OUTDIR
# also gets the learning platforms' packages, NAME-scorm12.zip and NAME-scorm2004.zip per
# program: the page (marked with its package's version) and its imsmanifest.xml. The web
# preset makes all of them (platform/web/packages.cmake); this sets up, builds and copies.
# Works offline.
set -euo pipefail
out="$(realpath -m "${1:-$(dirname "$0")/../build/web}")"
cd "$(dirname "$0")/.."
scripts/install-packages.sh web
scripts/host-tools.sh >/dev/null

build="$PWD/build/web-build"
# Debian's emscripten finds its node modules there; its own cache is read-only, so the
# system libraries it needs are built once into the build folder.
export NODE_PATH=/usr/share/nodejs
export EM_CACHE="$build/em-cache"
export EM_FROZEN_CACHE=
mkdir -p "$build"
# The web preset; emcmake adds Emscripten's toolchain to it.
emcmake cmake --preset web >/dev/null
cmake --build --preset web

mkdir -p "$out"
cp "$build"/site/*.html "$build"/site/*.pdf "$build"/scorm/*.zip "$out/"
cp "$build/site.zip" "$out.zip"
echo "$out"
