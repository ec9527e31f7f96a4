// The cost of the answer checks on both arithmetics: the operations of the heaviest checks,
// in the order the course does them, once on the x87 unit and once in software. A check
// runs once per ENTER, so this only guards against carelessness.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/benchmarks.hpp"
#include "screen/arithmetic.hpp"

namespace course::bench {

namespace {

// The oxygen cylinder: two pressures from the five givens, each in pascals and atmospheres.
template <typename T>
int cylinder_pressures(float m, float v, float r, float t1, float t2) {
  const T rm = T(r) * T(m);
  const float p1 = store_single(divide(rm * T(t1), T(v)));
  const float p2 = store_single(divide(rm * T(t2), T(v)));
  return store_int16(T(1e-05) * T(p1)) + store_int16(T(1e-05) * T(p2));
}

// The first task's weighted sum of five scaled entries.
template <typename T>
bool weighted_sum(const float (&typed)[5]) {
  static constexpr int kFactors[5] = {1, 100, 10000, 1, 1000};
  float scaled[5];
  for (int i = 0; i < 5; ++i) scaled[i] = store_single(T(kFactors[i]) * T(typed[i]));
  const float sum = store_single((((T(scaled[1]) + T(scaled[0])) + T(scaled[2])) + T(scaled[3])) + T(scaled[4]));
  return sum == 128895.0f;
}

// The longest exact reading of an entry: eighteen digits over 10^27.
template <typename T>
float entry_over_ten_to_27(std::int64_t digits) {
  T power(1);
  for (int i = 0; i < 27; ++i) power = power * T(10);
  return store_single(divide(T(digits), power));
}

template <typename T>
void cylinder(benchmark::State& state) {
  float m = 18;
  float v = 0.1f;
  float r = 259.8f;
  float t1 = 293.16f;
  float t2 = 343.16f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(v);
    benchmark::DoNotOptimize(cylinder_pressures<T>(m, v, r, t1, t2));
  }
}

template <typename T>
void sum(benchmark::State& state) {
  float typed[5] = {101325, 273.16f, 0.0224f, 1, 0.029f};
  for (auto _ : state) {
    benchmark::DoNotOptimize(typed);
    benchmark::DoNotOptimize(weighted_sum<T>(typed));
  }
}

template <typename T>
void entry(benchmark::State& state) {
  std::int64_t digits = 123456789012345678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(digits);
    benchmark::DoNotOptimize(entry_over_ten_to_27<T>(digits));
  }
}

}  // namespace

void register_answer_check_benchmarks() {
#if COURSE_HAVE_X87_EXTENDED
  benchmark::RegisterBenchmark("answer_check/cylinder pressures/hardware", cylinder<HardwareExtended>);
#endif
  benchmark::RegisterBenchmark("answer_check/cylinder pressures/software", cylinder<SoftwareExtended>);
#if COURSE_HAVE_X87_EXTENDED
  benchmark::RegisterBenchmark("answer_check/weighted sum of task 1/hardware", sum<HardwareExtended>);
#endif
  benchmark::RegisterBenchmark("answer_check/weighted sum of task 1/software", sum<SoftwareExtended>);
#if COURSE_HAVE_X87_EXTENDED
  benchmark::RegisterBenchmark("answer_check/entry of 18 digits over 10^27/hardware", entry<HardwareExtended>);
#endif
  benchmark::RegisterBenchmark("answer_check/entry of 18 digits over 10^27/software", entry<SoftwareExtended>);
}

}  // namespace course::bench
