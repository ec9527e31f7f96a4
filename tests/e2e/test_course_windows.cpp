// Each program in its window as a student uses it: page turns, typed answers with a slip
// erased by Backspace, a wrong answer, ESC; every step's window equals the replay's frame for
// the same keys, and the program ends with the status its last step gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

using CourseWindows = RealWindowTest;

struct Step {
  std::vector<std::string> xdotool;  // what the student does
  std::string keys;                  // the same keys in the replay's script
};

struct Walk {
  const char* program;
  const char* binary;
  std::vector<Step> steps;
  Step last;        // the step that ends the program
  int exit_status;  // and the status it ends with
};

std::vector<std::string> type(const std::string& text) { return {"type", "--delay", "20", text}; }
std::vector<std::string> key(const std::string& name) { return {"key", name}; }

TEST_F(CourseWindows, WalkThroughAndEnd) {
  const std::vector<Walk> walks = {
      {"heatcap",
       E2E_HEATCAP,
       {{key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {type("9"), "9"},
        {key("BackSpace"), "<Backspace>"},
        {type("3\r"), "3 <Enter>"},  // oxygen's isochoric number, right
        {type("1\r"), "1 <Enter>"}},  // its isobaric number, wrong: blanked and asked again
       {type("1e39\r"), "1e39 <Enter>"},
       6},  // a number too large for the answer ends the program with error 6
      {"firstlaw",
       E2E_FIRSTLAW,
       {{key("Return"), "<Enter>"},
        {key("Left"), "<Left>"},  // ignored at a prompt
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {key("Escape"), "<Esc>"},  // back prompt: the first page again
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},
        {key("Return"), "<Enter>"},  // the end screen
        {key("Return"), "<Enter>"}},  // ignored there
       {key("Escape"), "<Esc>"},
       0},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.program);
    RunningProgram program = start(walk.binary, {"SDL_AUDIODRIVER=dummy"});
    std::string script;
    int n = 0;
    for (const Step& step : walk.steps) {
      keys(program, step.xdotool);
      script += step.keys + " ";
      const std::string name = std::string(walk.program) + "-" + std::to_string(++n);
      ASSERT_TRUE(shows(program, replay_frame(walk.program, script, out() / ("replay-" + name)), name));
    }
    keys(program, walk.last.xdotool);
    EXPECT_EQ(program.process.wait(Seconds(15)), walk.exit_status);
    EXPECT_FALSE(x().window_exists(program.window));
  }
}

}  // namespace
}  // namespace course::e2e
