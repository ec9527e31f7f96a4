// The order of the screens and the keys that move between them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "firstlaw/course.hpp"
#include "firstlaw/end_screen.hpp"
#include "firstlaw/entropy_page.hpp"
#include "firstlaw/first_law_page.hpp"
#include "firstlaw/work_integral_page.hpp"
#include "firstlaw/work_page.hpp"
#include "screen/platform.hpp"
#include "tests/firstlaw/screens.hpp"

namespace course::firstlaw::testing {
namespace {

using course::testing::cell_colour;
using ScenarioRun = course::testing::Run;
using course::testing::run_script;
using course::testing::shows_text;

// The closing screen goes through the default branch. A new page needs its own case here, or its
// check would look for the end screen's first text.
const TextItem& first_item(ScreenIndex screen) {
  switch (screen) {
    case kPage1: return kFirstLawPage.front();
    case kPage2: return kWorkPage.front();
    case kPage3: return kWorkIntegralPage.front();
    case kPage4: return kEntropyPage.front();
    default: return kEndScreen.front();
  }
}

// The columns fit together: "Продолжить -" fills 26 to 37 and ENTER 39 to 43. Both second labels
// in use are nine characters long, 45 to 53, so ESC stands at 55 with either.
bool shows_prompt(const Frame& frame, std::string_view second_label) {
  return shows_text(frame, 23, 26, "Продолжить -", 15) && shows_text(frame, 23, 39, "ENTER", 10) &&
         shows_text(frame, 23, 45, second_label, 15) && shows_text(frame, 23, 55, "ESC", 10);
}

// Each frame of the run is the screen that `expected` names, in order.
void expect_screens(const ScenarioRun& run, const std::vector<ScreenIndex>& expected) {
  // A different count stops this helper before the loop can index past either list; the calling
  // test still runs on.
  ASSERT_EQ(run.frames.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_TRUE(same_picture(run.frames[i], screen_frame(expected[i]))) << "frame " << i + 1;
  }
}

// A script that ran out leaves the program waiting, so that run does not count as ended. The empty
// check must come before back(), which is undefined on an empty list.
bool ended(const ScenarioRun& run) { return !run.exhausted && !run.events.empty() && run.events.back() == "end"; }

TEST(FirstLawFlow, PlainWayThroughShowsTheFiveScreensInOrder) {
  const ScenarioRun& run = plain_run();
  ASSERT_EQ(run.frames.size(), 5u);
  EXPECT_TRUE(run.exhausted);  // still waiting on the end screen
  for (int i = kPage1; i < kScreenCount; ++i) {
    const auto screen = static_cast<ScreenIndex>(i);
    const Frame& frame = screen_frame(screen);
    const TextItem& first = first_item(screen);
    EXPECT_EQ(frame.background, 9);
    EXPECT_TRUE(shows_text(frame, 2, 27, "ПЕРВЫЙ ЗАКОН ТЕРМОДИНАМИКИ", 14)) << i;
    EXPECT_TRUE(shows_text(frame, first.row, first.col, utf8_from_cp866(first.text))) << i;
    // Samples of the white lines: at the top left and bottom right corners, and in the middle of
    // row 3, whose pixel rows are 28 to 41.
    EXPECT_EQ(frame.at(1, 1), 15);
    EXPECT_EQ(frame.at(638, 348), 15);
    EXPECT_EQ(frame.at(320, 38), 15);
  }
  for (const ScreenIndex page : {kPage1, kPage2, kPage3}) {
    EXPECT_TRUE(shows_prompt(screen_frame(page), ", Выход -")) << page;
  }
  EXPECT_TRUE(shows_prompt(screen_frame(kPage4), ", Назад -"));

  const Frame& end = screen_frame(kClosingScreen);
  EXPECT_TRUE(shows_text(end, 4, 4, "Вы познакомились с основными понятиями термодинамики идеальных газов и", 15));
  EXPECT_TRUE(shows_text(end, 5, 2, "можете приступить к изучению и исследованию", 15));
  EXPECT_TRUE(shows_text(end, 7, 18, "ТЕРМОДИНАМИЧЕСКИХ ПРОЦЕССОВ ИДЕАЛЬНЫХ ГАЗОВ", 14));
  // No colour is set after row 7, so row 9 keeps its yellow.
  EXPECT_TRUE(shows_text(end, 9, 17, "УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ, НАЖМИТЕ КЛАВИШУ - ESC", 14));
  // Columns 1 and 80 are left out because they hold the sides of the white frame, at x 1 and x
  // 638.
  for (int col = 2; col <= 79; ++col) EXPECT_EQ(cell_colour(end, 23, col), 0) << col;  // no prompt
}

TEST(FirstLawFlow, EscapeOnTheFirstThreePagesEndsWithoutTheEndScreen) {
  // One frame is saved per prompt, so ESC on page 3 must leave three frames; a fourth would mean
  // another screen was shown on the way out.
  const struct {
    const char* script;
    std::vector<ScreenIndex> screens;
  } cases[] = {
      {"<Esc>", {kPage1}},
      {"<Enter> <Esc>", {kPage1, kPage2}},
      {"<Enter> <Enter> <Esc>", {kPage1, kPage2, kPage3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const ScenarioRun run = run_script(kCourse, c.script);
    EXPECT_TRUE(ended(run));
    expect_screens(run, c.screens);
  }
}

TEST(FirstLawFlow, EscapeAtTheBackPromptStartsAgainAtPage1) {
  // Twice back to the start, then through to the end screen and out with ESC.
  const ScenarioRun run = run_script(kCourse,
                                     "<Enter> <Enter> <Enter> <Esc>"
                                     " <Enter> <Enter> <Enter> <Esc>"
                                     " <Enter> <Enter> <Enter> <Enter> <Esc>");
  EXPECT_TRUE(ended(run));
  // Thirteen keys give thirteen frames, 4 + 4 + 5. Comparing the later rounds with the plain run
  // also shows that nothing from the round before is left on the redrawn pages.
  expect_screens(run, {kPage1, kPage2, kPage3, kPage4, kPage1, kPage2, kPage3, kPage4, kPage1, kPage2, kPage3, kPage4,
                       kClosingScreen});
}

TEST(FirstLawFlow, KeysWithoutMeaningAreIgnoredAtEveryPrompt) {
  // Arrow and function keys (two-byte keys) and ordinary characters before every key
  // that counts; on the end screen ENTER is one of them.
  const std::vector<std::string> ignored = {"<Left>", "<Right>",  "<Up>",        "<Down>",   "<Home>",
                                            "<End>",  "<PageUp>", "<Insert>",    "<Delete>", "<F1>",
                                            "<F10>",  "<Space>",  "<Backspace>", "<Tab>",    "x"};
  const std::vector<std::pair<ScreenIndex, std::string>> steps = {
      {kPage1, "<Enter>"}, {kPage2, "<Enter>"}, {kPage3, "<Enter>"}, {kPage4, "<Enter>"}, {kClosingScreen, "<Esc>"}};
  std::string script;
  std::vector<ScreenIndex> expected;
  for (const auto& [screen, key] : steps) {
    // An ignored key brings the program back to its prompt, which saves the same screen again.
    // With 15 such keys a page adds 16 frames, and the end screen 17 with its ENTER: 4 * 16 + 17 =
    // 81.
    for (const std::string& k : ignored) {
      script += k + " ";
      expected.push_back(screen);
    }
    if (screen == kClosingScreen) {
      script += "<Enter> ";
      expected.push_back(screen);
    }
    script += key + " ";
    expected.push_back(screen);
  }
  const ScenarioRun run = run_script(kCourse, script);
  EXPECT_TRUE(ended(run));
  expect_screens(run, expected);
}

// Keys that arrive in bursts: each time the program waits with an empty queue, the next
// burst is queued at once, as when a student types ahead while a page is being drawn.
class TypeAheadPlatform final : public Platform {
 public:
  // Thrown out of the wait to leave run_course, which would otherwise have no key to go on with.
  struct OutOfKeys {};

  explicit TypeAheadPlatform(std::vector<std::vector<KeyString>> bursts) : bursts_(std::move(bursts)) {}

  // The frame is copied before the check for more bursts, so the last wait, the one that throws,
  // is recorded too. Keys already queued are taken without coming here, so screens passed that way
  // leave no frame.
  void wait_for_key(Frame& frame, KeyQueue& keys) override {
    frames.push_back(frame);
    if (next_ == bursts_.size()) throw OutOfKeys{};
    for (const KeyString k : bursts_[next_++]) keys.push(k);
  }
  void queue_tone(const Tone&) override {}
  void silence_tone(int) override {}
  void count_pause(long, Frame&, KeyQueue&) override {}
  void end(int, std::string_view) override { ended = true; }

  std::vector<Frame> frames;
  bool ended = false;

 private:
  std::vector<std::vector<KeyString>> bursts_;
  std::size_t next_ = 0;
};

TEST(FirstLawFlow, TypedAheadKeysAreTakenInOrder) {
  constexpr KeyString kEnterKey = KeyString::byte(kEnter);
  constexpr KeyString kEscKey = KeyString::byte(kEscape);
  // In the first case the wait on page 1 queues three ENTERs; pages 1 to 3 take one each and page
  // 4 finds the queue empty, hence kPage1, kPage4. In the last, one burst carries the program to
  // its end, so it waits once.
  const struct {
    const char* what;
    std::vector<std::vector<KeyString>> bursts;
    std::vector<ScreenIndex> screens;  // where the program waited for more keys
  } cases[] = {
      {"three ENTERs lead straight to page 4", {{kEnterKey, kEnterKey, kEnterKey}}, {kPage1, kPage4}},
      {"back to page 1 and on to page 2",
       {{kEnterKey, KeyString::scan(kScanLeft), kEnterKey, kEnterKey, kEscKey, kEnterKey}},
       {kPage1, kPage2}},
      {"through to the end screen, where ENTER waits and ESC ends",
       {{kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEnterKey, kEscKey}},
       {kPage1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TypeAheadPlatform platform(c.bursts);
    // Tells the two ways out apart: a normal return must give 0, while running out of keys arrives
    // as an exception.
    const bool stopped_for_keys = [&] {
      try {
        EXPECT_EQ(run_course(platform, kCourse), 0);
        return false;
      } catch (const TypeAheadPlatform::OutOfKeys&) {
        return true;
      }
    }();
    EXPECT_EQ(platform.ended, !stopped_for_keys);
    ASSERT_EQ(platform.frames.size(), c.screens.size());
    for (std::size_t i = 0; i < c.screens.size(); ++i) {
      EXPECT_TRUE(same_picture(platform.frames[i], screen_frame(c.screens[i]))) << "frame " << i + 1;
    }
  }
}

}  // namespace
}  // namespace course::firstlaw::testing
