// The first frame by cells must give back every pixel: the real first pages, and frames
// that take each of the format's paths (long blank runs, cells of one, two and more colours,
// more tiles than one byte numbers).
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "platform/headless/headless.hpp"
#include "tools/first_page/cells.hpp"
#include "tools/replay/programs.hpp"

namespace course::first_page {
namespace {

// The page's decoder, written again as the format describes it (paint.js is the page's own).
std::array<std::uint8_t, Frame::kWidth * Frame::kHeight> decode(const std::vector<std::uint8_t>& b) {
  std::array<std::uint8_t, Frame::kWidth * Frame::kHeight> px{};
  std::size_t at = 48;
  const std::uint8_t common = b[at++];
  const bool wide = b[at++] != 0;
  const std::size_t count = b[at] | b[at + 1] << 8;
  const std::size_t tiles = at + 2;
  at = tiles + count * kCellHeight;
  px.fill(common);
  for (int cell = 0; at < b.size(); ++cell) {
    const std::uint8_t op = b[at++];
    if (op < kTileCell) {
      cell += op;
      continue;
    }
    const int x0 = cell % 80 * kCellWidth;
    const int y0 = cell / 80 * kCellHeight;
    for (int y = 0; y < kCellHeight; ++y) {
      std::uint8_t* row = &px[static_cast<std::size_t>((y0 + y) * Frame::kWidth + x0)];
      if (op == kRawCell) {
        for (int x = 0; x < kCellWidth; x += 2, ++at) {
          row[x] = b[at] >> 4;
          row[x + 1] = b[at] & 15;
        }
        continue;
      }
      const std::size_t tile = b[at + 1] | (wide ? b[at + 2] << 8 : 0);
      const std::uint8_t bits = b[tiles + tile * kCellHeight + static_cast<std::size_t>(y)];
      for (int x = 0; x < kCellWidth; ++x) row[x] = (bits & (0x80 >> x)) ? b[at] >> 4 : b[at] & 15;
    }
    if (op != kRawCell) at += wide ? 3 : 2;
  }
  return px;
}

void expect_round_trip(const Frame& frame, const std::string& what) {
  const std::vector<std::uint8_t> cells = encode_cells(frame);
  EXPECT_EQ(decode(cells), frame.pixels) << what;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = shown_colour(frame, c);
    EXPECT_EQ((Rgb{cells[3 * c], cells[3 * c + 1], cells[3 * c + 2]}), rgb) << what << ": colour " << c;
  }
}

class FirstFrame final : public headless::Recorder {
 public:
  void event(std::string_view) override {}
  void frame(int number, Frame& f) override {
    if (number == 1) first = f;
  }
  Frame first;
};

TEST(FirstFrameCells, GivesBackEveryProgramsFirstPage) {
  for (const char* name : {"gaslaws", "heatcap", "firstlaw"}) {
    FirstFrame recorder;
    headless::replay(*find_course(name), {}, recorder);
    const std::vector<std::uint8_t> cells = encode_cells(recorder.first);
    EXPECT_EQ(cells[49], 0) << name << ": a text page needs no more than 256 tiles";
    // Far smaller than the frame itself, two pixels a byte.
    EXPECT_LT(cells.size(), Frame::kWidth * Frame::kHeight / 8) << name;
    expect_round_trip(recorder.first, name);
  }
}

TEST(FirstFrameCells, GivesBackCellsOfEveryKind) {
  Frame frame;
  frame.background = 9;
  frame.pixels.fill(1);  // long runs of the commonest colour, over several rows
  std::uint32_t seed = 1;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 16; };
  // Rows 2..6: two-colour cells, each of its own pattern (more than 256 tiles), some
  // without the commonest colour; row 8: one colour that is not the commonest; row 10:
  // cells of three and more colours; the last cell of the frame too.
  for (int y = 2 * kCellHeight; y < 7 * kCellHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) {
      const bool on = (next() & 1) != 0;
      frame.at(x, y) = static_cast<std::uint8_t>(on ? 14 : (x / 8 % 3 == 0 ? 4 : 1));
    }
  }
  for (int y = 8 * kCellHeight; y < 9 * kCellHeight; ++y) {
    for (int x = 0; x < 40; ++x) frame.at(x, y) = 6;
  }
  for (int y = 10 * kCellHeight; y < 11 * kCellHeight; ++y) {
    for (int x = 16; x < 64; ++x) frame.at(x, y) = static_cast<std::uint8_t>(next() % 16);
  }
  frame.at(Frame::kWidth - 1, Frame::kHeight - 1) = 0;
  frame.at(Frame::kWidth - 2, Frame::kHeight - 1) = 15;
  const std::vector<std::uint8_t> cells = encode_cells(frame);
  EXPECT_EQ(cells[49], 1) << "more than 256 tiles take two bytes a number";
  expect_round_trip(frame, "every kind");
}

}  // namespace
}  // namespace course::first_page
