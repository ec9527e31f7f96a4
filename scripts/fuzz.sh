#!/usr/bin/env bash
# A bounded run of the number reader's fuzz target (clang with libFuzzer):
#   scripts/fuzz.sh [SECONDS]        (60 by default)
# Inputs that crash or disagree with the slow reference are kept in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
CXX=clang++ cmake -S . -B build/fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCOURSE_WITH_SDL=OFF \
  -DCOURSE_WITH_TESTS=OFF -DCOURSE_WITH_FUZZ=ON >/dev/null
cmake --build build/fuzz --target fuzz_number_reader
mkdir -p build/fuzz/corpus build/fuzz/findings
build/fuzz/tests/fuzz/fuzz_number_reader -dict=tests/fuzz/number_reader.dict -max_len=64 \
  -max_total_time="$seconds" -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 build/fuzz/corpus
