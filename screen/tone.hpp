// A tone as the speaker of the course's machine makes it: a divisor of its 1193182 Hz timer
// clock gives the pitch, and the length counts clock ticks of 65536 periods of that clock
// (18.2 a second), in 1/32 of a tick. Every platform sounds it through the two conversions.
#pragma once

namespace course {

struct Tone {
  static constexpr double kTimerClock = 1193182;  // Hz, the clock the divisor counts
  static constexpr double kTickPeriods = 65536;   // clock periods in one clock tick
  static constexpr int kUnitsPerTick = 32;

  int frequency = 0;  // Hz, as the program passed it
  double ticks = 0;   // clock ticks, as the program passed it
  int divisor = 0;    // the speaker is driven at kTimerClock / divisor Hz
  long units = 0;     // length in 1/kUnitsPerTick of a clock tick, at least 1

  // The pitch that sounds, in Hz.
  constexpr double pitch_hz() const { return kTimerClock / divisor; }
  // How long it sounds, in seconds.
  constexpr double seconds() const { return static_cast<double>(units) * kTickPeriods / kUnitsPerTick / kTimerClock; }
};

}  // namespace course
