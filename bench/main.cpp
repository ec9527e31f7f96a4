// course-bench: the benchmarks of the course. With --rows the medians come out as the rows
// of run.sh's table; otherwise Google Benchmark's usual report.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/benchmarks.hpp"
#include "bench/row_reporter.hpp"

int main(int argc, char** argv) {
  std::vector<char*> args;
  bool rows = false;
  for (int i = 0; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rows") == 0) {
      rows = true;
    } else {
      args.push_back(argv[i]);
    }
  }
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;

  course::bench::register_course_benchmarks();
  course::bench::register_window_pixel_benchmarks();
  course::bench::register_answer_check_benchmarks();

  if (rows) {
    course::bench::RowReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
  } else {
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
