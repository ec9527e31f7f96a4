# shellcheck shell=bash
# Sourced by the browser tests' scripts (test-web.sh, test-reader.sh), from the top folder.
#   web_tests_setup PURPOSE SITE    installs the Debian packages for PURPOSE
#                                   (scripts/packages.sh), builds the site into SITE
#                                   (scripts/build-web.sh) and course-replay for this machine,
#                                   whose path it exports as COURSE_REPLAY, and installs the
#                                   test harness from its lockfile (npm ci)
web_tests_setup() {
  scripts/install-packages.sh "$1"
  scripts/build-web.sh "$2" >/dev/null
  cmake --build build/host-tools --target course-replay >/dev/null
  export COURSE_REPLAY="$PWD/build/host-tools/tools/replay/course-replay"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}
