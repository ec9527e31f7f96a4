#include <gtest/gtest.h>

#include <string>

#include "screen/control.hpp"
#include "screen/input.hpp"
#include "screen/tone.hpp"
#include "tests/support/probe.hpp"

namespace course {
namespace {

using testing::run_pages;
using testing::shows_text;

// Reads one entry at row 5, column 7 and keeps what it returned.
struct Entry {
  float value = -1;
  int row_after = 0, col_after = 0;
  testing::Run run;
};

Entry read_entry(std::string_view script, Text prompt = "T1 = "_cp) {
  Entry e;
  e.run = run_pages(
      [&](Screen& s) {
        s.locate(5, 7);
        s.set_color(10, 9);
        e.value = read_single(s, prompt);
        e.row_after = s.row();
        e.col_after = s.col();
      },
      script);
  return e;
}

TEST(ReadNumber, PromptQuestionMarkAndEcho) {
  Entry e = read_entry("3 2 <Enter>");
  EXPECT_EQ(e.value, 32.0f);
  EXPECT_EQ(e.row_after, 6);
  EXPECT_EQ(e.col_after, 1);
  const Frame& before_enter = e.run.frames.at(2);
  EXPECT_TRUE(shows_text(before_enter, 5, 7, "T1 = ? 32", 10));
  // The cursor: the cell after the entry is inverted (colour 15 - n: a blank cell turns white).
  EXPECT_EQ(testing::cell_colour(before_enter, 5, 16), 15);
  for (int y = 56; y < 70; ++y) EXPECT_EQ(before_enter.at(8 * 15 + 3, y), 15);
  // After ENTER the typed text stays and the cursor cell is back to normal.
  Entry empty_prompt = read_entry("<Enter>", ""_cp);
  EXPECT_EQ(empty_prompt.value, 0.0f);
  EXPECT_TRUE(shows_text(empty_prompt.run.frames.at(0), 5, 7, "? ", 10));
}

TEST(ReadNumber, EditingKeys) {
  struct Case {
    std::string script;
    float value;
    std::string entry;  // what is left of the entry just before the last ENTER
    int erased;         // cells after the cursor that were typed and erased
  };
  const Case cases[] = {
      {"<Backspace> <Left> 7 <Enter>", 7, "7", 0},
      {"12 <Backspace> <Enter>", 1, "1", 0},
      {"123 <Esc> <Enter>", 0, "", 2},
      {"123 <Esc> 4 <Enter>", 4, "4", 1},
      {"12 <Left> 5 <Enter>", 15, "15", 0},
      {"1 <Tab> <Delete> <Right> <F1> <Byte:255> <Byte:3> <Up> 2 <Enter>", 12, "12", 0},
      {"abc <Enter>", 0, "abc", 0},
      {"0,032 <Enter>", 0, "0,032", 0},
  };
  for (const Case& c : cases) {
    Entry e = read_entry(c.script);
    EXPECT_EQ(e.value, c.value) << c.script;
    const Frame& before_enter = e.run.last_frame();
    EXPECT_TRUE(shows_text(before_enter, 5, 7, "T1 = ? " + c.entry, 10)) << c.script;
    const int cursor = 14 + static_cast<int>(c.entry.size());
    EXPECT_EQ(testing::cell_colour(before_enter, 5, cursor), 15) << c.script;  // inverted blank
    for (int i = 1; i <= c.erased; ++i) {
      EXPECT_EQ(testing::cell_colour(before_enter, 5, cursor + i), 0) << c.script << " cell " << i;
    }
  }
  // ESC leaves the cursor where the first digit was.
  int col = 0;
  run_pages(
      [&](Screen& s) {
        s.locate(5, 7);
        read_number(s, ""_cp);
        col = s.col();
      },
      "123 <Esc> <Enter>");
  EXPECT_EQ(col, 1);
}

TEST(ReadNumber, AtMost255CharactersAndNoFitRule) {
  std::string script;
  for (int i = 0; i < 256; ++i) script += i == 0 ? "1 " : "0 ";
  int row = 0;
  int col = 0;
  testing::Run run = run_pages(
      [&](Screen& s) {
        s.locate(3, 78);  // the prompt starts right there, no fit rule
        read_number(s, "P = "_cp);
        row = s.row();
        col = s.col();
      },
      script + "<Enter>");
  // "P = ", "? " and 255 characters from row 3, column 78 wrap with the column-80 step and
  // end on row 7, column 18; the 256th character is ignored; ENTER then ends the line.
  EXPECT_EQ(row, 8);
  EXPECT_EQ(col, 1);
  const Frame& before_enter = run.last_frame();
  EXPECT_TRUE(shows_text(before_enter, 3, 78, "P ="));
  EXPECT_TRUE(shows_text(before_enter, 7, 17, "00"));
  EXPECT_EQ(testing::cell_colour(before_enter, 7, 19), 15);  // the cursor, after the last one
}

TEST(ReadNumber, OverflowIntoSingleIsError6) {
  Entry e = read_entry("1e39 <Enter>");
  EXPECT_EQ(e.run.events_of("error"), std::vector<std::string>{"error 6"});
  EXPECT_EQ(e.run.events.back(), "end");
}

TEST(BeepTone, QueuesAndChecksItsRange) {
  testing::Run run = run_pages([](Screen& s) {
    beep_tone(s, 1000, 5);
    beep_tone(s, 37, 0.25);
    beep_tone(s, 1000, 0);
  });
  EXPECT_EQ(run.events_of("tone"), (std::vector<std::string>{"tone 1000 5", "tone 37 0.25", "tone 1000 0"}));
  for (const auto& tone : {std::pair{36, 5.0}, {1000, -1.0}, {1000, 67108864.5}}) {
    const int freq = tone.first;  // named, not bound: a lambda may not capture a binding
    const double ticks = tone.second;
    testing::Run bad = run_pages([=](Screen& s) { beep_tone(s, freq, ticks); });
    EXPECT_EQ(bad.events_of("error"), std::vector<std::string>{"error 5"}) << freq << " " << ticks;
    EXPECT_TRUE(bad.events_of("tone").empty());
  }
  testing::Run longest = run_pages([](Screen& s) { beep_tone(s, 37, 67108864.0); });
  EXPECT_TRUE(longest.events_of("error").empty());
}

// The speaker's timer clock: a divisor gives the pitch, 1/32 clock ticks the length.
TEST(Tone, PitchAndLengthFromTheTimerClock) {
  struct Case {
    Tone tone;
    double hz, seconds;
  } const cases[] = {
      {{1000, 5, 1193, 160}, 1193182.0 / 1193, 5 * 65536 / 1193182.0},
      {{37, 0.25, 32248, 8}, 1193182.0 / 32248, 0.25 * 65536 / 1193182.0},
      {{1193182, 0, 1, 1}, 1193182.0, 2048 / 1193182.0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(c.tone.pitch_hz(), c.hz) << c.tone.frequency;
    EXPECT_DOUBLE_EQ(c.tone.seconds(), c.seconds) << c.tone.frequency;
  }
}

TEST(ReadNumber, BreakWaitsForTheNextTextOutput) {
  bool after = false;
  testing::Run run = run_pages(
      [&](Screen& s) {
        s.locate(5, 7);
        read_number(s, ""_cp);
        after = true;
        s.print_text("не будет"_cp);
      },
      "1 <Break> 2 <Enter>");
  EXPECT_TRUE(after);
  EXPECT_EQ(run.events.back(), "end");
  EXPECT_TRUE(shows_text(run.last_frame(), 5, 7, "? 12"));
}

}  // namespace
}  // namespace course
