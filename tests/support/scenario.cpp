/*
 * Replays a course on a key script, keeps what it did in a Run, and reads the kept frames back
 * from their pixels. run_script and run_pages both end in replay_tokens, whose recorder adds
 * events, frames and reports to the Run as they arrive and checks each frame's text against its
 * picture on the way. That check and row_text share the map from glyph shapes to codes, while
 * shows_text and cell_colour compare pixels directly. run_pages hands its body over through a
 * static, so its runs must not overlap.
 */
#include "tests/support/scenario.hpp"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <sstream>

#include "platform/headless/png_writer.hpp"
#include "screen/cp866.hpp"
#include "screen/display.hpp"
#include "screen/font.hpp"
#include "tests/support/saved_scripts.hpp"

namespace course::testing {

namespace {

// Tests compare these lines as whole strings, so a change of wording or spacing here breaks their
// expectations.
std::string report_line(const Outcome& o) {
  switch (o.kind) {
    case Outcome::Kind::kRunStarted: return "run " + std::string(o.id) + " " + std::to_string(o.tasks);
    case Outcome::Kind::kEntryOpened: return "entry";
    case Outcome::Kind::kAnswer: {
      std::ostringstream value;
      value << o.value;
      return "answer " + std::string(o.id) + " " + std::string(o.entry) + " " + value.str() +
             (o.correct ? " right" : " wrong");
    }
    case Outcome::Kind::kTaskPassed: return "task " + std::string(o.id);
    case Outcome::Kind::kSectionPassed: return "section";
  }
  return "?";
}

using Glyph = std::array<std::uint8_t, kGlyphRows>;

// Rows and columns count from 1, so row 2, column 3 starts at x = 2 * kCellWidth, y = kCellHeight.
// Any colour but 0 sets a bit, the leftmost pixel the high one; which colour it was is lost.
Glyph cell_mask(const Frame& frame, int row, int col) {
  Glyph g{};
  for (int r = 0; r < kCellHeight; ++r) {
    for (int c = 0; c < kCellWidth; ++c) {
      if (frame.at(kCellWidth * (col - 1) + c, kCellHeight * (row - 1) + r) != 0) {
        g[static_cast<std::size_t>(r)] |= static_cast<std::uint8_t>(0x80u >> c);
      }
    }
  }
  return g;
}

// Glyph -> the code that reads most naturally: printable codes first, lowest first.
const std::map<Glyph, int>& glyph_codes() {
  static const std::map<Glyph, int> codes = [] {
    std::map<Glyph, int> m;
    // emplace keeps the code already there, so the order of the two loops decides which code wins
    // when several draw the same shape: 32 to 255 go before 0 to 31.
    for (int code = 32; code < 256; ++code) m.emplace(kFont[static_cast<std::size_t>(code)], code);
    for (int code = 0; code < 32; ++code) m.emplace(kFont[static_cast<std::size_t>(code)], code);
    return m;
  }();
  return codes;
}

// The text kept beside the picture says what the picture shows: a cell that holds a
// character shows its glyph (or its inverse, under the line editor's cursor), and a cell
// that holds a blank shows no glyph of another character (lines of figures may cross it).
void expect_text_shows_as_pixels(const Frame& frame, int number) {
  constexpr Glyph kBlankGlyph{};
  for (int row = 1; row <= kRows; ++row) {
    for (int col = 1; col <= kColumns; ++col) {
      const int code = cp866_code(frame.text.at(row, col));
      const Glyph& glyph = kFont[static_cast<std::size_t>(code)];
      const Glyph mask = cell_mask(frame, row, col);
      Glyph inverse{};
      for (std::size_t r = 0; r < inverse.size(); ++r) inverse[r] = static_cast<std::uint8_t>(~glyph[r]);
      Glyph full{};
      full.fill(0xFF);
      // The mask counts every non-zero colour as lit, so a glyph in colour 0 on a coloured ground
      // gives the inverse. A cell lit all over passes whatever character the text holds.
      if (mask == glyph || mask == inverse || mask == full) continue;
      if (glyph == kBlankGlyph) {
        // Under a blank, a shape that no code draws passes as part of a figure, and so do codes 0
        // to 32. A shape that the map gives code 65, say, goes on to the failure.
        const auto it = glyph_codes().find(mask);
        // Box-drawing glyphs are what a line through a cell looks like.
        if (it == glyph_codes().end() || it->second < 33 || (it->second >= 176 && it->second <= 223)) continue;
      }
      ADD_FAILURE() << "frame " << number << ", row " << row << ", column " << col << ": the text holds code " << code
                    << ", the picture shows another glyph";
      // One mismatch is enough for a frame; the failure is not fatal, so the replay goes on to the
      // next frame.
      return;
    }
  }
}

// Holds a reference to the Run it fills, so the Run must outlive it. Frames are stored as copies,
// which later drawing by the program does not change.
class MemoryRecorder final : public headless::Recorder {
 public:
  explicit MemoryRecorder(Run& run) : run_(run) {}
  void event(std::string_view line) override { run_.events.emplace_back(line); }
  void frame(int number, Frame& frame) override {
    expect_text_shows_as_pixels(frame, number);
    run_.frames.push_back(frame);
  }
  void report(const Outcome& o) override { run_.reports.push_back(report_line(o)); }

