/*
 * Draws the fixed parts of a course's pages, waits at their prompts and runs the course from its
 * first page to its exit code. Page code calls these functions in turn on one shared Screen, whose
 * furniture settings place the frame, the failure notice and the back prompt. Leaving a page
 * sequence early is done by exception: end_program, restart and error_stop only throw, and
 * run_course catches, so nothing after such a call runs.
 */
#include "screen/furniture.hpp"

#include <array>
#include <string>

#include "screen/colours.hpp"
#include "screen/control.hpp"
#include "screen/display.hpp"
#include "screen/number_format.hpp"
#include "screen/page.hpp"

namespace course {

namespace {

constexpr int kRuleY = 38;
constexpr int kRuleRight = 638;
constexpr int kPromptRow = 23;

constexpr std::array<TextItem, 4> kContinuePrompt = {{
    {kPromptRow, 26, kCurrentColour, "Продолжить -"_cp},
    {kPromptRow, 39, 10, "ENTER"_cp},
    {kPromptRow, 45, 15, ", Выход -"_cp},
    {kPromptRow, 55, 10, "ESC"_cp},
}};

constexpr std::array<TextItem, 4> kBackPromptEnterFirst = {{
    {kPromptRow, 26, kCurrentColour, "Продолжить -"_cp},
    {kPromptRow, 39, 10, "ENTER"_cp},
    {kPromptRow, 45, 15, ", Назад -"_cp},
    {kPromptRow, 55, 10, "ESC"_cp},
}};

// Columns are worked out by hand from the text lengths: the 7 characters from column 26 end at 32,
// a blank follows, and ESC starts at 34. A changed text moves every later column.
constexpr std::array<TextItem, 4> kBackPromptEscapeFirst = {{
    {kPromptRow, 26, kCurrentColour, "Назад -"_cp},
    {kPromptRow, 34, 10, "ESC"_cp},
    {kPromptRow, 37, 15, ", Продолжить -"_cp},
    {kPromptRow, 52, 10, "ENTER"_cp},
}};

// Both rows of the notice, relative to its first row.
constexpr Text kFailureLine = "Вы не освоили данный раздел, изучите его внимательно."_cp;
constexpr Text kPressAnyKey = "НАЖМИТЕ ЛЮБУЮ КЛАВИШУ..."_cp;

// The line error_stop writes; returns it for the platform (standard error in the window).
std::string write_error_line(Screen& screen, int number, int location) {
  std::string line = "Error" + format_number(number) + " at pgm-ctr:" + format_number(location);
  screen.set_color(15, screen.frame().background);
  screen.end_line();
  screen.write_raw(line);
  return line;
}

}  // namespace

void new_page(Screen& screen) {
  const Furniture& f = screen.furniture();
  screen.clear_screen();
  screen.draw_box(1, 1, f.frame_right, f.frame_bottom, 15);
  // Unlike the box, the rule ignores the furniture: it ends at x = 638 whatever frame_right is.
  screen.draw_line(1, kRuleY, kRuleRight, kRuleY, 15);
}

void page_title(Screen& screen, const Heading& heading) {
  write_item(screen, {ScreenText::kHeadingRow, heading.col, 14, heading.text});
}

void begin_page(Screen& screen, const Heading& heading) {
  new_page(screen);
  page_title(screen, heading);
}

// Enter leaves an empty framed page without a heading, so the caller draws the next title. Other
// keys are ignored.
void continue_prompt(Screen& screen) {
  write_table(screen, kContinuePrompt);
  for (;;) {
    const KeyString k = screen.wait_key();
    if (k.is_byte(kEnter)) {
      new_page(screen);
      return;
    }
    if (k.is_byte(kEscape)) end_program(screen);
  }
}

// Enter returns with the page untouched, where continue_prompt would have cleared it. Escape
// unwinds to run_course and starts the course over.
void back_prompt(Screen& screen) {
  write_table(screen, screen.furniture().back_prompt == BackPromptLayout::kEnterFirst ? kBackPromptEnterFirst
                                                                                      : kBackPromptEscapeFirst);
  for (;;) {
    const KeyString k = screen.wait_key();
    if (k.is_byte(kEnter)) return;
    if (k.is_byte(kEscape)) restart(screen);
  }
}

void failure_notice(Screen& screen) {
  const int row = screen.furniture().failure_row;
  write_item(screen, {row, 15, 12, kFailureLine});
  write_item(screen, {row + 2, 30, 10, kPressAnyKey});
  screen.wait_key();
}

void wait_for_escape(Screen& screen) {
  // Reported before the wait, so the result does not depend on Escape being pressed.
  screen.platform().report(Outcome(Outcome::Kind::kSectionPassed));
  for (;;) {
    if (screen.wait_key().is_byte(kEscape)) end_program(screen);
  }
}

void end_program(Screen&) { throw ProgramEnd{}; }

void restart(Screen&) { throw Restart{}; }

void error_stop(Screen&, int number, int location) { throw ErrorStop{number, location}; }

int run_course(Platform& platform, const Course& course) {
  // Built once, outside the loop, so a restart reuses the same Screen.
  Screen screen(platform, course.furniture);
  for (;;) {
    try {
      // The start sequence; its first step is the restart point. The attempt counters are
      // locals of course.pages, so they are 0 again on every pass.
      screen.set_graphics_mode();
      screen.set_color(15, kPageBackground);
      screen.clear_screen();
      begin_page(screen, course.first_heading);
      Outcome run(Outcome::Kind::kRunStarted, course.name);
      run.tasks = course.tasks;
      platform.report(run);
      course.pages(screen);
      // Pages that simply return end like Escape at continue_prompt: through ProgramEnd, with code
      // 0.
      end_program(screen);
    } catch (const Restart&) {
      continue;
    } catch (const ProgramEnd&) {
      platform.end(0, {});
      return 0;
    } catch (const ErrorStop& e) {
      const std::string line = write_error_line(screen, e.number, e.location);
      platform.end(e.number, line);
      // The error number doubles as the exit code: ErrorStop{6} returns 6.
      return e.number;
    }
  }
}

}  // namespace course
