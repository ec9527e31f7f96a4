#!/usr/bin/env bash
# The handouts' figures: the size of each PDF and the time course-handout takes to write a
# section's two files (median of RUNS, default 7), built in Release by scripts/handouts.sh.
#   bench/handouts.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/handouts.sh >/dev/null 2>&1 || { echo "bench/handouts.sh: scripts/handouts.sh failed" >&2; exit 1; }
tool=build/host-tools/host-tools/course-handout
# shellcheck source=../scripts/lib/programs.sh
. scripts/lib/programs.sh
programs="$(course_programs .)"
runs="${RUNS:-7}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
echo "| Section | Pages | Handout | Key pages | Key | Time to write both (median of $runs) |"
echo "|---|---|---|---|---|---|"
for p in $programs; do
  times=()
  for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    "$tool" "$p" "$out"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
  done
  median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(( (runs + 1) / 2 ))p")
  pages() { pdfinfo "$1" | awk '/^Pages:/ { print $2 }'; }
  echo "| $p | $(pages "$out/$p.pdf") | $(stat -c %s "$out/$p.pdf") B | $(pages "$out/$p-key.pdf") | $(stat -c %s "$out/$p-key.pdf") B | $median ms |"
done
