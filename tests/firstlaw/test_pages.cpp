// The texts of the four theory pages and the end screen as they stand on the screen.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "firstlaw/end_screen.hpp"
#include "firstlaw/entropy_page.hpp"
#include "firstlaw/first_law_page.hpp"
#include "firstlaw/work_diagram.hpp"
#include "firstlaw/work_integral_page.hpp"
#include "firstlaw/work_page.hpp"
#include "tests/firstlaw/screens.hpp"

namespace course::firstlaw::testing {
namespace {

using course::testing::cell_colour;
using course::testing::shows_text;

std::span<const TextItem> table(std::span<const TextItem> items) { return items; }

struct PageTables {
  ScreenIndex screen;
  std::vector<std::span<const TextItem>> tables;  // in the order the page writes them
};

const std::vector<PageTables>& all_pages() {
  static const std::vector<PageTables> pages = {
      {kPage1, {table(kFirstLawPage)}},      {kPage2, {kWorkPage, kWorkLabels, kWorkPageBesideDiagram}},
      {kPage3, {table(kWorkIntegralPage)}},  {kPage4, {table(kEntropyPage)}},
      {kClosingScreen, {table(kEndScreen)}},
  };
  return pages;
}

// Whatever is written after an item (texts, the diagram, the prompt) leaves it intact, in
// its own colour or, where it sets none, in the colour of the item before it.
TEST(FirstLawPages, EveryTextStandsWhereAndInTheColourItsTableGives) {
  for (const PageTables& page : all_pages()) {
    const Frame& frame = screen_frame(page.screen);
    int colour = 14;  // the heading's
    for (const std::span<const TextItem> table : page.tables) {
      for (const TextItem& item : table) {
        if (item.colour != kCurrentColour) colour = item.colour;
        EXPECT_TRUE(shows_text(frame, item.row, item.col, utf8_from_cp866(item.text), colour))
            << "screen " << page.screen + 1 << " row " << item.row << " col " << item.col;
        EXPECT_LE(item.col + static_cast<int>(item.text.size()) - 1, 79);
        EXPECT_GE(item.row, 4);
        EXPECT_LE(item.row, 21);
      }
    }
    EXPECT_EQ(colour, page.screen == kClosingScreen ? 14 : 15) << "the colour the prompt starts in";
  }
}

// Rows 22, 24 and 25 hold nothing but the frame: no text reached past its row or scrolled.
TEST(FirstLawPages, NothingBelowTheBodyButThePrompt) {
  for (int i = kPage1; i < kScreenCount; ++i) {
    const Frame& frame = screen_frame(static_cast<ScreenIndex>(i));
    for (const int row : {22, 24, 25}) {
      for (int y = 14 * (row - 1); y < 14 * row; ++y) {
        for (int x = 2; x < 638; ++x) {
          if (y == 348) continue;
          ASSERT_EQ(frame.at(x, y), 0) << "screen " << i + 1 << " at " << x << "," << y;
        }
      }
    }
  }
}

TEST(FirstLawPages, IntegralSignsOverThreeRowsWithTheirLimits) {
  const struct {
    ScreenIndex screen;
    int col;
    int top;  // the row of the upper limit
  } signs[] = {{kPage2, 44, 17}, {kPage3, 39, 5}};
  for (const auto& s : signs) {
    const Frame& frame = screen_frame(s.screen);
    EXPECT_TRUE(shows_text(frame, s.top, s.col, "v2", 15)) << s.screen;
    EXPECT_TRUE(shows_text(frame, s.top + 1, s.col, "┌", 15)) << s.screen;
    EXPECT_TRUE(shows_text(frame, s.top + 2, s.col, "│", 15)) << s.screen;
    EXPECT_TRUE(shows_text(frame, s.top + 3, s.col, "┘", 15)) << s.screen;
    EXPECT_TRUE(shows_text(frame, s.top + 4, s.col, "v1", 15)) << s.screen;
    EXPECT_TRUE(shows_text(frame, s.top + 2, s.col - 4, "l = ", 15)) << s.screen;
  }
}

TEST(FirstLawPages, SpecialCharactersAndLeadingBlanks) {
  const struct {
    ScreenIndex screen;
    int row, col;
    const char* text;
  } cells[] = {
      {kPage1, 5, 2, " п"},                              // row 5 begins with its blank
      {kPage1, 17, 36, " = Δu"}, {kPage1, 19, 6, "Δu"},  // the delta in the text's first column
      {kPage2, 6, 25, "Δu"},     {kPage2, 8, 8, "·"},
      {kPage4, 9, 2, "Δh"},      {kPage4, 13, 28, "@q/T"},  // the at sign as an ordinary character
      {kPage4, 14, 14, "@q/T"},  {kPage4, 13, 51, "ΔS"},
  };
  for (const auto& c : cells) {
    EXPECT_TRUE(shows_text(screen_frame(c.screen), c.row, c.col, c.text, 15))
        << "screen " << c.screen + 1 << " row " << c.row << " col " << c.col;
  }
}

// A highlighted term in 12 and the text that continues it in 15 read as one line.
TEST(FirstLawPages, HighlightedTermsAndTheTextAfterThem) {
  const struct {
    ScreenIndex screen;
    int row;
    int last_of_term;
    int first_after;  // the first column of the continuing text that is not blank
  } terms[] = {
      {kPage2, 4, 31, 33},  // the continuation starts in 32 with its own blank
      {kPage2, 10, 9, 11},
      {kPage3, 17, 12, 14},
      {kPage4, 15, 11, 13},
  };
  for (const auto& t : terms) {
    const Frame& frame = screen_frame(t.screen);
    EXPECT_EQ(cell_colour(frame, t.row, t.last_of_term), 12) << t.screen << " row " << t.row;
    EXPECT_EQ(cell_colour(frame, t.row, t.last_of_term + 1), 0) << t.screen << " row " << t.row;
    EXPECT_EQ(cell_colour(frame, t.row, t.first_after), 15) << t.screen << " row " << t.row;
  }
}

}  // namespace
}  // namespace course::firstlaw::testing
