// What a screen reader is given to say over whole walks through the three programs: every
// page, every task with right and wrong answers, the failure notices and an error stop. At
// every wait the text layer and the announcement in spoken form keep no sign that a voice
// drops and no decimal point, and every line that holds a number, a symbol or a sign is said
// as the table below says.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "firstlaw/course.hpp"
#include "gaslaws/course.hpp"
#include "heatcap/course.hpp"
#include "platform/headless/headless.hpp"
#include "screen/cp866.hpp"
#include "screen/spoken.hpp"
#include "tests/gaslaws/keys.hpp"
#include "tests/heatcap/keys.hpp"
#include "tests/speech/spoken_lines.hpp"

namespace course {
namespace {

namespace g = gaslaws::testing;
namespace h = heatcap::testing;

// The screen's lines at every wait, as the page takes them: the layer, and what is new.
struct Said {
  std::vector<TextLine> shown;   // the news as shown, each line alone
  std::vector<TextLine> spoken;  // the layer and the news, in spoken form
};

class SpeechRecorder final : public headless::Recorder {
 public:
  explicit SpeechRecorder(Said& out) : out_(out) {}
  void event(std::string_view) override {}
  void frame(int, Frame& frame) override {
    const std::vector<TextLine> layer = frame.text.reading_order();
    const std::vector<TextLine> news = frame.text.take_changes();
    out_.shown.insert(out_.shown.end(), news.begin(), news.end());
    for (const auto& lines : {spoken_form(layer), spoken_form(news)}) {
      out_.spoken.insert(out_.spoken.end(), lines.begin(), lines.end());
    }
  }

 private:
  Said& out_;
};

std::string join(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out.append(p).append(" ");
  return out;
}

Said walk_everything() {
  const std::string ones = [] {
    std::string s;
    for (int i = 0; i < 18; ++i) s += "1 <Enter> ";
    return s;
  }();
  const struct {
    const Course& course;
    std::string script;
  } kWalks[] = {
      {gaslaws::kCourse, join({g::kThroughTheory, g::kRightChoice, g::kRightSet, g::kNext, g::kRightMolarMasses,
                               g::kNext, g::kCylinderChoice, g::kCylinderValues, g::kNext, "<Esc>"})},
      {gaslaws::kCourse,
       join({g::kThroughTheory, g::kRightChoice, g::kWrongSet, g::kWrongSet, g::kWrongSet, "<Space> <Esc>"})},
      // Wrong formulas and molar masses, a wrong cylinder formula; then an error stop.
      {gaslaws::kCourse, join({g::kThroughTheory, "1 <Enter> 3 <Enter>", g::kRightChoice, g::kRightSet, g::kNext,
                               "0.1 <Enter> 0.03 <Enter> 0.044 <Enter> 0.017 <Enter> 0.004 <Enter>", g::kNext,
                               "2 <Enter>", g::kCylinderChoice, g::kCylinderValues, g::kNext, "<Esc>"})},
      {gaslaws::kCourse, join({g::kThroughTheory, "1e39 <Enter>"})},
      {heatcap::kCourse, join({h::kTheoryPages, h::kMolarHeatRight, "<Enter>", h::kMolarMassRight, "<Enter>",
                               h::kMassHeatRight, "<Enter> <Esc>"})},
      {heatcap::kCourse, join({h::kTheoryPages, h::kMolarHeatRight, "<Enter>", h::kMolarMassRight, "<Enter>",
                               h::kMassHeatOneWrong, h::kMassHeatOneWrong, h::kMassHeatOneWrong, "<Space> <Esc>"})},
      // Every answer wrong: the right ones shown after three attempts, the molar masses refused.
      {heatcap::kCourse, join({h::kTheoryPages, ones, "<Enter>", ones, "<Esc> <Esc>"})},
      {firstlaw::kCourse, "<Enter> <Enter> <Enter> <Enter> <Esc>"},
      {firstlaw::kCourse, "<Enter> <Enter> <Enter> <Esc> <Esc>"},
  };
  Said out;
  for (const auto& w : kWalks) {
    SpeechRecorder recorder(out);
    headless::replay(w.course, headless::parse_script(w.script), recorder);
  }
  return out;
}

const Said& everything() {
  static const Said said = walk_everything();
  return said;
}

// The characters a voice drops at some punctuation level, and the drawing pieces.
bool keeps_a_dropped_sign(std::string_view text) {
  char32_t before = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_utf8(text, i);
    if (std::u32string_view(U"=·+/^°┌│┘Δ@").find(c) != std::u32string_view::npos) return true;
    if (c >= 0x2500 && c <= 0x25FF) return true;
    const bool decimal_point =
        before >= U'0' && before <= U'9' && c == U'.' && i < text.size() && text[i] >= '0' && text[i] <= '9';
    if (decimal_point) return true;
    before = c;
  }
  return false;
}

TEST(CourseSpeech, NoLineOfAnyPageKeepsASignThatAVoiceDrops) {
  std::set<std::string> bad;
  for (const TextLine& l : everything().spoken) {
    if (keeps_a_dropped_sign(l.text) || l.text.empty()) bad.insert(l.text);
  }
  EXPECT_TRUE(bad.empty()) << *bad.begin();
}

// A line is worth a row of the table when it holds a digit, a Latin letter or a sign.
bool notable(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const char32_t c = next_utf8(text, i);
    if ((c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
        std::u32string_view(U"=·+/^°()┌│┘Δ@`<>").find(c) != std::u32string_view::npos || (c >= 0x2500 && c <= 0x25FF)) {
      return true;
    }
  }
  return text.find(" - ") != std::string_view::npos;
}

TEST(CourseSpeech, EveryFormulaNumberAndUnitIsSaidAsTheTableSays) {
  std::map<std::string, std::string> table;
  for (const SpokenLine& l : kSpokenLines) table.emplace(l.shown, l.spoken);
  std::set<std::string> missing;
  std::set<std::string> met;
  for (const TextLine& l : everything().shown) {
    if (!notable(l.text)) continue;
    met.insert(l.text);
    const auto said = spoken_form({{l.kind, l.text}});
    const std::string spoken = said.empty() ? "" : said[0].text;
    const auto row = table.find(l.text);
    if (row == table.end()) missing.insert("    {\"" + l.text + "\",\n     \"" + spoken + "\"},");
    else EXPECT_EQ(spoken, row->second) << l.text;
  }
  std::string rows;
  for (const std::string& m : missing) rows += m + "\n";
  EXPECT_TRUE(missing.empty()) << "lines the table does not have:\n" << rows;
  // And the walks meet every row: they reach every page, and the table keeps no stale line.
  for (const SpokenLine& l : kSpokenLines) EXPECT_TRUE(met.count(std::string(l.shown))) << "never shown: " << l.shown;
}

}  // namespace
}  // namespace course
