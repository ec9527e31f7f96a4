#!/usr/bin/env bash
# The Windows programs, tested on this machine under Wine and a private Xvfb:
#   scripts/test-windows.sh
# Builds the zip (with the Windows unit tests beside it), checks what it holds and what the
# programs import, makes one Wine prefix for the run, runs the unit tests as a Windows
# program, then walks the three .exe files in their windows against course-replay's frames.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh windows
out="$PWD/build/windows"
zip="$(COURSE_WINDOWS_TESTS=ON scripts/package-windows.sh "$out")"
stage="$out/stage"

# shellcheck source=lib/programs.sh
. scripts/lib/programs.sh
programs="$(course_programs .)"
expected=(LICENSES.txt README.txt)
for p in $programs; do expected+=("$p.exe" "handouts/$p.pdf" "handouts/$p-key.pdf"); done
unzip -Z1 "$zip" | sort | diff - <(printf '%s\n' "${expected[@]}" | sort)
# One file each that runs on a bare Windows: only Windows' own DLLs, and no console window.
own_dlls='^(ADVAPI32|GDI32|IMM32|KERNEL32|msvcrt|ole32|OLEAUT32|SETUPAPI|SHELL32|USER32|VERSION|WINMM)\.dll$'
for exe in "$stage"/*.exe; do
  objdump="$(x86_64-w64-mingw32-objdump -p "$exe")"
  foreign="$(awk '/DLL Name:/ { print $3 }' <<<"$objdump" | grep -Eiv "$own_dlls" || true)"
  if [ -n "$foreign" ]; then echo "$exe needs DLLs that Windows does not have: $foreign" >&2; exit 1; fi
  grep -q 'Subsystem.*(Windows GUI)' <<<"$objdump" || { echo "$exe is not a GUI program" >&2; exit 1; }
  echo "$(basename "$exe"): $(stat -c %s "$exe") bytes"
done

# course-replay and the window-test driver come from the native build (as ./test.sh makes it).
cmake --preset test >/dev/null
cmake --build --preset test --target wine_tests course-replay

export WINEPREFIX="$out/wine-prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
DISPLAY='' wineboot -i
wineserver -w

# Each stage waits for the Wine processes of the one before to end: a desktop process that
# Wine started without a display would refuse the programs' windows.
COURSE_WINDOWS_BIN="Z:${stage//\//\\}" DISPLAY='' wine "$out/build/tests/windows/windows_unit_tests.exe"
wineserver -w
COURSE_WINDOWS_BIN="$stage" build/test/tests/windows/wine_tests
