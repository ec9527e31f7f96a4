#!/usr/bin/env bash
# Builds the course for the browser with Debian's emscripten and writes the site:
#   scripts/build-web.sh [OUTDIR]      (build/web by default)
# OUTDIR gets gaslaws.html, heatcap.html, firstlaw.html (each one self-contained file),
# index.html, and OUTDIR.zip beside it with the same files. OUTDIR also gets the learning
# platforms' packages, NAME-scorm12.zip and NAME-scorm2004.zip per program: the page (marked
# with its package's version) and its imsmanifest.xml. Works offline.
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
# No GL, OpenAL or HTML5-events libraries in any link (CMake's own test links included): the
# pages use none, and a fresh cache then builds a fifth less.
# The web preset; emcmake adds Emscripten's toolchain to it.
emcmake cmake --preset web >/dev/null
cmake --build --preset web

mkdir -p "$out"
for f in index.html gaslaws.html heatcap.html firstlaw.html; do
  cp "$build/site/$f" "$out/$f"
done
# The handouts that the index links, written on this machine.
handouts="$(scripts/handouts.sh)"
pdfs=(gaslaws.pdf gaslaws-key.pdf heatcap.pdf heatcap-key.pdf firstlaw.pdf firstlaw-key.pdf)
for f in "${pdfs[@]}"; do
  cp "$handouts/$f" "$out/$f"
done
zip_path="$out.zip"
rm -f "$zip_path"
(cd "$out" && zip -q -X "$zip_path" index.html gaslaws.html heatcap.html firstlaw.html "${pdfs[@]}")
# The manifest is checked to be well-formed before it is packed.
packages="$build/scorm"
for p in gaslaws heatcap firstlaw; do
  for version in 1.2 2004; do
    dir="$packages/$p-$version"
    rm -rf "$dir"
    mkdir -p "$dir"
    node platform/web/assemble.mjs scorm-page "$version" "$build/site/$p.html" "$dir/$p.html"
    node platform/web/assemble.mjs manifest "$version" "packaging/$p.desktop" "$p.html" "$dir/imsmanifest.xml"
    xmllint --noout "$dir/imsmanifest.xml"
    zip_path="$out/$p-scorm${version/./}.zip"
    rm -f "$zip_path"
    (cd "$dir" && zip -q -X "$zip_path" imsmanifest.xml "$p.html")
  done
done
echo "$out"
