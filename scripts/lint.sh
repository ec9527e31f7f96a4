#!/usr/bin/env bash
# The linters, with the configurations in the repository: clang-format (.clang-format) and
# clang-tidy (.clang-tidy) on the C++, ESLint (tests/web/eslint.config.mjs) on the page's
# scripts and the web tests, shellcheck on every shell script. Runs them all, then fails if
# any of them found something.
#   scripts/lint.sh
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh test  # the linters, and what configuring the test build needs
jobs="$(nproc)"
failed=()
# Each linter's name and, when it is done, its time: CI's run must not grow much.
step() { echo "lint: $1 (${SECONDS}s)" >&2; }

# The project's own files, not the build folders nor the installed node modules.
cpp_files() {
  find . \( -path ./build -o -path '*/node_modules' -o -path ./.git \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.hpp' -o -name '*.h' -o -name '*.cc' \) -print0
}
shell_scripts() {
  find . \( -path ./build -o -path '*/node_modules' -o -path ./.git \) -prune -o -type f -print0 |
    while IFS= read -r -d '' f; do
      case "$f" in
        *.sh) printf '%s\0' "$f" ;;
        *) if head -c 64 "$f" 2>/dev/null | head -n 1 | grep -Eq '^#!.*\b(ba|da)?sh\b'; then printf '%s\0' "$f"; fi ;;
      esac
    done
}

step clang-format
cpp_files | xargs -0 -P "$jobs" -n 16 clang-format --dry-run -Werror || failed+=(clang-format)

# The test build's compile commands name every translation unit with its flags; configuring
# writes them. The test bodies (test_*.cpp) are left out: they are most of clang-tidy's time
# (the test framework's headers) and the least of what it finds; the code they test, the
# platforms, tools, benchmarks and the tests' own support code are all checked.
step clang-tidy
cmake --preset test >/dev/null
top="$PWD/"
sed -n 's/^  "file": "\(.*\)",\{0,1\}$/\1/p' build/test/compile_commands.json | sort -u |
  grep "^$top" | grep -v "^${top}build/" | grep -v '/test_[^/]*$' >build/test/lint-units.txt
xargs -P "$jobs" -n 1 clang-tidy -p build/test --quiet <build/test/lint-units.txt 2>/dev/null || failed+=(clang-tidy)

step eslint
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
tests/web/node_modules/.bin/eslint -c tests/web/eslint.config.mjs platform/web tests/web bench/web docs || failed+=(eslint)

step shellcheck
# -x follows the files a script sources where a source directive names them.
shell_scripts | xargs -0 shellcheck -x -P SCRIPTDIR || failed+=(shellcheck)
step finished

if [ ${#failed[@]} -gt 0 ]; then
  echo "lint: findings from ${failed[*]}" >&2
  exit 1
fi
