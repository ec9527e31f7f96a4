#!/usr/bin/env bash
# Builds the three programs for Windows (x86-64, one static .exe each) on Debian and packs
# them with their README and licences:
#   scripts/package-windows.sh [OUTDIR]      (build/windows; writes OUTDIR/thermo-course-windows.zip)
# SDL2 has no mingw build in Debian, so its Debian source package is built for Windows once
# and kept in OUTDIR/sdl2. COURSE_WINDOWS_TESTS=ON also builds the Windows unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$(mkdir -p "${1:-build/windows}" && cd "${1:-build/windows}" && pwd)"
scripts/install-packages.sh windows >&2
toolchain="$root/cmake/toolchain-mingw64.cmake"
# shellcheck source=lib/programs.sh
. scripts/lib/programs.sh
programs="$(course_programs .)"
exes=()
for p in $programs; do exes+=("$p.exe"); done

# The deb-src entries of this machine's own Debian archive, in a private apt state, so the
# system's package lists are left as they are while the source is fetched.
fetch_sdl2_source() {
  local apt="$1/apt"
  rm -rf "$apt" && mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^deb\(\s.*debian.*\)$/deb-src\1/p' "$f"
  done >"$apt/parts/debian-src.list"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { types = ""; uris = ""
        for (i = 1; i <= NF; i++) { if ($i ~ /^Types:/) types = $i; if ($i ~ /^URIs:/) uris = $i }
        if (types ~ /[ :]deb( |$)/ && uris ~ /debian/) { s = $0; sub(/Types:[^\n]*/, "Types: deb-src", s); print s "\n" } }' "$f"
  done >"$apt/parts/debian-src.sources"
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/parts"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
  apt-get "${opts[@]}" update >&2
  (cd "$1" && apt-get "${opts[@]}" source --download-only libsdl2 >&2)
  rm -rf "$apt"
}

# SDL2 as a static library for the target: video, events, audio and the message box only.
build_sdl2() {
  local dir="$out/sdl2"
  [ -f "$dir/install/lib/libSDL2.a" ] && return
  rm -rf "$dir" && mkdir -p "$dir"
  fetch_sdl2_source "$dir"
  (cd "$dir" && dpkg-source --no-check -x libsdl2_*.dsc source >&2)
  cmake -S "$dir/source" -B "$dir/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$dir/install" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_RENDER=OFF \
    -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF -DSDL_VULKAN=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF >&2
  cmake --build "$dir/build" --target install >&2
}

# Text for Windows: UTF-8 with a byte order mark and CRLF line ends, so that Notepad of
# every Windows version shows the Russian text.
windows_text() {
  printf '\xef\xbb\xbf'
  sed 's/$/\r/'
}

# The words in a list, as a sentence names them: "a, b and c".
in_words() {
  local text="$1"
  shift
  while [ $# -gt 1 ]; do
    text+=", $1"
    shift
  done
  if [ $# -eq 1 ]; then text+=" and $1"; fi
  echo "$text"
}

# The notices of what is linked into each .exe, from the sources and Debian's copyright files.
licences() {
  local heading
  notice() {
    heading="$1"
    printf '%s\n%s\n\n' "$heading" "$(printf '%*s' "${#heading}" '' | tr ' ' '=')"
    cat
    printf '\n\n'
  }
  echo "Notices of the software built into $(in_words "${exes[@]}")"
  echo
  notice "SDL 2 ($(head -n 1 "$out/sdl2/source/VERSION.txt" 2>/dev/null || echo 2)), zlib licence" \
    <"$out/sdl2/source/LICENSE.txt"
  notice "MinGW-w64 runtime and winpthreads (from Debian's mingw-w64 copyright file)" \
    </usr/share/doc/mingw-w64-common/copyright
  notice "GCC runtime libraries (libgcc, libstdc++): GPL 3 with the GCC Runtime Library Exception" \
    < <(sed -n '/^GCC RUNTIME LIBRARY EXCEPTION/,/requirements of the license of GCC\./p' \
      /usr/share/doc/gcc-mingw-w64-x86-64-posix-runtime/copyright)
  notice "Terminus Font (the 8 x 14 glyphs), SIL Open Font License 1.1" \
    < <(zcat /usr/share/doc/console-setup-linux/copyright.fonts.gz |
      sed -n '/^Terminus Font is licensed/,/^OTHER DEALINGS IN THE FONT SOFTWARE\./p')
}

build_sdl2
scripts/host-tools.sh >/dev/null
cmake --preset windows -B "$out/build" -DSDL2_DIR="$out/sdl2/install/lib/cmake/SDL2" \
  -DCOURSE_WITH_TESTS="${COURSE_WINDOWS_TESTS:-OFF}" >&2
cmake --build "$out/build" >&2

stage="$out/stage"
rm -rf "$stage" && mkdir -p "$stage"
for p in $programs; do
  x86_64-w64-mingw32-strip -o "$stage/$p.exe" "$out/build/$p/$p.exe"
done
# The handouts are the same on every system: written on this machine, copied in.
handouts="$(scripts/handouts.sh)"
mkdir -p "$stage/handouts"
cp "$handouts"/*.pdf "$stage/handouts/"
windows_text <packaging/windows/README.txt >"$stage/README.txt"
licences | windows_text >"$stage/LICENSES.txt"
rm -f "$out/thermo-course-windows.zip"
(cd "$stage" && zip -q -X -9 "$out/thermo-course-windows.zip" "${exes[@]}" README.txt LICENSES.txt handouts/*.pdf)
echo "$out/thermo-course-windows.zip"
