// course-first-page PROGRAM OUT.png OUT.txt: the program's first frame, which is the same on
// every start, for its browser page to show before the program itself has loaded: the
// picture as a compact 4-bit palette PNG, and the screen's text of that frame as the page's
// text layer gets it, in spoken form ("kind: text" lines), so that the page's text for a screen
// reader is there before the program too.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "platform/headless/png_writer.hpp"
#include "screen/spoken.hpp"
#include "tools/replay/programs.hpp"

namespace {

// Keeps the first frame; the run stops at the first wait, since no key is given.
class FirstFrame final : public course::headless::Recorder {
 public:
  void event(std::string_view) override {}
  void frame(int number, course::Frame& f) override {
    if (number == 1) first = f;
  }
  course::Frame first;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: course-first-page PROGRAM OUT.png OUT.txt\n");
    return 2;
  }
  const course::Course* program = course::find_course(argv[1]);
  if (program == nullptr) {
    std::fprintf(stderr, "course-first-page: unknown program %s\n", argv[1]);
    return 2;
  }
  FirstFrame recorder;
  course::headless::replay(*program, {}, recorder);
  std::string error;
  if (!course::headless::write_png(recorder.first, argv[2], &error, course::headless::kCompactPng)) {
    std::fprintf(stderr, "course-first-page: %s\n", error.c_str());
    return 1;
  }
  std::ofstream text(argv[3], std::ios::binary | std::ios::trunc);
  text << course::format_lines(course::spoken_form(recorder.first.text.reading_order()));
  text.close();
  if (!text) {
    std::fprintf(stderr, "course-first-page: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
