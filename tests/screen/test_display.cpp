/*
 * Checks how a Screen writes text, moves its cursor, draws figures and takes keys, by reading back
 * the 640 by 350 frame it draws into. The fixture puts the screen into graphics mode with text
 * colour 15 and background 9; the tests then compare cursor, last point and pixels. Rows and
 * columns count from 1 in cells 8 pixels wide and 14 high, so row 5, column 3 starts at pixel (16,
 * 56). Blank pixels hold 0 whatever the background, which matters only when a colour is shown. The
 * last test drives a key queue without a screen.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "screen/control.hpp"
#include "screen/display.hpp"
#include "screen/furniture.hpp"
#include "tests/support/scenario.hpp"
#include "tests/support/silent_platform.hpp"

namespace course {
namespace {

using testing::row_text;
using testing::shows_text;
using testing::SilentPlatform;

class DisplayTest : public ::testing::Test {
 protected:
  DisplayTest() : screen(platform, furniture) {
    screen.set_graphics_mode();
    screen.set_color(15, 9);
    screen.clear_screen();
  }
  // Scans the whole frame, text included, so the result describes one figure only if its colour
  // occurs nowhere else; figures are drawn in 13 or 14 for that. Being a set, it ignores the order
  // of drawing.
  std::set<std::pair<int, int>> pixels_of(int colour) const {
    std::set<std::pair<int, int>> out;
    for (int y = 0; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        if (screen.frame().at(x, y) == colour) out.insert({x, y});
      }
    }
    return out;
  }
  // Members are constructed in declaration order, so the platform and the furniture must stay
  // above the screen, whose constructor receives them.
  SilentPlatform platform;
  Furniture furniture;
  Screen screen;
};

TEST_F(DisplayTest, FitRuleAndColumn80Step) {
  // A text fits when col - 1 + length is at most 80. From column 75, 74 + 6 = 80 still fits and
  // the cursor steps to row 6, while 74 + 10 = 84 sends all ten characters there. From column 1,
  // 79 characters leave the last cell free and the cursor in column 80. first_row and first_col
  // say where the text begins.
  struct Case {
    int col, length, row_after, col_after, first_row, first_col;
  };
  // 77 characters from column 4 end in column 80 and step to the next row; 10 characters at
  // column 75 do not fit and start in column 1 of the next row.
  for (const Case c :
       {Case{4, 77, 6, 1, 5, 4}, Case{75, 10, 6, 11, 6, 1}, Case{75, 6, 6, 1, 5, 75}, Case{1, 79, 5, 80, 5, 1}}) {
    screen.clear_screen();
    screen.locate(5, c.col);
    screen.print_text(std::string(static_cast<std::size_t>(c.length), 'A'));
    EXPECT_EQ(screen.row(), c.row_after) << c.col << "+" << c.length;
    EXPECT_EQ(screen.col(), c.col_after) << c.col << "+" << c.length;
    EXPECT_TRUE(shows_text(screen.frame(), c.first_row, c.first_col, "A", 15));
  }
  // Filling column 80 has already moved the cursor to row 6, so end_line goes on from there to row
  // 7.
  screen.clear_screen();
  screen.locate(5, 4);
  screen.print_text(std::string(77, 'x'));
  screen.end_line();
  EXPECT_EQ(screen.row(), 7);  // a row left free
}

TEST_F(DisplayTest, EmptyTextWritesNothingAndDoesNotFit) {
  screen.locate(5, 80);
  screen.print_text("");
  EXPECT_EQ(screen.row(), 5);
  EXPECT_EQ(screen.col(), 80);
}

// From row 23 the cursor just moves down and the line at y = 100 stays. From rows 24 and 25 the
// picture moves up by one text row, 100 to 86 and 349 to 335, and the cursor ends in row 24 either
// way.
TEST_F(DisplayTest, EndLineScrollsOnlyFromRows24And25) {
  screen.draw_line(0, 100, 639, 100);
  screen.locate(23, 10);
  screen.end_line();
  EXPECT_EQ(screen.row(), 24);
  EXPECT_EQ(screen.frame().at(5, 100), 15);
  for (int from : {24, 25}) {
    screen.clear_screen();
    screen.draw_line(0, 100, 639, 100);
    screen.draw_line(0, 349, 639, 349);
    screen.locate(from, 10);
    screen.end_line();
    EXPECT_EQ(screen.row(), 24);
    EXPECT_EQ(screen.col(), 1);
    EXPECT_EQ(screen.frame().at(5, 100), 0);
    EXPECT_EQ(screen.frame().at(5, 86), 15);
    EXPECT_EQ(screen.frame().at(5, 335), 15);  // the bottom line moved up 14 lines
    EXPECT_EQ(screen.frame().at(5, 349), 0);   // the new band is colour 0
  }
}

TEST_F(DisplayTest, WritingIsOpaqueAndSpacesErase) {
  screen.draw_line(0, 60, 639, 60);  // crosses row 5 (lines 56..69)
  screen.locate(5, 3);
  screen.print_text("12345");
  // Inside the cells only the glyphs remain: the line is erased there.
  EXPECT_TRUE(shows_text(screen.frame(), 5, 3, "12345", 15));
  EXPECT_EQ(screen.frame().at(8, 60), 15);  // outside the text the line stays
  screen.locate(5, 3);
  screen.print_spaces(95);  // 95 modulo 80: 15 blanks
  EXPECT_EQ(screen.col(), 18);
  for (int x = 16; x < 16 + 15 * 8; ++x)
    for (int y = 56; y < 70; ++y) ASSERT_EQ(screen.frame().at(x, y), 0) << x << "," << y;
  // A line drawn after the text crosses it.
  screen.locate(6, 3);
  screen.print_text("ABC");
  screen.draw_line(0, 75, 639, 75, 12);
  EXPECT_EQ(screen.frame().at(20, 75), 12);
}

TEST_F(DisplayTest, TabToWritesBlanksUpToTheColumn) {
  struct Case {
    int from_col, arg, row_after, col_after;
  };
  // A target left of the cursor, such as 30 from column 35, is reached in the next row; the column
  // already held leaves the cursor alone. The argument is brought into the grid first: 0 counts as
  // column 1, which from column 4 means row 6, and 85 counts as 85 - 80 = 5, still ahead in row 5.
  for (const Case c :
       {Case{15, 30, 5, 30}, Case{30, 30, 5, 30}, Case{35, 30, 6, 30}, Case{4, 0, 6, 1}, Case{4, 85, 5, 5}}) {
    screen.locate(5, c.from_col);
    screen.tab_to(c.arg);
    EXPECT_EQ(screen.row(), c.row_after) << c.from_col << "->" << c.arg;
    EXPECT_EQ(screen.col(), c.col_after) << c.from_col << "->" << c.arg;
  }
}

TEST_F(DisplayTest, BackgroundIsTheDisplayColourAndChangesEverythingAtOnce) {
  screen.set_graphics_mode();  // already in the mode: nothing cleared, nothing reset
  EXPECT_EQ(screen.frame().background, 9);
  // Pixel value 0 is shown in the background's display colour. Such a number has six bits: bits 0
  // to 2 add 170 to blue, green and red, bits 3 to 5 add 85 to the same. So 9 = 8 + 1 is blue 85 +
  // 170 = 255, and 20 = 16 + 4 is red 170 with green 85.
  EXPECT_EQ(shown_colour(screen.frame(), 0), (Rgb{0, 0, 255}));
  EXPECT_EQ(shown_colour(screen.frame(), 9), (Rgb{85, 85, 255}));
  EXPECT_EQ(shown_colour(screen.frame(), 10), (Rgb{85, 255, 85}));
  EXPECT_EQ(shown_colour(screen.frame(), 12), (Rgb{255, 85, 85}));
  EXPECT_EQ(shown_colour(screen.frame(), 14), (Rgb{255, 255, 85}));
  EXPECT_EQ(display_colour_rgb(63), (Rgb{255, 255, 255}));
  EXPECT_EQ(display_colour_rgb(20), (Rgb{170, 85, 0}));
  screen.locate(3, 3);
  screen.print_text("X");
  const Frame before = screen.frame();
  screen.set_color(12 + 16, 9 + 64);  // only the low bits count
  EXPECT_EQ(screen.text_colour(), 12);
  EXPECT_EQ(screen.frame().background, 9);
  EXPECT_EQ(screen.frame().pixels, before.pixels);
  // A figure drawn without a colour is white whatever the text colour.
  screen.draw_line(10, 200, 20, 200);
  EXPECT_EQ(screen.frame().at(15, 200), 15);
}

TEST_F(DisplayTest, FreshModeIsBlackAndClearedAndRestartKeepsIt) {
  SilentPlatform other;
  Screen fresh(other, furniture);
  fresh.set_graphics_mode();
  EXPECT_EQ(fresh.frame().background, 0);
  EXPECT_EQ(fresh.text_colour(), 15);
  EXPECT_EQ(fresh.last_x(), 320);
  EXPECT_EQ(fresh.last_y(), 175);
  fresh.set_color(3, 9);
  fresh.draw_line(0, 0, 10, 0);
  fresh.locate(7, 7);
  fresh.set_graphics_mode();
  EXPECT_EQ(fresh.frame().background, 9);
  EXPECT_EQ(fresh.frame().at(5, 0), 15);
  EXPECT_EQ(fresh.row(), 7);
  // The second call keeps background, pixels and cursor, but the text colour is back at 15
  // although set_color had made it 3.
  EXPECT_EQ(fresh.text_colour(), 15);
}

TEST_F(DisplayTest, LocateOutsideTheGridIsError5) {
  for (auto [row, col] : {std::pair{0, 1}, {26, 1}, {1, 0}, {1, 81}, {-3, 5}}) {
    try {
      screen.locate(row, col);
      ADD_FAILURE() << row << "," << col;
    } catch (const ErrorStop& e) {
      EXPECT_EQ(e.number, kErrorOutOfRange);
    }
  }
  screen.locate(25, 80);
  EXPECT_EQ(screen.row(), 25);
}

TEST_F(DisplayTest, PrintNumberCountsInTheFitRule) {
  screen.locate(5, 76);
  screen.print_number(137);  // " 137 " is five characters: 75 + 5 = 80 fits
  EXPECT_EQ(screen.row(), 6);
  EXPECT_EQ(screen.col(), 1);
  // One column further on, 76 + 5 = 81 is too long, so the number moves as a whole, blanks
  // included, to row 6.
  screen.locate(5, 77);
  screen.print_number(137);
  EXPECT_TRUE(shows_text(screen.frame(), 6, 1, " 137 "));
}

// Pixels of the midpoint rule, from the end with the smaller x.
TEST_F(DisplayTest, LineRaster) {
  struct Case {
    int x1, y1, x2, y2;
    std::vector<std::pair<int, int>> pixels;
  };
  const std::vector<Case> cases = {
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}}},  // same raster from the other end
      {0, 1, 4, 0, {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}},
      {4, 0, 0, 1, {{0, 1}, {1, 1}, {2, 0}, {3, 0}, {4, 0}}},
      {0, 0, 1, 4, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {1, 4, 0, 0, {{0, 0}, {0, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {3, 3, 3, 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}},
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {7, 7, 7, 7, {{7, 7}}},
  };
  // Ends and expected pixels are both shifted by 10, which leaves the raster unchanged. Where the
  // true line lies exactly between two pixels it steps on: from (0, 0) to (4, 1) it has y = 0.5 at
  // x = 2 and takes (2, 1). The last point is the second end as given, even if the raster starts
  // from the other one.
  for (const Case& c : cases) {
    screen.clear_screen();
    screen.draw_line(c.x1 + 10, c.y1 + 10, c.x2 + 10, c.y2 + 10, 14);
    std::set<std::pair<int, int>> expected;
    for (auto [x, y] : c.pixels) expected.insert({x + 10, y + 10});
    EXPECT_EQ(pixels_of(14), expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    EXPECT_EQ(screen.last_x(), c.x2 + 10);
    EXPECT_EQ(screen.last_y(), c.y2 + 10);
  }
}

TEST_F(DisplayTest, LinesAreCutToTheScreen) {
  screen.draw_line(-10, 5, 10, 5, 14);
  std::set<std::pair<int, int>> expected;
  for (int x = 0; x <= 10; ++x) expected.insert({x, 5});
  EXPECT_EQ(pixels_of(14), expected);
  EXPECT_EQ(screen.last_x(), 10);
  screen.clear_screen();
  // This line stays at x = -1 or less, so nothing is visible. The ends of the next one are
  // 4,000,000,000 apart, more than a 32-bit int holds, yet exactly the 640 pixels of the row must
  // appear.
  screen.draw_line(-100, -100, -1, 400, 14);
  screen.draw_line(2000000000, 5, -2000000000, 5, 13);
  EXPECT_TRUE(pixels_of(14).empty());
  EXPECT_EQ(pixels_of(13).size(), 640u);
  EXPECT_EQ(screen.last_x(), -2000000000);
}

TEST_F(DisplayTest, BoxLeavesTheOuterRingUntouched) {
  screen.draw_box(1, 1, 638, 348, 15);
  for (int x = 0; x < 640; ++x) {
    EXPECT_EQ(screen.frame().at(x, 0), 0);
    EXPECT_EQ(screen.frame().at(x, 349), 0);
  }
  for (int y = 0; y < 350; ++y) {
    EXPECT_EQ(screen.frame().at(0, y), 0);
    EXPECT_EQ(screen.frame().at(639, y), 0);
    EXPECT_EQ(screen.frame().at(1, y), y >= 1 && y <= 348 ? 15 : 0);
    EXPECT_EQ(screen.frame().at(638, y), y >= 1 && y <= 348 ? 15 : 0);
  }
  EXPECT_EQ(screen.frame().at(320, 1), 15);
  EXPECT_EQ(screen.frame().at(320, 348), 15);
  EXPECT_EQ(screen.frame().at(320, 2), 0);  // not filled
}

// Arcs: exact end points, 8-connected, every pixel within a pixel of the ellipse.
TEST_F(DisplayTest, ArcEndPointsAndRaster) {
  // ry is the vertical half-axis, here 0.73 of the radius with ties rounded to even. Angles run
  // anticlockwise while y grows downwards: the first case starts at 160 + 100 * cos(3.4) = 63.3
  // and 150 - 73 * sin(3.4) = 168.7, hence (63, 169).
  struct Case {
    int x, y, r;
    double start, end;
    std::pair<int, int> first, last;
    int ry;
  };
  const std::vector<Case> cases = {
      {160, 150, 100, 3.4, 4.7, {63, 169}, {159, 223}, 73},
      {400, 140, 90, 3.5, 4.8, {316, 163}, {408, 206}, 66},
      {300, 150, 50, 6.0, 0.5, {348, 160}, {344, 133}, 36},   // through angle 0; 36.5 rounds to 36
      {300, 150, 150, 0.0, 1.0, {450, 150}, {381, 57}, 110},  // 109.5 rounds to 110
  };
  for (const Case& c : cases) {
    screen.clear_screen();
    screen.draw_arc(c.x, c.y, c.r, 14, c.start, c.end);
    const auto pixels = pixels_of(14);
    ASSERT_TRUE(pixels.count(c.first)) << c.r;
    ASSERT_TRUE(pixels.count(c.last)) << c.r;
    EXPECT_EQ(screen.last_x(), c.x);
    // Walk from the first point through 8-neighbours: every pixel is reached.
    std::set<std::pair<int, int>> seen{c.first};
    std::vector<std::pair<int, int>> todo{c.first};
    while (!todo.empty()) {
      auto [px, py] = todo.back();
      todo.pop_back();
      for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
          if (pixels.contains({px + dx, py + dy}) && seen.insert({px + dx, py + dy}).second) {
            todo.emplace_back(px + dx, py + dy);
          }
        }
      }
    }
    EXPECT_EQ(seen.size(), pixels.size()) << "arc r=" << c.r << " is not connected";
    for (auto [px, py] : pixels) {
      const double u = (px - c.x) / static_cast<double>(c.r);
      const double v = (py - c.y) / static_cast<double>(c.ry);
      // u and v scale the ellipse to a unit circle; the distance from it times the smaller
      // half-axis estimates the error in pixels. One pixel too far right at angle 0, with r = 100
      // and ry = 73, gives 0.01 * 73 = 0.73.
      const double dist = std::abs(std::sqrt(u * u + v * v) - 1.0) * std::min(c.r, c.ry);
      EXPECT_LE(dist, 1.5) << px << "," << py;
    }
    if (c.start > c.end) {
      EXPECT_TRUE(pixels.count({c.x + c.r, c.y}));  // passes angle 0
    }
  }
}

TEST_F(DisplayTest, PollKeyNeverWaits) {
  EXPECT_TRUE(screen.poll_key().empty());
  screen.keys().push(KeyString::byte(kEnter));
  screen.keys().push(KeyString::scan(kScanLeft));
  EXPECT_TRUE(screen.poll_key().is_byte(kEnter));
  const KeyString arrow = screen.poll_key();
  EXPECT_EQ(arrow.size, 2);
  EXPECT_EQ(arrow.bytes[0], 0);
  EXPECT_FALSE(arrow.is_byte(kEnter) || arrow.is_byte(kEscape));
  EXPECT_TRUE(screen.poll_key().empty());
}

TEST_F(DisplayTest, BreakActsAtTheNextTextOutputOnly) {
  screen.keys().push(KeyString::byte('1'));
  screen.keys().request_break();
  screen.locate(5, 5);
  screen.print_spaces(3);  // blanks, tab_to and the line editor's writing do not look
  screen.tab_to(20);
  screen.write_raw("x");
  EXPECT_THROW(screen.print_text("Не видно"), ProgramEnd);
  // The break also drops the '1' that was waiting. Row 5 holds the x in column 20 and blanks after
  // it, so the text that met the break was not written.
  EXPECT_TRUE(screen.keys().empty());
  EXPECT_EQ(row_text(screen.frame(), 5).substr(0, 24), std::string(19, ' ') + "x    ");
  EXPECT_THROW(screen.print_number(5), ProgramEnd);
}

}  // namespace
}  // namespace course

namespace course {
namespace {

// A platform's wait ends on a key, or on a break requested during it; one made before the
// wait does not end it again.
TEST(KeyQueue, WaitEndsOnAKeyOrANewBreakOnly) {
  struct Case {
    const char* what;
    bool break_before;
    int break_at, key_at;  // the wait step at which each arrives (-1: never)
    int steps;             // the steps the wait takes
    bool ends_on_key;
  } const cases[] = {
      {"a key", false, -1, 2, 3, true},
      {"a break during the wait", false, 1, 4, 2, false},
      {"an old break waits for the key", true, 0, 3, 4, true},
  };
  for (const Case& c : cases) {
    KeyQueue keys;
    if (c.break_before) keys.request_break();
    int steps = 0;
    // The step counter rises after the arrivals, so a key at step 2 gives 3 steps. In the last
    // case a break is already pending, the one requested again at step 0 does not count, and the
    // wait runs on to the key at step 3. In the second case the key planned for step 4 is not
    // reached and the queue stays empty.
    keys.wait_for_key_or_break([&] {
      if (steps == c.break_at) keys.request_break();
      if (steps == c.key_at) keys.push(KeyString::byte('1'));
      ++steps;
    });
    EXPECT_EQ(steps, c.steps) << c.what;
    EXPECT_EQ(!keys.empty(), c.ends_on_key) << c.what;
  }
}

}  // namespace
}  // namespace course
