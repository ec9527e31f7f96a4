// The handout of each section: every page of the course in order, each with the screen's
// text as real text and the course's frame as its picture, in print colours unless asked
// otherwise, as a tagged PDF.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/handout/pdf_tools.hpp"
#include "tools/handout/handout.hpp"
#include "tools/replay/programs.hpp"

namespace course::handout::testing {
namespace {

struct Section {
  std::string_view program;
  int pages;  // theory pages, task pages and the end screen, counted from the flows
  friend void PrintTo(const Section& s, std::ostream* out) { *out << s.program; }
};
// The names must be ones find_course knows, since its result is dereferenced without a check, and
// they also serve as file names and test names.
const Section kSections[] = {{"gaslaws", 14}, {"heatcap", 8}, {"firstlaw", 5}};

// Takes a course through all its pages by typing the key's own answers, so the expected pages come
// from the same walk for each test here.
Walk walk_of(const Course& course) { return walk_course(course, typed_answers(answer_key(course))); }

// How many source pixels of page `page` differ from `frame` in `colours`; the first one in `where`.
int differing_pixels(const std::filesystem::path& pdf, int page, const Frame& frame, Colours colours,
                     std::string& where) {
  const std::vector<Rgb> pixels = picture_pixels(pdf, page);
  // A negative result keeps an unreadable picture from counting as a perfect match, since the
  // tests compare with 0.
  if (pixels.size() != static_cast<std::size_t>(Frame::kWidth) * Frame::kHeight) return -1;
  int differing = 0;
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      // The frame holds colour numbers, the rendered page RGB values; printed_colour brings the
      // first to the second under the chosen colours.
      const Rgb want = printed_colour(frame, frame.at(x, y), colours);
      const Rgb got = pixels[Frame::index(x, y)];
      if (got == want) continue;
      // The increment comes after the comparison, so only the first difference is described while
      // all of them are counted.
      if (differing++ == 0) {
        where = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got.r) + "," +
                std::to_string(got.g) + "," + std::to_string(got.b) + ", not " + std::to_string(want.r) + "," +
                std::to_string(want.g) + "," + std::to_string(want.b);
      }
    }
  }
  return differing;
}

// Both helpers read GetParam, so they can be called only while a parameterized test is running.
class HandoutPages : public ::testing::TestWithParam<Section> {
 protected:
  static const Course& course() { return *find_course(GetParam().program); }
  static std::filesystem::path pdf(const std::filesystem::path& dir) {
    return dir / (std::string(GetParam().program) + ".pdf");
  }
};

// The two counts are asserted before the loop, so that each walked page has its PDF page. The walk
// counts from 0 and the PDF from 1. Both texts pass through words, which leaves line breaks and
// spacing out of the comparison.
TEST_P(HandoutPages, HoldsEveryPageInOrderWithTheScreensText) {
  const Walk walk = walk_of(course());
  ASSERT_EQ(walk.pages.size(), static_cast<std::size_t>(GetParam().pages));
  const std::filesystem::path file = pdf(write_handouts(GetParam().program));
  ASSERT_EQ(page_count(file), GetParam().pages);
  for (std::size_t i = 0; i < walk.pages.size(); ++i) {
    EXPECT_EQ(page_words(file, static_cast<int>(i) + 1), words(page_text(walk.pages[i].first))) << "page " << i + 1;
  }
}

TEST_P(HandoutPages, PicturesAreTheCoursesFramesInPrintColours) {
  const Walk walk = walk_of(course());
  const std::filesystem::path file = pdf(write_handouts(GetParam().program));
  for (std::size_t i = 0; i < walk.pages.size(); ++i) {
    std::string where;
    EXPECT_EQ(differing_pixels(file, static_cast<int>(i) + 1, walk.pages[i].first, Colours::kPrint, where), 0)
        << "page " << i + 1 << ": " << where;
  }
}

// A task page is a worksheet: its question with the answer line still empty.
TEST_P(HandoutPages, TaskPagesShowTheirAnswerLinesEmpty) {
  // The walk is a temporary; the loop's reference to its pages member keeps it alive until the
  // loop ends.
  for (const WalkPage& page : walk_of(course()).pages) {
    if (!page.asks) continue;
    int prompts = 0;
    for (const TextLine& line : page.first.text.reading_order()) {
      if (line.kind != TextLine::kPrompt) continue;
      ++prompts;
      // A prompt that ends in the question mark has no typed entry after it.
      EXPECT_EQ(line.text.back(), '?') << line.text;
    }
    // Exactly one prompt: the first frame of a task page must hold its opening question and none
    // of those that follow an answer.
    EXPECT_EQ(prompts, 1);
  }
}

