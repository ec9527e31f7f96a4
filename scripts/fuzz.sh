#!/usr/bin/env bash
# Bounded runs of the fuzz targets (clang with libFuzzer): the number reader against its
# slow exact reference, and the software Extended against the x87 unit.
#   scripts/fuzz.sh [SECONDS]        (60 by default, for each target)
# The two run at once. Inputs that crash or disagree are kept in build/fuzz/findings.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build/fuzz/corpus build/fuzz/corpus-extended build/fuzz/findings
# Each target is one process on one processor: the two run side by side, each with its log.
build/fuzz/tests/fuzz/fuzz_number_reader -dict=tests/fuzz/number_reader.dict -max_len=64 \
  -max_total_time="$seconds" -artifact_prefix=build/fuzz/findings/ -print_final_stats=1 build/fuzz/corpus \
  >build/fuzz/number_reader.log 2>&1 &
reader=$!
# One operation with two operands, an int64 and an exponent fill 31 bytes.
build/fuzz/tests/fuzz/fuzz_extended -max_len=31 -max_total_time="$seconds" \
  -artifact_prefix=build/fuzz/findings/extended- -print_final_stats=1 build/fuzz/corpus-extended \
  >build/fuzz/extended.log 2>&1 &
extended=$!
failed=()
wait "$reader" || failed+=(number_reader)
wait "$extended" || failed+=(extended)
# The final statistics of each; the whole end of the log of one that found something.
for name in number_reader extended; do
  echo "== fuzz_$name"
  if [[ " ${failed[*]} " == *" $name "* ]]; then tail -n 60 "build/fuzz/$name.log"; else tail -n 12 "build/fuzz/$name.log"; fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: findings from ${failed[*]} (build/fuzz/findings; logs in build/fuzz)" >&2
  exit 1
fi
