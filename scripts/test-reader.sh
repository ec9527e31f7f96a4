#!/usr/bin/env bash
# The pages listened to with a real screen reader: each program's walks in Firefox ESR and
# Chromium, as windows on a private Xvfb with Orca, a private D-Bus session and a
# speech-dispatcher whose voice writes what it is given to a log (tests/web/reader). Every
# process the tests start is theirs alone and ends with them.
#   scripts/test-reader.sh [TEST_FILE...]    (tests/web/reader/*.test.mjs by default)
#   COURSE_VOICE_CPS=N        the simulated voice's characters a second (1500 by default)
#   COURSE_ORCA_DEBUG=DIR     Orca's debug log of each test file, as DIR/orca-PID.debug
#   COURSE_READER_OUTPUT=DIR  what was heard in each walk, as JSON (docs/benchmarks.md)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/web-tests.sh
. scripts/lib/web-tests.sh
site="$PWD/build/web"
web_tests_setup reader "$site"
if [ $# -eq 0 ]; then set -- tests/web/reader/*.test.mjs; fi
COURSE_WEB_DIR="${COURSE_WEB_DIR:-$site}" node --test --test-concurrency=2 "$@"
