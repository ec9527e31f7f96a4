/*
 * Runs small course programs and checks the page frame, prompts, failure notice and error stop
 * they leave on the screen. run_pages takes a page function, a script of keys and a Furniture, and
 * returns recorded frames and events, which the tests read back by row, column and colour. ESC and
 * restart leave a page function midway, so captured counters show how far it came. The last test
 * calls run_course directly with a minimal platform and checks what it returns and reports.
 */
#include <gtest/gtest.h>

#include <string>

#include "screen/arithmetic.hpp"
#include "screen/control.hpp"
#include "screen/furniture.hpp"
#include "tests/support/probe.hpp"

namespace course {
namespace {

using testing::cell_colour;
using testing::run_pages;
using testing::shows_text;

// The values are the frame's right and bottom edge, the order of the back prompt and the row of
// the failure notice. This one leaves x = 639 and y = 349 free; the next reaches both.
constexpr Furniture kGasLawsLike{638, 348, BackPromptLayout::kEnterFirst, 17};
constexpr Furniture kHeatCapLike{639, 349, BackPromptLayout::kEscapeFirst, 21};

TEST(Furniture, FrameRuleAndHeading) {
  for (const Furniture f : {kGasLawsLike, kHeatCapLike}) {
    testing::Run run = run_pages([](Screen& s) { continue_prompt(s); }, "", f);
    EXPECT_TRUE(shows_text(run.frames.at(0), 23, 26, "Продолжить -", 14));  // the heading's colour stayed
    const Frame& frame = run.frames.at(0);
    EXPECT_EQ(frame.background, 9);
    EXPECT_EQ(frame.at(0, 0), 0);
    EXPECT_EQ(frame.at(1, 1), 15);
    EXPECT_EQ(frame.at(f.frame_right, f.frame_bottom), 15);
    EXPECT_EQ(frame.at(639, 200), f.frame_right == 639 ? 15 : 0);
    EXPECT_EQ(frame.at(200, 349), f.frame_bottom == 349 ? 15 : 0);
    EXPECT_EQ(frame.at(638, 38), 15);
    EXPECT_EQ(frame.at(2, 38), 15);
    EXPECT_EQ(frame.at(639, 38), f.frame_right == 639 ? 15 : 0);  // the rule ends at 638
    EXPECT_EQ(frame.at(320, 37), 0);
    EXPECT_TRUE(shows_text(frame, 2, 38, "ПРОБА", 14));
  }
}

TEST(Furniture, ContinuePrompt) {
  int pages_shown = 0;
  testing::Run run = run_pages(
      [&](Screen& s) {
        s.set_color(15, 9);  // the prompt's first item keeps the current colour
        continue_prompt(s);
        ++pages_shown;
        EXPECT_EQ(s.text_colour(), 10);
        s.print_text("ещё"_cp);
        continue_prompt(s);
        ++pages_shown;
      },
      "<Left> <F1> x <Enter> <Esc>");
  const Frame& first = run.frames.at(0);
  EXPECT_TRUE(shows_text(first, 23, 26, "Продолжить -", 15));
  EXPECT_TRUE(shows_text(first, 23, 39, "ENTER", 10));
  EXPECT_TRUE(shows_text(first, 23, 45, ", Выход -", 15));
  EXPECT_TRUE(shows_text(first, 23, 55, "ESC", 10));
  EXPECT_EQ(cell_colour(first, 23, 58), 0);
  EXPECT_EQ(pages_shown, 1);  // ESC ended the program inside the second prompt
  // Five keys give five frames. The first four belong to the first prompt, which ignores Left, F1
  // and x; frame 4 is the second prompt, before ESC.
  EXPECT_EQ(run.frames.size(), 5u);
  // After ENTER the next page is cleared and framed; its text continued in colour 10.
  const Frame& next = run.frames.at(4);
  EXPECT_EQ(next.at(1, 100), 15);
  EXPECT_FALSE(shows_text(next, 2, 38, "ПРОБА"));
  EXPECT_TRUE(shows_text(next, 1, 1, "ещё", 10));
  EXPECT_EQ(run.events.back(), "end");
}

TEST(Furniture, BackPromptLayoutsAndRestart) {
  struct Layout {
    Furniture furniture;
    std::vector<std::tuple<int, const char*, int>> items;
  };
  // In the second layout the comma follows ESC directly, columns 34 to 36 and then 37; in the
  // first a blank separates ENTER, 39 to 43, from the comma in 45.
  const Layout layouts[] = {
      {kGasLawsLike, {{26, "Продолжить -", 15}, {39, "ENTER", 10}, {45, ", Назад -", 15}, {55, "ESC", 10}}},
      {kHeatCapLike, {{26, "Назад -", 15}, {34, "ESC", 10}, {37, ", Продолжить -", 15}, {52, "ENTER", 10}}},
  };
  for (const Layout& layout : layouts) {
    int starts = 0;
    int passed = 0;
    testing::Run run = run_pages(
        [&](Screen& s) {
          ++starts;
          s.set_color(15, 9);
          back_prompt(s);
          ++passed;
          wait_for_escape(s);
        },
        "<Up> <Esc> <Enter> <Enter> <Esc>", layout.furniture);
    for (const auto& [col, text, colour] : layout.items) {
      EXPECT_TRUE(shows_text(run.frames.at(0), 23, col, text, colour)) << text;
    }
    // Up is ignored and the first ESC restarts. In the second start one ENTER passes the prompt,
    // so passed is counted once.
    EXPECT_EQ(starts, 2);  // ESC went back to the restart point
    EXPECT_EQ(passed, 1);  // ENTER at the end screen did nothing; ESC ended
    EXPECT_EQ(run.events.back(), "end");
  }
}

TEST(Furniture, FailureNoticeTakesAnyKey) {
  for (const Furniture f : {kGasLawsLike, kHeatCapLike}) {
    int starts = 0;
    testing::Run run = run_pages(
        [&](Screen& s) {
          // The second start has to end the program, since the script holds no further key for
          // another notice.
          if (++starts == 2) end_program(s);
          s.locate(10, 2);
          s.set_color(15, 9);
          s.print_text("страница"_cp);
          failure_notice(s);
          restart(s);
        },
        "<Down>", f);
    const Frame& shown = run.frames.at(0);
    EXPECT_TRUE(shows_text(shown, f.failure_row, 15, "Вы не освоили данный раздел, изучите его внимательно.", 12));
    EXPECT_TRUE(shows_text(shown, f.failure_row + 2, 30, "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ...", 10));
    EXPECT_TRUE(shows_text(shown, 10, 2, "страница", 15));  // written over the page
    EXPECT_EQ(starts, 2);
  }
}

// Ends a program at its first wait for a key and records what end is told. The frame pointer is
// static because the course functions capture nothing; last is a copy, so it can be read after
// run_course returns.
struct NoKeys final : Platform {
  void wait_for_key(Frame&, KeyQueue&) override { throw ProgramEnd{}; }
  void queue_tone(const Tone&) override {}
  void silence_tone(int) override {}
  void count_pause(long, Frame&, KeyQueue&) override {}
  void end(int number, std::string_view line) override {
    ended_with = number;
    error_line = std::string(line);
    if (shown != nullptr) last = *shown;
  }
  static inline const Frame* shown = nullptr;
  static inline Frame last;
  int ended_with = -1;
  std::string error_line;
};

TEST(Furniture, RunCourseReturnsTheErrorNumber) {
  const Course faulty{"faulty", "faulty", {}, {"X"_cp, 2}, [](Screen& s) {
                        NoKeys::shown = &s.frame();
                        s.locate(20, 70);
                        s.set_color(12, 9);
                        s.print_text("abc"_cp);
                        divide(Extended(0), Extended(0));
                      }};
  NoKeys platform;
  EXPECT_EQ(run_course(platform, faulty), 11);
  EXPECT_EQ(platform.ended_with, 11);
  EXPECT_EQ(platform.error_line, "Error 11  at pgm-ctr: 0 ");
  // On the next line, in white, with no fit rule.
  EXPECT_TRUE(shows_text(NoKeys::last, 21, 1, "Error 11  at pgm-ctr: 0 ", 15));
  // The quiet course does not set the pointer, so without this its end would copy through the one
  // left by the first run.
  NoKeys::shown = nullptr;
  const Course quiet{"quiet", "quiet", {}, {"X"_cp, 2}, [](Screen& s) { continue_prompt(s); }};
  NoKeys other;
  EXPECT_EQ(run_course(other, quiet), 0);
  // ended_with starts at -1, so 0 shows that end is called after a normal finish too.
  EXPECT_EQ(other.ended_with, 0);
}

}  // namespace
}  // namespace course