TEST_P(HandoutPages, BothFilesAreTaggedPdfInRussian) {
  const std::filesystem::path dir = write_handouts(GetParam().program);
  for (const std::string& name :
       {std::string(GetParam().program) + ".pdf", std::string(GetParam().program) + "-key.pdf"}) {
    const std::filesystem::path file = dir / name;
    // The blanks are part of pdfinfo's column layout and must match exactly.
    EXPECT_NE(command_output(std::string(PDFINFO) + " '" + file.string() + "'").find("Tagged:          yes"),
              std::string::npos)
        << name;
    // Standard error is joined to the output, so that warnings printed there are searched as well.
    const std::string structure = command_output(std::string(PDFINFO) + " -struct '" + file.string() + "' 2>&1");
    // rfind from position 0 tests the beginning of the text only: the structure tree has to start
    // with Document.
    EXPECT_EQ(structure.rfind("Document", 0), 0u) << name << ": " << structure.substr(0, 200);
    EXPECT_EQ(structure.find("Warning"), std::string::npos) << name << ": " << structure.substr(0, 400);
    EXPECT_NE(structure.find("H1"), std::string::npos) << name;
    // The language is looked for in the raw bytes, so it is found only while the object that holds
    // it is written uncompressed.
    std::ifstream in(file, std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    EXPECT_NE(bytes.find("/Lang (ru-RU)"), std::string::npos) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sections, HandoutPages, ::testing::ValuesIn(kSections),
                         [](const auto& info) { return std::string(info.param.program); });

// The pages with figures give each figure's description, as the screen reader gets it.
TEST(HandoutFigures, AreTaggedWithTheirDescriptions) {
  const std::filesystem::path file = write_handouts("gaslaws") / "gaslaws.pdf";
  const std::string structure = command_output(std::string(PDFINFO) + " -struct-text '" + file.string() + "'");
  // The line breaks and indents are those of pdfinfo's tree; they tie the caption to the figure
  // directly above it, which a search for the description alone would not.
  EXPECT_NE(
      structure.find("Figure\n      Caption\n        \"Диаграмма закона Бойля - Мариотта в осях P и v: изотерма - "
                     "кривая, по которой давление"),
      std::string::npos);
}

// The option is part of the scratch folder's name, so this handout does not overwrite the one in
// print colours. One page is enough to show which palette was used.
TEST(HandoutColours, TheScreenColoursOptionKeepsTheCoursesOwn) {
  const std::filesystem::path file = write_handouts("firstlaw", "--screen-colours") / "firstlaw.pdf";
  const Walk walk = walk_of(*find_course("firstlaw"));
  std::string where;
  EXPECT_EQ(differing_pixels(file, 1, walk.pages[0].first, Colours::kScreen, where), 0) << where;
}

// WCAG's contrast of a colour against white.
double contrast_on_white(Rgb c) {
  // Undoes the sRGB curve, because luminance is a weighted sum of linear light and not of the
  // stored byte values.
  auto linear = [](std::uint8_t v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  const double l = 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
  // White has luminance 1, hence 1.05 on top: black gives 1.05 / 0.05 = 21 and white itself 1.
  return 1.05 / (l + 0.05);
}

TEST(HandoutPalette, WhitePageBlackTextEveryColourReadableOnWhite) {
  const Frame frame;
  EXPECT_EQ(printed_colour(frame, 0, Colours::kPrint), (Rgb{255, 255, 255}));
  EXPECT_EQ(printed_colour(frame, 15, Colours::kPrint), (Rgb{0, 0, 0}));
  // Colour 0 is left out because it is the white page, whose contrast with itself is 1. The limit
  // of 4.5 is WCAG's level AA for normal text.
  for (int c = 1; c < 16; ++c) {
    EXPECT_GE(contrast_on_white(printed_colour(frame, c, Colours::kPrint)), 4.5) << "colour " << c;
  }
}

}  // namespace
}  // namespace course::handout::testing
