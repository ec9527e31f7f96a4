// Typed numbers and tones: the one-line editor of read_number and the tone queue of beep_tone.
#pragma once

#include "screen/arithmetic.hpp"
#include "screen/cp866.hpp"

namespace course {

class Screen;

inline constexpr int kMaxEntryLength = 255;

// Writes the prompt, "? ", edits one line at the cursor until ENTER, ends the line and
// returns the value of the entry with a 64-bit significand (not yet stored anywhere).
Extended read_number(Screen& screen, Text prompt);

// read_number, stored in a single-precision variable (error 6 when it does not fit).
float read_single(Screen& screen, Text prompt);

// Sounds freq Hz for `ticks` clock ticks beside the program; returns at once.
// ticks outside 0..2^26 or freq below 37 is error 5; ticks 0 silences the sounding tone.
void beep_tone(Screen& screen, int freq, double ticks);

}  // namespace course
