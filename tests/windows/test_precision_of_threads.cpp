// Windows starts threads at 53-bit x87 precision, and the main thread at 64 bits: the answer
// checks must not depend on which thread reads the number. Entries whose value needs all 64
// bits of the significand read the same on a thread that SDL starts as on the main thread.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>

#include "screen/number_syntax.hpp"

namespace course {
namespace {

constexpr std::array kEntries = {
    "0.1", "3.14159265358979323", "123456789012345678", "1e-30", "0.0224", "6.02214076e23", "273.16", "8.314462618"};

struct Readings {
  std::array<Extended, kEntries.size()> values{};
};

int read_all(void* data) {
  auto* readings = static_cast<Readings*>(data);
  for (std::size_t i = 0; i < kEntries.size(); ++i) readings->values[i] = parse_number(kEntries[i]);
  return 0;
}

TEST(PrecisionOfThreads, AThreadReadsNumbersAsTheMainThreadDoes) {
  Readings on_main;
  read_all(&on_main);
  Readings on_thread;
  SDL_Thread* thread = SDL_CreateThread(read_all, "reader", &on_thread);
  ASSERT_NE(thread, nullptr) << SDL_GetError();
  SDL_WaitThread(thread, nullptr);
  for (std::size_t i = 0; i < kEntries.size(); ++i) {
    EXPECT_TRUE(on_thread.values[i] == on_main.values[i])
        << kEntries[i] << ": " << on_thread.values[i].approx() << " on the thread, " << on_main.values[i].approx()
        << " on the main thread";
  }
}

}  // namespace
}  // namespace course
