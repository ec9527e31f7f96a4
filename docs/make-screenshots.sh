#!/usr/bin/env bash
# Regenerates the README's screenshots with course-replay: one page of each program.
#   docs/make-screenshots.sh [BUILD_DIR]      (build/test by default)
set -euo pipefail
cd "$(dirname "$0")/.."
replay="${1:-build/test}/tools/replay/course-replay"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

shot() {  # program, keys, frame number, output name
  printf '%s\n' "$2" > "$tmp/keys.txt"
  "$replay" "$1" "$tmp/keys.txt" "$tmp/$1"
  cp "$tmp/$1/$(printf '%06d' "$3").png" "docs/$4"
}
shot gaslaws "<Enter> <Enter> <Enter>" 4 gaslaws.png
shot heatcap "<Enter> <Enter> <Enter> <Enter> 3 <Enter> 4 <Enter>" 7 heatcap.png
shot firstlaw "<Enter>" 2 firstlaw.png
