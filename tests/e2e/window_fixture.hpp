// The fixture of the real-window tests: one private X server for the suite, a program in
// it, and the frames that the replay saves for the same keys to compare the window with.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/e2e/images.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/x_session.hpp"

namespace course::e2e {

// A program running in its window.
struct RunningProgram {
  Child process;
  std::string window;
  std::string stderr_path;
};

// How a program is started: its command line and what it adds to the environment.
struct Command {
  std::vector<std::string> argv;
  std::vector<std::string> env;
};

class RealWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  static const XServer& x() { return *server_; }
  // This test's own folder for logs and pictures.
  const std::filesystem::path& out() const { return out_; }

  // Starts `binary` on the test's X server, with `env` added, and waits for its window.
  RunningProgram start(const std::string& binary, const std::vector<std::string>& env = {});
  RunningProgram start(const Command& command);

  // The command that starts a program of the course by its name: the binaries of this
  // build, silent. A suite for other builds of the programs says how to start those.
  virtual Command course_program(const std::string& name) const;

  // Runs `name` on `script` as the student would: key by key, and at every wait for a key the
  // window must show the frame course-replay saves there (a failure if not, and the walk
  // stops). The script's last key must end the program; returns it then, to see how it ends.
  RunningProgram walk(const std::string& name, const std::string& script);

  // Captures the window until it shows `expected`, or fails after a time-out writing the
  // last capture beside the expected frame as NAME-captured-expected.png.
  ::testing::AssertionResult shows(const RunningProgram& program, const RgbImage& expected, const std::string& name);

  // The break key `chord` at a prompt that shows `prompt`: nothing changes and the program
  // goes on; the text that the ENTER after it brings ends the program, with status 0.
  void expect_break_at_prompt(RunningProgram& program, const RgbImage& prompt, const std::string& chord);

  // Keys typed as the student types them: the X server's keyboard, into the focused window.
  static void keys(const RunningProgram& program, const std::vector<std::string>& xdotool_args);

 private:
  static std::unique_ptr<XServer> server_;
  std::filesystem::path out_;
  int walks_ = 0;
};

// A window manager on the test's server, for what only one does: closing a window as a
// user does (it asks the program politely), and full screen.
Child start_window_manager(const XServer& x, const std::filesystem::path& log);

// The waits of course-replay on a script: at each, the frame it saves (pauses left out:
// they pass without a key) and the key it then delivers, as events.txt writes it (empty at
// the last wait, if the script ends there).
struct ReplayWait {
  std::filesystem::path frame;
  std::string key;
};
std::vector<ReplayWait> replay_waits(const std::string& program, const std::string& script,
                                     const std::filesystem::path& dir);

// What the student presses for a key token of the replay: xdotool's arguments.
std::vector<std::string> xdotool_for(const std::string& token);

// The last frame that course-replay saves for `program` on `script`: the screen as it waits
// once the keys are used up. The replay's output stays in `dir`.
RgbImage replay_frame(const std::string& program, const std::string& script, const std::filesystem::path& dir);

}  // namespace course::e2e
