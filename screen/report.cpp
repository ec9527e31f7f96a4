/*
 * Packs the result of an answer or a passed task into an Outcome and hands it to the screen's
 * platform; the shorter report_answer takes the entry from last_entry() and goes on through the
 * longer one.
 */
#include "screen/report.hpp"

#include "screen/display.hpp"
#include "screen/outcome.hpp"

namespace course {

void report_answer(Screen& screen, std::string_view id, double value, bool correct) {
  report_answer(screen, id, screen.last_entry(), value, correct);
}

void report_answer(Screen& screen, std::string_view id, std::string_view entry, double value, bool correct) {
  Outcome answer(Outcome::Kind::kAnswer, id);
  answer.entry = entry;
  answer.value = value;
  answer.correct = correct;
  screen.platform().report(answer);
}

void report_task_passed(Screen& screen, std::string_view task) {
  screen.platform().report(Outcome(Outcome::Kind::kTaskPassed, task));
}

}  // namespace course
