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
# The files mostly wait on their browsers, so two of them run at once even on two processors
# (node's own default there is one).
files_at_once="$(( $(nproc) > 2 ? $(nproc) - 1 : 2 ))"
COURSE_WEB_DIR="$site" COURSE_WEB_TEST_OUTPUT="$PWD/build/web-test-output" \
  node --test --test-concurrency="$files_at_once" "$@"
