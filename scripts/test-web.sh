#!/usr/bin/env bash
# The browser tests: builds the pages (scripts/build-web.sh) and course-replay for this
# machine, installs the test harness from its lockfile (npm ci) and runs tests/web in three
# engines: headless Chromium and Firefox, and WebKitGTK's MiniBrowser on a private Xvfb
# (found on PATH, or COURSE_CHROMIUM, COURSE_FIREFOX, COURSE_WEBKIT_DRIVER, COURSE_MINIBROWSER).
#   scripts/test-web.sh [TEST_FILE...]      (all of tests/web/*.test.mjs by default)
#   COURSE_ENGINES=chromium,firefox scripts/test-web.sh     (some of the engines)
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=lib/web-tests.sh
. scripts/lib/web-tests.sh
site="$PWD/build/web"
web_tests_setup web "$site"
if [ $# -eq 0 ]; then set -- tests/web/*.test.mjs; fi
COURSE_WEB_DIR="$site" COURSE_WEB_TEST_OUTPUT="$PWD/build/web-test-output" node --test "$@"
