// The browser's key table (platform/web/input.js) is written in JavaScript; it must hand
// over the same codes that screen/keys.hpp names for the course.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "platform/web/key_codes.hpp"
#include "screen/keys.hpp"

namespace course {
namespace {

std::string input_js() {
  std::ifstream in(COURSE_INPUT_JS);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The `name: number` pairs of the object literal `NAME: {...}` (numbers decimal or 0x).
std::map<std::string, long> table(const std::string& js, const std::string& name) {
  std::smatch block;
  const std::regex literal("\\b" + name + ": \\{([^}]*)\\}");
  if (!std::regex_search(js, block, literal)) return {};
  std::map<std::string, long> out;
  const std::string body = block[1].str();
  const std::regex pair("(\\w+): (0x[0-9A-Fa-f]+|\\d+)");
  for (std::sregex_iterator i(body.begin(), body.end(), pair), end; i != end; ++i) {
    out[(*i)[1].str()] = std::stol((*i)[2].str(), nullptr, 0);
  }
  return out;
}

long constant(const std::string& js, const std::string& name) {
  std::smatch m;
  if (!std::regex_search(js, m, std::regex("\\b" + name + ": (0x[0-9A-Fa-f]+|\\d+),"))) return -1;
  return std::stol(m[1].str(), nullptr, 0);
}

TEST(WebKeyTable, HandsOverTheCodesOfTheCourse) {
  const std::string js = input_js();
  ASSERT_FALSE(js.empty()) << COURSE_INPUT_JS;
  const std::map<std::string, long> scans = {
      {"ArrowLeft", kScanLeft}, {"ArrowRight", kScanRight}, {"ArrowUp", kScanUp},    {"ArrowDown", kScanDown},
      {"Home", kScanHome},      {"End", kScanEnd},          {"PageUp", kScanPageUp}, {"PageDown", kScanPageDown},
      {"Insert", kScanInsert},  {"Delete", kScanDelete},    {"F1", scan_f(1)},       {"F2", scan_f(2)},
      {"F3", scan_f(3)},        {"F4", scan_f(4)},          {"F5", scan_f(5)},       {"F6", scan_f(6)},
      {"F7", scan_f(7)},        {"F8", scan_f(8)},          {"F9", scan_f(9)},       {"F10", scan_f(10)},
  };
  EXPECT_EQ(table(js, "SCANS"), scans);
  // Tab is left to the browser, which moves the focus on with it.
  const std::map<std::string, long> bytes = {{"Enter", kEnter}, {"Escape", kEscape}, {"Backspace", kBackspace}};
  EXPECT_EQ(table(js, "BYTES"), bytes);
  EXPECT_EQ(constant(js, "SCAN"), web::kScanBase);
  EXPECT_EQ(constant(js, "BREAK"), web::kBreakCode);
}

}  // namespace
}  // namespace course
