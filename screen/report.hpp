// The programs' reports of the student's work, made from what the screen knows (the entry
// typed last) and handed to the platform. Apart from the Outcome itself, which the Platform
// interface needs without the Screen.
#pragma once

#include <string_view>

namespace course {

class Screen;

// An answer judged now: its entry is the one typed last.
void report_answer(Screen& screen, std::string_view id, double value, bool correct);
// An answer whose entry was typed earlier (a set judged together).
void report_answer(Screen& screen, std::string_view id, std::string_view entry, double value, bool correct);
void report_task_passed(Screen& screen, std::string_view task);

}  // namespace course
