#!/bin/sh
# Every benchmark figure in one table: builds in Release, runs course-bench (drawing, the
# scaler, the present, the headless main paths) and window.sh (the real window), and prints
# the medians as one Markdown table with the machine they were measured on.
#
#   bench/run.sh [BUILD_DIR]      (default: build/bench in the source folder)
#   REPS (default 5) repetitions of each benchmark; RUNS, WAIT: see window.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
build=${1:-$src/build/bench}
reps=${REPS:-5}

"$src/scripts/install-packages.sh" bench
(cd "$src" && cmake --preset bench -B "$build" >/dev/null && cmake --build "$build" --target course-bench course-window-bench programs >/dev/null)

# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
start_xvfb

# Kept for a closer look: the rows of the table and the full output of both tools.
rows=$build/bench-rows.tsv
log=$build/bench-log.txt
: >"$rows"
: >"$log"
trap stop_xvfb EXIT
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

"$build/bench/course-bench" --rows --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
  >"$rows" 2>"$log" || { cat "$log" >&2; exit 1; }
window_status=0
"$here/window.sh" "$build" >>"$rows" 2>>"$log" || window_status=$?

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
echo "Machine: $cpu, $(nproc) logical processors, $(awk '/MemTotal/ {printf "%.0f GB", $2 / 1e6}' /proc/meminfo) memory;" \
  "Linux $(uname -r); SDL $(dpkg-query -W -f '${Version}' libsdl2-2.0-0 2>/dev/null || echo '?');" \
  "Xvfb 1600x1200x24 on $DISPLAY; load average $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after."
if commit=$(git -C "$src" rev-parse --short HEAD 2>/dev/null); then
  git -C "$src" diff --quiet HEAD 2>/dev/null || commit="$commit with uncommitted changes"
  echo "Source: $commit."
fi
echo "Medians of $reps repetitions (Google Benchmark) and of ${RUNS:-5} starts per program (window)."
echo
awk -F '\t' '
  $1 == "ROW" { n++; for (i = 2; i <= 7; i++) cell[n, i] = $i
                for (i = 2; i <= 7; i++) if (length(cell[n, i]) > width[i]) width[i] = length(cell[n, i]) }
  END {
    split("What|Figure|Median|Unit|Target|Verdict", head, "|")
    for (i = 2; i <= 7; i++) if (length(head[i - 1]) > width[i]) width[i] = length(head[i - 1])
    line = "|"; rule = "|"
    for (i = 2; i <= 7; i++) { line = line sprintf(" %-*s |", width[i], head[i - 1]); rule = rule sprintf("%s|", dashes(width[i] + 2)) }
    print line; print rule
    for (r = 1; r <= n; r++) {
      line = "|"
      for (i = 2; i <= 7; i++) line = line sprintf(i == 4 ? " %*s |" : " %-*s |", width[i], cell[r, i])
      print line
    }
  }
  function dashes(k,   s) { s = ""; while (k-- > 0) s = s "-"; return s }
' "$rows"
echo
echo "Details of the window runs (all output: $log):"
grep -e ' run [0-9]*:' -e 'course-window-bench:' "$log" | sed 's/^/  /'
exit "$window_status"
