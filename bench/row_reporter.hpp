// Benchmark results as rows of the one table that run.sh prints: a line per figure,
// "ROW<TAB>group<TAB>item<TAB>value<TAB>unit<TAB>target<TAB>verdict", medians only.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>

namespace course::bench {

class RowReporter final : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context& context) override;
  void ReportRuns(const std::vector<Run>& runs) override;

 private:
  // The x87 time of each answer check, for the software row's ratio.
  std::map<std::string, double> hardware_check_ns_;
};

}  // namespace course::bench
