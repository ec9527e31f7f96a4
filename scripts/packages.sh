#!/usr/bin/env bash
# The Debian 12 packages the course needs. Prints the list for one purpose:
#   build  - compile and run the programs
#   package - build plus what makes the Debian package and the handouts it carries
#   test   - build plus everything the tests use (real-window tests under Xvfb included; the
#            handouts' PDFs read back with poppler's tools; the linters of scripts/lint.sh)
#   handouts - build plus cairo, which writes the handouts (scripts/handouts.sh)
#   bench  - build plus what bench/run.sh uses
#   aarch64 - build plus the 64-bit ARM cross build, its arm64 libraries and qemu to run its tests
#   web    - build plus what the browser pages and their learning-platform packages are built
#            and tested with: the three engines (Chromium, Firefox ESR, WebKitGTK's
#            MiniBrowser with its WebDriver server), the X server WebKit runs on and the PDF
#            tools printed pages are read back with (Node.js
#            itself comes with the machine)
#   reader - web plus the screen reader the pages are listened to with: Orca, the
#            accessibility bus, a D-Bus session bus, speech-dispatcher (its generic module and
#            an audio output it opens though the voice writes a file), a window manager and
#            X key events on the private Xvfb
#   windows - the Windows programs (mingw-w64, SDL2 from its Debian source) and their Wine tests
set -euo pipefail

build=(cmake ninja-build g++ pkg-config libsdl2-dev libpng-dev zlib1g-dev console-setup-linux)
handouts=("${build[@]}" libcairo2-dev)
package=("${handouts[@]}" dpkg-dev)
bench=("${build[@]}" libbenchmark-dev libxdamage-dev libxtst-dev xvfb xdotool)
aarch64=("${build[@]}" g++-aarch64-linux-gnu qemu-user libpng-dev:arm64 zlib1g-dev:arm64 libgtest-dev:arm64)
web=("${handouts[@]}" emscripten zip unzip libxml2-utils poppler-utils chromium firefox-esr webkit2gtk-driver libwebkit2gtk-4.1-0 xvfb)
reader=("${web[@]}" orca python3-pyatspi at-spi2-core dbus-daemon speech-dispatcher speech-dispatcher-audio-plugins libasound2-data openbox xdotool)
windows=("${handouts[@]}" g++-mingw-w64-x86-64-posix dpkg-dev zip imagemagick googletest wine wine64 xvfb xdotool x11-apps x11-utils openbox wmctrl)
test=("${handouts[@]}" poppler-utils libgtest-dev libgmock-dev xvfb xdotool x11-apps x11-utils imagemagick openbox wmctrl desktop-file-utils dpkg-dev clang libclang-rt-14-dev libbenchmark-dev libxdamage-dev libxtst-dev clang-format clang-tidy shellcheck)

case "${1:-build}" in
  build) echo "${build[@]}" ;;
  handouts) echo "${handouts[@]}" ;;
  package) echo "${package[@]}" ;;
  test) echo "${test[@]}" ;;
  bench) echo "${bench[@]}" ;;
  aarch64) echo "${aarch64[@]}" ;;
  web) echo "${web[@]}" ;;
  reader) echo "${reader[@]}" ;;
  windows) echo "${windows[@]}" ;;
  *) echo "usage: $0 build|handouts|package|test|bench|aarch64|web|reader|windows" >&2; exit 2 ;;
esac
