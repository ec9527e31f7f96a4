// The screen's text as it is said aloud: what a screen reader is given, so that a Russian
// voice at any punctuation level says the formulas and numbers as a teacher would. Decimal
// points become decimal commas, the signs of the formulas words ("равно", "плюс",
// "умножить на"), symbols their letters' names, units their names in the form the number
// asks for; a word hyphenated at a row's end is joined again, the pieces of a drawing are
// left out and the integral's box is said with its limits. The forms are in
// screen/spoken_forms.hpp.
#pragma once

#include <span>
#include <type_traits>
#include <vector>

#include "screen/screen_text.hpp"

namespace course {

// The spoken form of `lines`, in reading order, to `sink`: a line that has nothing left to
// say (a drawing's piece) is left out, and a line may take a word from the next one. Each
// line's text lives only as long as the call that hands it; nothing is allocated (the work
// is done in fixed buffers of its own, so one call at a time).
using SpokenSink = void (*)(void* context, const LineView& line) noexcept;
void speak_lines(std::span<const LineView> lines, void* context, SpokenSink sink) noexcept;

template <class Sink>
void speak(std::span<const LineView> lines, Sink&& sink) noexcept {
  using S = std::remove_reference_t<Sink>;
  speak_lines(lines, const_cast<void*>(static_cast<const void*>(&sink)),
              [](void* c, const LineView& l) noexcept { (*static_cast<S*>(c))(l); });
}

// The same for lines as values, for the replay and the tests.
std::vector<TextLine> spoken_form(const std::vector<TextLine>& lines);

}  // namespace course
