// Benchmark results as rows of the one table that run.sh prints: a line per figure,
// "ROW<TAB>group<TAB>item<TAB>value<TAB>unit<TAB>target<TAB>verdict", medians only.
#pragma once

#include <benchmark/benchmark.h>

namespace course::bench {

class RowReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;
};

}  // namespace course::bench
