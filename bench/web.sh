#!/bin/sh
# The browser pages' figures (docs/benchmarks.md): builds the site with scripts/build-web.sh,
# installs the test harness, and measures in each engine of the browser tests (COURSE_ENGINES).
#   bench/web.sh [SITE_DIR]       (default build/web; RUNS loads per page, WAIT seconds idle)
set -eu
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/.." && pwd)
site=${1:-$src/build/web}
"$src/scripts/build-web.sh" "$site" >/dev/null
(cd "$src/tests/web" && npm ci --no-audit --no-fund --loglevel=error)
node "$here/web/measure.mjs" "$site" --runs "${RUNS:-10}" --wait "${WAIT:-10}"
