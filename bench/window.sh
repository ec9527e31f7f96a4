#!/bin/sh
# The real-window figures: each program started in a private Xvfb and measured from outside
# by course-window-bench (start to first page, processor time while waiting, key to frame,
# peak memory). Prints table rows (see run.sh), the details of every run on stderr.
#
#   bench/window.sh [BUILD_DIR]      RUNS (default 5) starts per program, WAIT (default 10) s
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
build=${1:-$src/build/bench}
runs=${RUNS:-5}
wait_s=${WAIT:-10}

# shellcheck source=../scripts/lib/programs.sh
. "$src/scripts/lib/programs.sh"
programs=$(course_programs "$src")
# shellcheck source=xvfb.sh
. "$here/xvfb.sh"
start_xvfb
echo "window.sh: display $DISPLAY, $runs starts per program, $wait_s s waiting" >&2

status=0
for program in $programs; do
  "$build/bench/course-window-bench" "$program" "$build/$program/$program" --runs "$runs" --wait "$wait_s" || status=1
done
exit $status
