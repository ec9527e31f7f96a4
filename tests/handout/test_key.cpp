// The teacher's key: its answers are the ones the course accepts, typed into the course on
// the headless platform; a sheet per task gives them with the attempt rules, and the next
// sheet the task page as the course leaves it when solved.
#include <gtest/gtest.h>

#include <string>

#include "tests/handout/pdf_tools.hpp"
#include "tests/support/scenario.hpp"
#include "tools/handout/handout.hpp"
#include "tools/replay/programs.hpp"

namespace course::handout::testing {
namespace {

class HandoutKey : public ::testing::TestWithParam<std::string_view> {
 protected:
  static const Course& course() { return *find_course(GetParam()); }
};

// Replays the script of the walk on the course and reads the verdicts from its reports, so the key
// is judged by the course's own checks and not by the walk. The answers must come in the key's
// order, with none missing and none added.
TEST_P(HandoutKey, TheCourseAcceptsEveryAnswerAndPassesTheSection) {
  const std::vector<KeyTask> key = answer_key(course());
  const Walk walk = walk_course(course(), typed_answers(key));
  const course::testing::Run run = course::testing::run_script(course(), walk.script);
  // Here the script must not run out: the course has to reach its own end, which the last event
  // confirms.
  ASSERT_FALSE(run.exhausted);
  EXPECT_EQ(run.events.back(), "end");

  std::vector<std::string> expected;
  for (const KeyTask& task : key) {
    for (const KeyAnswer& a : task.answers) expected.push_back(std::string(a.id) + " " + a.typed);
  }
  std::vector<std::string> answers;
  int tasks = 0;
  int sections = 0;
  int runs = 0;
  for (const std::string& r : run.reports) {
    if (r.rfind("answer ", 0) == 0) {
      EXPECT_EQ(r.substr(r.size() - 6), " right") << r;
      // "answer ID ENTRY VALUE right": the id and what was typed.
      const std::size_t id_end = r.find(' ', 7);
      const std::size_t entry_end = r.find(' ', id_end + 1);
      // The 7 is the length of "answer ". From "answer ID 18 18 right" this keeps "ID 18", the
      // same form as in expected; an entry with a blank in it would be cut short.
      answers.push_back(r.substr(7, entry_end - 7));
    }
    // Each comparison adds 1 when it holds, so the three counters tally the kinds of report.
    tasks += r.rfind("task ", 0) == 0;
    sections += r == "section";
    runs += r.rfind("run ", 0) == 0;
  }
  EXPECT_EQ(answers, expected);
  EXPECT_EQ(tasks, course().tasks);
  EXPECT_EQ(sections, 1);
  EXPECT_EQ(runs, 1);
}

TEST_P(HandoutKey, EachTaskHasASheetOfAnswersAndRulesThenItsSolvedPage) {
  const std::vector<KeyTask> key = answer_key(course());
  const Walk walk = walk_course(course(), typed_answers(key));
  const std::filesystem::path file = write_handouts(GetParam()) / (std::string(GetParam()) + "-key.pdf");
  ASSERT_EQ(page_count(file), 2 * static_cast<int>(key.size()));
  // Moves on only at pages that ask, which pairs the key's tasks with the task pages in the order
  // of the walk.
  std::size_t task = 0;
  for (const WalkPage& page : walk.pages) {
    if (!page.asks) continue;
    ASSERT_LT(task, key.size());
    // Two sheets per task, counted from 1: task 0 has pages 1 and 2, task 1 has pages 3 and 4.
    const int answers = 2 * static_cast<int>(task) + 1;
    const int solved = answers + 1;
    EXPECT_EQ(page_words(file, answers), words(key_text(key[task]))) << "task " << task + 1;
    EXPECT_FALSE(key[task].rules.empty());
    // The solved sheet is compared with the page's last frame, while the handout for students
    // shows its first.
    EXPECT_EQ(page_words(file, solved), words(page_text(page.last))) << "task " << task + 1;
    const std::vector<Rgb> pixels = picture_pixels(file, solved);
    ASSERT_EQ(pixels.size(), page.last.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      differing += pixels[i] != printed_colour(page.last, page.last.pixels[i], Colours::kPrint);
    }
    EXPECT_EQ(differing, 0) << "task " << task + 1;
    ++task;
  }
  // Catches a key with more tasks than the course has task pages, which the loop alone would pass
  // over.
  EXPECT_EQ(task, key.size());
}

// The firstlaw course is absent because its key is empty; it has a test of its own below.
INSTANTIATE_TEST_SUITE_P(Sections, HandoutKey, ::testing::Values("gaslaws", "heatcap"),
                         [](const auto& info) { return std::string(info.param); });

// Even an empty key gives a file, with a single page that carries the notice.
TEST(HandoutKeyData, FirstlawHasNoTasksAndSaysSo) {
  EXPECT_TRUE(answer_key(*find_course("firstlaw")).empty());
  const std::filesystem::path file = write_handouts("firstlaw") / "firstlaw-key.pdf";
  ASSERT_EQ(page_count(file), 1);
  EXPECT_NE(page_words(file, 1).find("нет заданий"), std::string::npos);
}

// A key that the course would refuse, or that runs short, writes no handout.
TEST(HandoutKeyData, AWrongOrMissingAnswerStopsTheWalk) {
  const Course& heatcap = *find_course("heatcap");
  std::vector<std::string> typed = typed_answers(answer_key(heatcap));
  std::vector<std::string> wrong = typed;
  // The index relies on six entries coming before the first molar mass in the key.
  wrong[6] = "0.0341";  // the first molar mass
  EXPECT_THROW(walk_course(heatcap, wrong), WalkError);
  // wrong was copied before this, so typed is still correct up to its missing last entry, and the
  // two failures are tested apart.
  typed.pop_back();
  EXPECT_THROW(walk_course(heatcap, typed), WalkError);
}

// Trailing zeros are dropped and leading ones kept: 100 / 1000 gives 0.1, 1 / 1000 gives 0.001,
// and a whole number such as 18 / 1 has no point.
TEST(HandoutKeyData, DecimalQuotientsAreTypedAsTheCourseReadsThem) {
  struct Case {
    long numerator, power;
    std::string_view text;
  };
  for (const Case& c : {Case{29316, 100, "293.16"}, Case{2598, 10, "259.8"}, Case{100, 1000, "0.1"}, Case{18, 1, "18"},
                        Case{32, 1000, "0.032"}, Case{1, 1000, "0.001"}, Case{2500, 1000, "2.5"}}) {
    EXPECT_EQ(decimal_quotient(c.numerator, c.power), c.text) << c.numerator << " / " << c.power;
  }
  // 5 / 20 is 0.25 and could be written exactly, but 20 is not a power of ten, so it is refused.
  EXPECT_THROW(decimal_quotient(5, 20), std::logic_error);
}

}  // namespace
}  // namespace course::handout::testing
