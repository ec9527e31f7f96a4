// course-key-table OUT.js: the browser's key table, written from the course's own key codes
// (screen/keys.hpp) and the codes the page hands over (platform/web/key_codes.hpp), so that
// the page's keys cannot drift from the course's. input.js reads it as CourseKeyCodes.
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/web/key_codes.hpp"
#include "screen/keys.hpp"

namespace {

struct BrowserKey {
  const char* name;  // the browser's KeyboardEvent.key
  int code;
};

// Keys with a character of their own; Tab is the browser's, which moves the focus on with it.
constexpr BrowserKey kBytes[] = {
    {"Enter", course::kEnter}, {"Escape", course::kEscape}, {"Backspace", course::kBackspace}};

constexpr BrowserKey kScans[] = {
    {"ArrowLeft", course::kScanLeft}, {"ArrowRight", course::kScanRight},  {"ArrowUp", course::kScanUp},
    {"ArrowDown", course::kScanDown}, {"Home", course::kScanHome},         {"End", course::kScanEnd},
    {"PageUp", course::kScanPageUp},  {"PageDown", course::kScanPageDown}, {"Insert", course::kScanInsert},
    {"Delete", course::kScanDelete},  {"F1", course::scan_f(1)},           {"F2", course::scan_f(2)},
    {"F3", course::scan_f(3)},        {"F4", course::scan_f(4)},           {"F5", course::scan_f(5)},
    {"F6", course::scan_f(6)},        {"F7", course::scan_f(7)},           {"F8", course::scan_f(8)},
    {"F9", course::scan_f(9)},        {"F10", course::scan_f(10)},
};

template <std::size_t N>
std::string object(const BrowserKey (&keys)[N]) {
  std::string out = "{";
  for (const BrowserKey& key : keys) {
    if (out.size() > 1) out += ", ";
    out += std::string(key.name) + ": " + std::to_string(key.code);
  }
  return out + "}";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: course-key-table OUT.js\n");
    return 2;
  }
  std::ofstream out(argv[1]);
  out << "// Written by course-key-table from screen/keys.hpp: the codes that input.js hands over\n"
         "// (a Unicode character, below 32 a control byte; a scan code above SCAN; the break).\n"
         "const CourseKeyCodes = {\n"
      << "  SCAN: " << course::web::kScanBase << ",\n"
      << "  BREAK: " << course::web::kBreakCode << ",\n"
      << "  BYTES: " << object(kBytes) << ",\n"
      << "  SCANS: " << object(kScans) << ",\n"
      << "};\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "course-key-table: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
