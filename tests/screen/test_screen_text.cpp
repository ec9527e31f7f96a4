/*
 * Checks the text record a screen keeps beside its pixels: which character each cell holds, in
 * what order the page is read out, and what counts as news since it was last asked for. Three
 * tests write cells straight into a ScreenText through put and compare the resulting lines as
 * "kind: text" strings; the last goes through a Screen on a silent platform. Order matters in the
 * test of changes, because every take_changes call answers relative to the one before it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/control.hpp"
#include "screen/display.hpp"
#include "screen/furniture.hpp"
#include "screen/input.hpp"
#include "screen/screen_text.hpp"
#include "tests/support/silent_platform.hpp"

namespace course {
namespace {

using Lines = std::vector<std::string>;

// Renders one line at a time so that a mismatch shows up per line; format_lines ends its line with
// a newline, which pop_back removes.
Lines formatted(const std::vector<TextLine>& lines) {
  Lines out;
  for (const TextLine& l : lines) {
    std::string one = format_lines({l});
    one.pop_back();
    out.push_back(one);
  }
  return out;
}

// Writes one byte per cell without wrapping, so the text must fit its row. The cast keeps codes
// above 127 positive where char is signed.
void put(ScreenText& text, int row, int col, std::string_view cp866, bool typed = false) {
  for (char c : cp866) text.write(row, col++, static_cast<std::uint8_t>(c), typed);
}

TEST(ScreenText, CellsHoldTheCharacterLastWrittenAsTheCourseMeansIt) {
  ScreenText text;
  text.clear();
  EXPECT_EQ(text.at(1, 1), U' ') << "a cell never written";
  put(text, 3, 5, "Δu"_cp);
  // Starts on the cell of the u, so the dot replaces it while the delta in column 5 stays.
  put(text, 3, 6, "·°Ё"_cp);
  EXPECT_EQ(text.at(3, 5), U'Δ') << "code 127 is the delta of the formulas";
  EXPECT_EQ(text.at(3, 6), U'·');
  EXPECT_EQ(text.at(3, 7), U'°');
  EXPECT_EQ(text.at(3, 8), U'Ё');
  text.scroll_up();
  EXPECT_EQ(text.at(2, 5), U'Δ');
  EXPECT_EQ(text.at(3, 5), U' ');
  text.clear();
  EXPECT_EQ(text.at(2, 5), U' ');
}

// The order a reader meets: rows top down, columns apart where the page has them, a
// figure at its top row with its labels, the heading, and the prompt where writing stopped.
TEST(ScreenText, ReadingOrder) {
  ScreenText text;
  text.clear();
  put(text, 2, 30, "ЗАГОЛОВОК"_cp);
  put(text, 5, 2, "Для   одноатомных газов         Z = 3"_cp);  // gaps within a line close up
  // The figure covers rows 6 to 8, columns 40 to 60: the writing inside becomes its labels, while
  // row 7, column 2 lies outside and is read after it.
  text.describe({"Рисунок.", 6, 40, 8, 60});
  put(text, 6, 45, "P,"_cp);
  put(text, 6, 48, "Па"_cp);
  put(text, 7, 2, "слева"_cp);
  put(text, 8, 41, "v1"_cp);
  put(text, 12, 10, "mмCv:"_cp);
  put(text, 12, 50, "1) 12.6"_cp);  // a column of its own
  // Written after the column at 50, so writing stops at the answer; label and question join into
  // one prompt across ten blanks.
  put(text, 12, 25, "? "_cp);
  put(text, 12, 27, "3"_cp, true);
  EXPECT_EQ(formatted(text.reading_order()), (Lines{
                                                 "heading: ЗАГОЛОВОК",
                                                 "text: Для одноатомных газов Z = 3",
                                                 "figure: Рисунок.",
                                                 "label: P, Па",
                                                 "label: v1",
                                                 "text: слева",
                                                 "prompt: mмCv: ? 3",
                                                 "text: 1) 12.6",
                                             }));
}

TEST(ScreenText, ChangesAreTheWholeNewPageThenOnlyWhatIsWrittenAgainWithoutTheTyping) {
  ScreenText text;
  text.clear();
  put(text, 2, 3, "ЗАДАНИЕ"_cp);
  put(text, 17, 10, "mмCv:"_cp);
  put(text, 17, 50, "1) 12.6"_cp);
  put(text, 17, 25, "? "_cp);
  EXPECT_EQ(formatted(text.take_changes()), (Lines{"heading: ЗАДАНИЕ", "prompt: mмCv: ?", "text: 1) 12.6"}));
  put(text, 17, 27, "3"_cp, true);
  EXPECT_EQ(formatted(text.take_changes()), Lines{}) << "the echo of a key is not news";
  // The blanks also wipe the typed 3, so the prompt comes back without an answer; the untouched
  // column at 50 is not repeated.
  put(text, 17, 25, "          "_cp);
  put(text, 17, 25, "? "_cp);
  EXPECT_EQ(formatted(text.take_changes()), Lines{"prompt: mмCv: ?"}) << "asked again";
  put(text, 17, 25, "? "_cp);
  EXPECT_EQ(formatted(text.take_changes()), Lines{"prompt: mмCv: ?"}) << "the same text written again is said again";
  put(text, 18, 6, "Неправильно!"_cp);
  put(text, 17, 27, "4"_cp, true);
  EXPECT_EQ(formatted(text.take_changes()), Lines{"text: Неправильно!"});
  text.clear();
  put(text, 2, 3, "ЗАДАНИЕ"_cp);
  EXPECT_EQ(formatted(text.take_changes()), Lines{"heading: ЗАДАНИЕ"}) << "a new page, though it looks the same";
}

using testing::SilentPlatform;

TEST(ScreenText, TheScreenWritesItsTextAndGraphicsLeaveItAlone) {
  SilentPlatform platform;
  Furniture furniture;
  Screen screen(platform, furniture);
  screen.set_graphics_mode();
  screen.locate(4, 2);
  screen.print_text("ab"_cp);
  // Row 4 spans pixel rows 42 to 55, so this line crosses both letters.
  screen.draw_line(0, 50, 639, 50);
  screen.draw_box(0, 40, 100, 60);
  EXPECT_EQ(screen.frame().text.at(4, 2), U'a');
  EXPECT_EQ(screen.frame().text.at(4, 3), U'b');
  screen.locate(4, 2);
  screen.print_spaces(1);
  EXPECT_EQ(screen.frame().text.at(4, 2), U' ') << "a blank written over it";
  screen.clear_screen();
  EXPECT_EQ(screen.frame().text.at(4, 3), U' ');
}

}  // namespace
}  // namespace course
