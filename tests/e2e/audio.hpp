// Sound and threads of a program in its window: the disk audio driver's samples, read
// back and checked for beep_tone (1000, 5), and the thread count that shows whether the
// sound device is open.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "screen/tone.hpp"

namespace course::e2e {

// What the program asks of the disk audio driver, which writes exactly that.
inline constexpr int kSampleRate = 48000;
// beep_tone (1000, 5): the divisor of 1000 Hz, 5 clock ticks.
inline constexpr Tone kBeep{1000, 5, static_cast<int>(Tone::kTimerClock) / 1000, long{5} * Tone::kUnitsPerTick};
inline constexpr double kBeepPitch = kBeep.pitch_hz();
inline constexpr double kBeepSeconds = kBeep.seconds();

int thread_count(pid_t pid);
// Waits until the process has `n` threads; false after the time-out.
bool settles_at_threads(pid_t pid, int n);
// The 16-bit samples the disk driver wrote (it writes a file per opening of the device).
std::vector<std::int16_t> read_samples(const std::filesystem::path& path);
// One square wave of beep_tone (1000, 5)'s pitch and length, and silence around it.
void expect_one_beep(const std::vector<std::int16_t>& samples, const char* what);

}  // namespace course::e2e
