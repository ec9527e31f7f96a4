#!/usr/bin/env bash
# The 64-bit ARM cross build of the headless part (screen library, the three courses,
# course-replay, the headless tests) with its tests run under qemu-aarch64, then the proof
# that its answer checks and pictures are this machine's: aarch64 course-replay must write
# the same PNGs, screen texts and events.txt as the x86-64 one, byte for byte, on every
# program script the scenario tests ran and on a sample of the storms' scripts.
#   scripts/test-aarch64.sh      (build in build/aarch64; scripts and, when they differ, the
#                                 replays of both machines in build/aarch64/replays)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh aarch64
jobs="$(nproc)"
storm_runs="${COURSE_AARCH64_STORM_RUNS:-20}"  # runs per program replayed from the storms
# Runs an aarch64 program as the toolchain file's emulator does.
on_arm() { qemu-aarch64 -L /usr/aarch64-linux-gnu "$@"; }

tools="$(scripts/host-tools.sh)"
native="$(dirname "$tools")"
cmake --build "$native" --target course-replay >/dev/null

build=build/aarch64
cmake --preset aarch64 >/dev/null  # its host tools: the folder host-tools.sh printed
cmake --build --preset aarch64

replays="$PWD/$build/replays"
rm -rf "$replays"
mkdir -p "$replays/scripts"
COURSE_SAVE_SCRIPTS="$replays/scripts" ctest --preset aarch64 -j "$jobs"
# Run by run: a sample this small need not reach every landmark that a whole storm must.
# shellcheck source=lib/programs.sh
. scripts/lib/programs.sh
programs="$(course_programs .)"
for program in $programs; do
  for ((run = 0; run < storm_runs; ++run)); do
    on_arm "$build/tests/storm/course-storm" "$program" --run "$run" \
      --out "$replays/storm-failures" --save-scripts "$replays/scripts" >/dev/null
  done
done

# One script, both machines: OUT/MACHINE/NAME/ holds the frames, events.txt and the exit status.
replay_both() {
  local script="$1" name program
  name="$(basename "$script" .keys)"
  program="${name%%-*}"
  local x86="$replays/x86-64/$name" a64="$replays/aarch64/$name" status=0
  mkdir -p "$x86" "$a64"
  "$native/tools/replay/course-replay" --text "$program" "$script" "$x86" 2>"$x86/stderr" || status=$?
  echo "$status" >"$x86/status"
  status=0
  on_arm "$build/tools/replay/course-replay" --text "$program" "$script" "$a64" 2>"$a64/stderr" || status=$?
  echo "$status" >"$a64/status"
}
export -f on_arm replay_both
export replays native build

shopt -s nullglob
scripts=("$replays"/scripts/*.keys)
if [ ${#scripts[@]} -eq 0 ]; then
  echo "no key scripts were saved in $replays/scripts: nothing to compare" >&2
  exit 1
fi
echo "Replaying ${#scripts[@]} scripts on x86-64 and aarch64"
# shellcheck disable=SC2016  # $1 is the child shell's: one script's path, expanded there
printf '%s\n' "${scripts[@]}" | xargs -d '\n' -P "$jobs" -n 1 bash -c 'replay_both "$1"' _

frames="$(find "$replays/x86-64" -name '*.png' | wc -l)"
# Folder by folder; the first difference of a script tells where its run parted.
: >"$replays/differences.txt"
for x86 in "$replays"/x86-64/*; do
  name="${x86##*/}"
  diff -r -q "$x86" "$replays/aarch64/$name" >"$replays/difference" && continue
  echo "$name: $(head -n 1 "$replays/difference")" >>"$replays/differences.txt"
done
rm -f "$replays/difference"
if [ -s "$replays/differences.txt" ]; then
  echo "aarch64 course-replay differs from x86-64 on $(wc -l <"$replays/differences.txt") of ${#scripts[@]}" \
    "scripts (all in $replays/differences.txt):" >&2
  head -n 20 "$replays/differences.txt" >&2
  exit 1
fi
if grep -L -x 0 "$replays"/x86-64/*/status | grep -q .; then
  echo "course-replay failed on some scripts:" >&2
  grep -L -x 0 "$replays"/x86-64/*/status >&2
  exit 1
fi
echo "aarch64 course-replay equals x86-64 on ${#scripts[@]} scripts ($frames frames)"
# Equal folders need no looking at; they are hundreds of megabytes.
rm -rf "$replays/x86-64" "$replays/aarch64" "$replays/differences.txt"
