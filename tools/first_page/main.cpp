// course-first-page PROGRAM OUT.cells OUT.txt: the program's first frame, which is the same on
// every start, for its browser page to show before the program itself has loaded: the
// picture by character cells (cells.hpp), and the screen's text of that frame as the page's
// text layer gets it, in spoken form ("kind: text" lines), so that the page's text for a screen
// reader is there before the program too.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/headless/headless.hpp"
#include "screen/spoken.hpp"
#include "tools/first_page/cells.hpp"
#include "tools/replay/programs.hpp"

namespace {

bool write_file(const char* path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "course-first-page: cannot write %s\n", path);
  return static_cast<bool>(out);
}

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
    std::fprintf(stderr, "usage: course-first-page PROGRAM OUT.cells OUT.txt\n");
    return 2;
  }
  const course::Course* program = course::find_course(argv[1]);
  if (program == nullptr) {
    std::fprintf(stderr, "course-first-page: unknown program %s\n", argv[1]);
    return 2;
  }
  FirstFrame recorder;
  course::headless::replay(*program, {}, recorder);
  const std::vector<std::uint8_t> cells = course::first_page::encode_cells(recorder.first);
  const std::string text = course::format_lines(course::spoken_form(recorder.first.text.reading_order()));
  if (!write_file(argv[2], {reinterpret_cast<const char*>(cells.data()), cells.size()}) || !write_file(argv[3], text)) {
    return 1;
  }
  return 0;
}
