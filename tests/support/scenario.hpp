// Scenario tests: run a course on a key script through the headless platform and look at
// what it showed (frames decoded back to text with the font), logged and ended with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/headless.hpp"
#include "screen/frame.hpp"
#include "screen/furniture.hpp"

namespace course::testing {

struct Run {
  std::vector<std::string> events;  // event lines, as course-replay writes them
  std::vector<Frame> frames;        // frames[0] is frame 000001
  bool exhausted = false;           // the script ran out while the program waited
  // What the program reported, one line each: "run gaslaws 3", "entry",
  // "answer ID ENTRY VALUE right|wrong", "task ID", "section".
  std::vector<std::string> reports;

  const Frame& last_frame() const { return frames.back(); }
  // Events of one kind ("tone", "pause", "error", "end", "key", "frame"), in order.
  std::vector<std::string> events_of(std::string_view kind) const;
};

// Runs `course` on `script` (course-replay's key script format).
Run run_script(const Course& course, std::string_view script);

// The text of one row (1..25) as shown, decoded with the font, as UTF-8. Cells whose glyph
// matches no code read as U+FFFD. Glyphs that look the same (Latin A and Cyrillic А) decode
// to the lowest code that draws them, so compare with shows_text() for exact texts.
std::string row_text(const Frame& frame, int row);

// True if the cells from (row, col) on show exactly the glyphs of `utf8` in colour `colour`
// on colour 0 (colour -1: any one foreground colour).
bool shows_text(const Frame& frame, int row, int col, std::string_view utf8, int colour = -1);

// The foreground colour of a cell: its one non-zero colour, 0 for a blank cell, -1 if mixed.
int cell_colour(const Frame& frame, int row, int col);

// Writes the frame as an 8-bit palette PNG (for looking at a failing test).
void save_png(const Frame& frame, const std::string& path);

}  // namespace course::testing
