// The Windows programs under Wine, as a student on Windows uses them: every walk of the
// Linux window tests with the same frame at every wait, the error stop's message box, the
// break key and a close through the window manager. COURSE_WINDOWS_BIN names the folder of
// the .exe files; the Wine prefix comes from the environment (WINEPREFIX).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>

#include "firstlaw/course.hpp"
#include "gaslaws/course.hpp"
#include "heatcap/course.hpp"
#include "tests/e2e/course_walks.hpp"
#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

std::string windows_bin() {
  const char* bin = std::getenv("COURSE_WINDOWS_BIN");
  return bin == nullptr ? std::string() : std::string(bin);
}

std::string title_of(const std::string& program) {
  const std::map<std::string, const Course*> courses = {
      {"gaslaws", &gaslaws::kCourse}, {"heatcap", &heatcap::kCourse}, {"firstlaw", &firstlaw::kCourse}};
  return std::string(courses.at(program)->title);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

class WineWindows : public RealWindowTest {
 protected:
  void SetUp() override {
    if (windows_bin().empty()) GTEST_SKIP() << "COURSE_WINDOWS_BIN is not set (scripts/test-windows.sh sets it)";
    ASSERT_TRUE(on_path("wine")) << "wine is needed for the Windows programs";
    RealWindowTest::SetUp();
  }

  // Silent: Wine's own messages would bury the program's, and there is no sound device.
  Command course_program(const std::string& name) const override {
    return {{"wine", windows_bin() + "/" + name + ".exe"}, {"WINEDEBUG=-all"}};
  }

  // A message box `box` titled `title` holds the program until the student dismisses it;
  // then it ends with `status`. Standard error has said `said` too.
  void expect_box_then_end(RunningProgram& program, const std::string& box, const std::string& title,
                           const std::string& said, int status) {
    ASSERT_FALSE(box.empty()) << "no message box";
    EXPECT_EQ(x().tool({"xdotool", "getwindowname", box}), title + "\n");
    EXPECT_TRUE(program.process.running()) << "the program waits for the message box";
    const std::string text = read_text(program.stderr_path);
    EXPECT_NE(text.find(said), std::string::npos) << text;
    keys(RunningProgram{Child(), box, ""}, {"key", "Return"});
    EXPECT_EQ(program.process.wait(Seconds(15)), status);
  }

  // After an error stop the window closes and a message box tells the line; the program
  // ends, with the error's number, once the student has dismissed it.
  void expect_error_box(RunningProgram& program, const std::string& title, int error) {
    // The main window goes first (Wine takes a second or two to show the box).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (x().window_exists(program.window) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(x().window_exists(program.window)) << "the window stays after the error stop";
    expect_box_then_end(program, x().find_window(program.process.pid()), title,
                        "Error " + std::to_string(error) + "  at pgm-ctr:", error);
  }
};

TEST_F(WineWindows, WalkThroughAndEnd) {
  for (const CourseWalk& w : course_walks()) {
    SCOPED_TRACE(w.what);
    RunningProgram program = walk(w.program, w.script);
    if (w.exit_status != 0) {
      expect_error_box(program, title_of(w.program), w.exit_status);
    } else {
      EXPECT_EQ(program.process.wait(Seconds(15)), 0);
    }
    EXPECT_FALSE(x().window_exists(program.window));
  }
}

TEST_F(WineWindows, TitleAndIconOfTheWindow) {
  for (const std::string name : {"gaslaws", "heatcap", "firstlaw"}) {
    SCOPED_TRACE(name);
    RunningProgram program = start(course_program(name));
    EXPECT_EQ(x().tool({"xdotool", "getwindowname", program.window}), title_of(name) + "\n");
    // Wine gives the window the icon of the .exe's resources.
    EXPECT_NE(x().tool({"xprop", "-id", program.window, "_NET_WM_ICON"}).find("Icon (32 x 32)"), std::string::npos);
    keys(program, {"key", "Escape"});
    EXPECT_EQ(program.process.wait(Seconds(15)), 0);
  }
}

// Windows reports Ctrl+Pause in more than one way (Wine as Ctrl+Num Lock); each breaks.
TEST_F(WineWindows, BreakKeyEndsTheProgramAtTheNextText) {
  for (const char* chord : {"ctrl+Pause", "ctrl+Scroll_Lock"}) {
    SCOPED_TRACE(chord);
    RunningProgram program = start(course_program("firstlaw"));
    expect_break_at_prompt(program, replay_frame("firstlaw", "", out() / "replay-first"), chord);
  }
}

// A program that cannot open its window says why in a message box, the only window it has,
// and ends with status 1 once that is dismissed.
TEST_F(WineWindows, AWindowThatCannotOpenIsToldInAMessageBox) {
  Command command = course_program("heatcap");
  command.env.emplace_back("SDL_VIDEODRIVER=none-such");
  RunningProgram program = start(command);
  expect_box_then_end(program, program.window, title_of("heatcap"), "heatcap: cannot open a window:", 1);
}

TEST_F(WineWindows, ClosingTheWindowEndsTheProgram) {
  Child manager = start_window_manager(x(), out() / "openbox.stderr");
  RunningProgram program = start(course_program("gaslaws"));
  keys(program, {"key", "Return"});
  ASSERT_TRUE(shows(program, replay_frame("gaslaws", "<Enter>", out() / "replay-second"), "second"));
  x().tool({"wmctrl", "-i", "-c", program.window});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
  EXPECT_FALSE(x().window_exists(program.window));
}

}  // namespace
}  // namespace course::e2e