 private:
  Run& run_;
};

Run replay_tokens(const Course& course, std::vector<headless::ScriptToken> tokens) {
  Run run;
  MemoryRecorder recorder(run);
  // replay returns false when the script ran out while the program waited, hence the negation.
  run.exhausted = !headless::replay(course, std::move(tokens), recorder);
  return run;
}

}  // namespace

std::vector<std::string> Run::events_of(std::string_view kind) const {
  std::vector<std::string> out;
  for (const std::string& e : events) {
    // The kind must be the whole first word: "end" matches "end" and "end 0", but not "ending".
    if (e.size() >= kind.size() && e.compare(0, kind.size(), kind) == 0 &&
        (e.size() == kind.size() || e[kind.size()] == ' ')) {
      out.push_back(e);
    }
  }
  return out;
}

// Parsing comes before saving, so a script on which parse_script throws leaves no file behind.
Run run_script(const Course& course, std::string_view script) {
  auto tokens = headless::parse_script(script);
  save_script_if_asked(course.name, script);
  return replay_tokens(course, std::move(tokens));
}

// Reads the pixels and not frame.text, so it gives what is visible, whatever the colours.
std::string row_text(const Frame& frame, int row) {
  std::string out;
  const auto& codes = glyph_codes();
  for (int col = 1; col <= kColumns; ++col) {
    const auto it = codes.find(cell_mask(frame, row, col));
    if (it == codes.end()) {
      append_utf8(out, 0xFFFD);
    } else {
      append_utf8(out, course_character(static_cast<std::uint8_t>(it->second)));
    }
  }
  return out;
}

// Lit pixels must all have one colour and the others must be 0, so an inverse cell does not match.
// An empty text matches anywhere.
bool shows_text(const Frame& frame, int row, int col, std::string_view utf8, int colour) {
  int fg = colour;
  std::size_t i = 0;
  for (int c = col; i < utf8.size(); ++c) {
    if (c > kColumns) return false;
    const int code = cp866_code(next_utf8(utf8, i));
    // A character outside the code page cannot be on the screen, and its negative code must not
    // index the font.
    if (code < 0) return false;
    const auto& glyph = kFont[static_cast<std::size_t>(code)];
    for (int r = 0; r < kCellHeight; ++r) {
      for (int b = 0; b < kCellWidth; ++b) {
        const int pixel = frame.at(kCellWidth * (c - 1) + b, kCellHeight * (row - 1) + r);
        const bool on = (glyph[static_cast<std::size_t>(r)] & (0x80u >> b)) != 0;
        if (!on) {
          if (pixel != 0) return false;
        } else {
          // With colour -1 the first lit pixel fixes the colour for the rest of the text. If that
          // pixel is 0, the next line still refuses it.
          if (fg < 0) fg = pixel;
          if (pixel != fg || pixel == 0) return false;
        }
      }
    }
  }
  return true;
}

int cell_colour(const Frame& frame, int row, int col) {
  int found = 0;
  for (int r = 0; r < kCellHeight; ++r) {
    for (int c = 0; c < kCellWidth; ++c) {
      const int p = frame.at(kCellWidth * (col - 1) + c, kCellHeight * (row - 1) + r);
      if (p == 0) continue;
      if (found != 0 && p != found) return -1;
      found = p;
    }
  }
  return found;
}

void save_png(const Frame& frame, const std::string& path) { headless::write_png(frame, path); }

}  // namespace course::testing

#include "tests/support/probe.hpp"

namespace course::testing {

namespace {
// The page function receives only the screen, so the body reaches it through this one variable,
// which the next run_pages replaces.
std::function<void(Screen&)>& probe_body() {
  static std::function<void(Screen&)> body;
  return body;
}
void probe_pages(Screen& screen) { probe_body()(screen); }
}  // namespace

Run run_pages(std::function<void(Screen&)> body, std::string_view script, Furniture furniture) {
  // Must be set before the replay, which calls probe_pages.
  probe_body() = std::move(body);
  const Course probe{"probe", "probe", furniture, {"ПРОБА"_cp, 38}, probe_pages};
  // A made-up course: course-replay cannot run it, so its script is not saved.
  return replay_tokens(probe, headless::parse_script(script));
}

}  // namespace course::testing
