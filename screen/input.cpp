/*
 * Edits one typed line on the screen, turns it into a number at ENTER, and checks tones before
 * they are queued. During editing the entry string and the cells after the prompt change in step,
 * one character to one cell.
 */
#include "screen/input.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "screen/control.hpp"
#include "screen/display.hpp"
#include "screen/number_syntax.hpp"

namespace course {

namespace {

constexpr int kMinFrequency = 37;
constexpr double kMaxTicks = 67108864.0;  // 2^26

// Drops the last character: one cell back, a blank over it, and back onto that cell.
void erase_last(Screen& screen, std::string& entry) {
  // Callers check first that the entry is not empty, since pop_back needs a character.
  entry.pop_back();
  screen.cursor_left();
  screen.write_raw(" ");
  screen.cursor_left();
}

}  // namespace

Extended read_number(Screen& screen, Text prompt) {
  screen.write_raw(prompt);
  screen.write_raw("? ");
  screen.platform().report(Outcome(Outcome::Kind::kEntryOpened));
  std::string entry;
  for (;;) {
    screen.invert_cursor_cell();
    const KeyString k = screen.wait_key();
    // Inverting a second time restores the cell before an edit moves the cursor.
    screen.invert_cursor_cell();
    if (k.is_scan(kScanLeft)) {
      if (!entry.empty()) erase_last(screen, entry);
      continue;
    }
    if (k.size != 1) continue;
    const std::uint8_t b = k.bytes[0];
    if (b == kEnter) break;
    if (b == kBackspace) {
      if (!entry.empty()) erase_last(screen, entry);
    } else if (b == kEscape) {
      while (!entry.empty()) erase_last(screen, entry);
    } else if (b >= 32 && b <= 254 && entry.size() < kMaxEntryLength) {
      entry.push_back(static_cast<char>(b));
      screen.write_typed(Text(&entry.back(), 1));
    }
  }
  screen.end_line();
  const Extended value = parse_number(entry);
  // The move gives the text away, so parsing has to come first.
  screen.set_last_entry(std::move(entry));
  return value;
}

float read_single(Screen& screen, Text prompt) { return store_single(read_number(screen, prompt)); }

void beep_tone(Screen& screen, int freq, double ticks) {
  // The negated range also refuses a NaN, which fails both comparisons.
  if (!(ticks >= 0.0 && ticks <= kMaxTicks) || freq < kMinFrequency) throw ErrorStop{kErrorOutOfRange};
  if (ticks == 0.0) {
    screen.platform().silence_tone(freq);
    return;
  }
  Tone tone;
  tone.frequency = freq;
  tone.ticks = ticks;
  // A freq above the clock divides to 0, hence the floor of 1.
  tone.divisor = std::max(1, static_cast<int>(Tone::kTimerClock) / freq);
  tone.units = std::max(1L, static_cast<long>(std::nearbyint(ticks * Tone::kUnitsPerTick)));
  screen.platform().queue_tone(tone);
}

}  // namespace course
