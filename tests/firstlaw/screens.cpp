#include "tests/firstlaw/screens.hpp"

#include "firstlaw/course.hpp"

namespace course::firstlaw::testing {

const course::testing::Run& plain_run() {
  static const course::testing::Run run = course::testing::run_script(kCourse, "<Enter> <Enter> <Enter> <Enter>");
  return run;
}

const Frame& screen_frame(ScreenIndex screen) { return plain_run().frames.at(static_cast<std::size_t>(screen)); }

bool same_picture(const Frame& a, const Frame& b) { return a.pixels == b.pixels && a.background == b.background; }

std::string utf8_of(Text text) {
  std::string out;
  for (const char byte : text) {
    const char32_t c = kCp866ToUnicode[static_cast<unsigned char>(byte)];
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace course::firstlaw::testing
