// The window's picture at any size: centred 4:3 with bars of the border colour, and the
// centre of every source pixel pure, so that sampling there gives back the frame exactly.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/scaling.hpp"

namespace course::sdl {
namespace {

constexpr std::uint32_t kBorder = 0xABCDEF;

// A frame in which neighbouring pixels differ, so that a column or row off by one shows.
Frame pattern_frame() {
  Frame f;
  for (int y = 0; y < Frame::kHeight; ++y) {
    for (int x = 0; x < Frame::kWidth; ++x) f.at(x, y) = static_cast<std::uint8_t>((x * 7 + y * 3 + x * y) % 16);
  }
  return f;
}

TargetColours test_colours() {
  TargetColours c;
  for (int n = 0; n < 16; ++n) c.colour[static_cast<std::size_t>(n)] = 0x100u + static_cast<std::uint32_t>(n);
  c.border = kBorder;
  return c;
}

struct Size {
  int width, height;
  Letterbox box;
};

TEST(Scaling, EverySourcePixelCentreIsPureAndTheBarsAreBorder) {
  const Size sizes[] = {
      {1280, 960, {0, 0, 1280, 960}},   {640, 480, {0, 0, 640, 480}},       {1600, 1200, {0, 0, 1600, 1200}},
      {1000, 600, {100, 0, 800, 600}},  {1920, 1080, {240, 0, 1440, 1080}}, {700, 1000, {0, 237, 700, 525}},
      {1001, 751, {0, 0, 1001, 750}},   {641, 481, {0, 0, 641, 480}},       {2560, 1440, {320, 0, 1920, 1440}},
      {1366, 768, {171, 0, 1024, 768}},
  };
  const Frame frame = pattern_frame();
  const TargetColours colours = test_colours();
  Scaler scaler;
  for (const Size& s : sizes) {
    SCOPED_TRACE(testing::Message() << s.width << " x " << s.height);
    const Letterbox b = letterbox(s.width, s.height);
    EXPECT_EQ(b.x, s.box.x);
    EXPECT_EQ(b.y, s.box.y);
    EXPECT_EQ(b.width, s.box.width);
    EXPECT_EQ(b.height, s.box.height);

    const int pitch = s.width + 5;  // surfaces may pad their rows
    std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(s.height), 0);
    scaler.paint(frame, colours, target.data(), s.width, s.height, pitch);
    auto at = [&](int x, int y) {
      return target[static_cast<std::size_t>(y) * static_cast<std::size_t>(pitch) + static_cast<std::size_t>(x)];
    };

    long wrong = 0;
    for (int sy = 0; sy < Frame::kHeight; ++sy) {
      const int y = b.y + static_cast<int>((sy + 0.5) * b.height / Frame::kHeight);
      for (int sx = 0; sx < Frame::kWidth; ++sx) {
        const int x = b.x + static_cast<int>((sx + 0.5) * b.width / Frame::kWidth);
        wrong += at(x, y) == colours.colour[frame.at(sx, sy)] ? 0 : 1;
      }
    }
    EXPECT_EQ(wrong, 0) << "source pixels not shown at their centre";

    long bar_wrong = 0;
    long picture_wrong = 0;
    for (int y = 0; y < s.height; ++y) {
      for (int x = 0; x < s.width; ++x) {
        const bool bar = x < b.x || x >= b.x + b.width || y < b.y || y >= b.y + b.height;
        if (bar) bar_wrong += at(x, y) == kBorder ? 0 : 1;
        if (!bar) picture_wrong += (at(x, y) & ~0xFu) == 0x100u ? 0 : 1;
      }
      // The row padding is not the picture's to write.
      for (int x = s.width; x < pitch; ++x) bar_wrong += at(x, y) == 0 ? 0 : 1;
    }
    EXPECT_EQ(bar_wrong, 0);
    EXPECT_EQ(picture_wrong, 0);
  }
}

TEST(Scaling, TinyTargetsDoNotFail) {
  const Frame frame = pattern_frame();
  Scaler scaler;
  for (const auto& [w, h] :
       {std::pair{1, 1}, std::pair{3, 1}, std::pair{1, 50}, std::pair{0, 0}, std::pair{320, 240}}) {
    std::vector<std::uint32_t> target(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) + 1, 0);
    scaler.paint(frame, test_colours(), target.data(), w, h, w);
    EXPECT_EQ(target.back(), 0u) << w << " x " << h << ": wrote past the target";
  }
}

// Painting only a changed part over the old picture gives the same target as painting the
// new frame whole, and the rectangle it reports holds every target pixel that changed.
TEST(Scaling, APartPaintedOverTheOldPictureEqualsTheWholeNewOne) {
  const Frame before = pattern_frame();
  const TargetColours colours = test_colours();
  struct Case {
    int width, height;
    SourceRect part;
  };
  const Case cases[] = {
      {1280, 960, {104, 56, 111, 69}},  // one text cell
      {1280, 960, {0, 0, 639, 349}},    // all of it
      {1000, 600, {3, 340, 636, 349}},  // the bottom band, letterboxed
      {1001, 751, {639, 0, 639, 0}},    // one corner pixel
      {700, 1000, {317, 111, 318, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " part " << c.part.x0 << "," << c.part.y0);
    Frame after = before;
    for (int y = c.part.y0; y <= c.part.y1; ++y) {
      for (int x = c.part.x0; x <= c.part.x1; ++x) after.at(x, y) = static_cast<std::uint8_t>(15 - after.at(x, y));
    }
    const auto size = static_cast<std::size_t>(c.width) * static_cast<std::size_t>(c.height);
    std::vector<std::uint32_t> whole(size);
    std::vector<std::uint32_t> patched(size);
    Scaler scaler;
    scaler.paint(after, colours, whole.data(), c.width, c.height, c.width);
    scaler.paint(before, colours, patched.data(), c.width, c.height, c.width);
    const std::vector<std::uint32_t> old = patched;
    const TargetRect r = scaler.paint_part(after, colours, patched.data(), c.width, c.height, c.width, c.part);
    EXPECT_EQ(patched, whole);
    long outside = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < c.width; ++x) {
        const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
        const std::size_t i =
            static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width) + static_cast<std::size_t>(x);
        if (!inside && old[i] != whole[i]) ++outside;
      }
    }
    EXPECT_EQ(outside, 0) << "changed pixels outside the reported rectangle";
    EXPECT_FALSE(r.empty());
  }
}

}  // namespace
}  // namespace course::sdl
