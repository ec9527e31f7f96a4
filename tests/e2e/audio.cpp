/*
 * Observes a program's sound and threads from outside. The thread count comes from /proc and is
 * polled until it reaches the number asked for. The audio file is decoded as little-endian 16-bit
 * samples, and expect_one_beep splits these into runs of non-zero values, whose length and sign
 * changes it compares with the constants of beep_tone (1000, 5).
 */
#include "tests/e2e/audio.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

namespace course::e2e {

using Clock = std::chrono::steady_clock;

int thread_count(pid_t pid) {
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code ec;
  // A directory that cannot be opened gives the end iterator, so a process that is gone counts 0
  // threads.
  return static_cast<int>(std::distance(std::filesystem::directory_iterator(tasks, ec), {}));
}

bool settles_at_threads(pid_t pid, int n) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (thread_count(pid) != n) {
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<std::int16_t> read_samples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                           (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
  }
  return samples;
}

void expect_one_beep(const std::vector<std::int16_t>& samples, const char* what) {
  SCOPED_TRACE(what);
  struct Wave {
    std::size_t first, last;
    long sign_changes;
  };
  std::vector<Wave> waves;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    // Only the sample right after a run's last one extends it, so even a single zero inside the
    // tone makes a second wave.
    if (waves.empty() || waves.back().last + 1 != i) waves.push_back({i, i, 0});
    Wave& w = waves.back();
    if (i > w.first && (samples[i] > 0) != (samples[i - 1] > 0)) ++w.sign_changes;
    w.last = i;
  }
  ASSERT_EQ(waves.size(), 1u);
  const Wave& w = waves.front();
  const double seconds = static_cast<double>(w.last - w.first + 1) / kSampleRate;
  EXPECT_NEAR(seconds, kBeepSeconds, 1.0 / kSampleRate);
  // A period has two sign changes: about 549 of them in 0.2746 s give 1000 Hz.
  EXPECT_NEAR(w.sign_changes / 2.0 / seconds, kBeepPitch, kBeepPitch * 0.01);
}

}  // namespace course::e2e
