// The furniture every page shares: frame and rule, heading, key prompts, failure notice,
// end screen wait, and the start sequence with its restart point (run_course).
#pragma once

#include <string_view>

#include "screen/cp866.hpp"

namespace course {

class Platform;
class Screen;

struct Heading {
  Text text;
  int col = 1;
};

enum class BackPromptLayout { kEnterFirst, kEscapeFirst };

// What differs between the three programs' furniture.
struct Furniture {
  int frame_right = 638;
  int frame_bottom = 348;
  BackPromptLayout back_prompt = BackPromptLayout::kEnterFirst;
  int failure_row = 17;  // the notice's first row; its second row is two below
};

// Clears the screen and draws the frame and the rule under the heading.
void new_page(Screen& screen);
// The heading on row 2 in colour 14 (which stays current).
void page_title(Screen& screen, const Heading& heading);
// A page of its own: new_page, then page_title. After a continue prompt, which has framed
// the page already, framing it again looks the same; after a back prompt, which leaves its
// page as it is, this is the page's only framing.
void begin_page(Screen& screen, const Heading& heading);
// "Продолжить - ENTER, Выход - ESC": ENTER returns on a fresh framed page, ESC ends the program.
void continue_prompt(Screen& screen);
// ENTER returns, touching nothing; ESC goes to the restart point.
void back_prompt(Screen& screen);
// The two-line notice over the page; returns after any key (the caller then restarts).
void failure_notice(Screen& screen);
// The end screen's wait: only ESC, which ends the program. The section counts as passed.
[[noreturn]] void wait_for_escape(Screen& screen);
// Ends the program (a sounding tone finishes first, then the window closes).
[[noreturn]] void end_program(Screen& screen);
// Goes to the restart point.
[[noreturn]] void restart(Screen& screen);

// Writes "Error N  at pgm-ctr: L " on a new line in white and ends the program.
[[noreturn]] void error_stop(Screen& screen, int number, int location = 0);

// One program of the course.
struct Course {
  std::string_view name;   // program name: window class, course-replay argument
  std::string_view title;  // window title (UTF-8)
  Furniture furniture;
  Heading first_heading;
  // The pages after the start sequence, first page on. Attempt counters are its locals, so
  // each pass through the restart point starts them at 0.
  void (*pages)(Screen& screen);
  int tasks = 0;  // tasks the student must pass; reaching the end screen with none is a pass
};

// Runs the course from its start sequence until it ends; returns the exit status
// (0, or the error number after error_stop).
int run_course(Platform& platform, const Course& course);

}  // namespace course
