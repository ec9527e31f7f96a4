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

class RealWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;

  const XServer& x() const { return *server_; }
  // This test's own folder for logs and pictures.
  const std::filesystem::path& out() const { return out_; }

  // Starts `binary` on the test's X server, with `env` added, and waits for its window.
  RunningProgram start(const std::string& binary, const std::vector<std::string>& env = {});

  // Captures the window until it shows `expected`, or fails after a time-out writing the
  // last capture beside the expected frame as NAME-captured-expected.png.
  ::testing::AssertionResult shows(const RunningProgram& program, const RgbImage& expected, const std::string& name);

  // Keys typed as the student types them: the X server's keyboard, into the focused window.
  void keys(const RunningProgram& program, const std::vector<std::string>& xdotool_args);

 private:
  static std::unique_ptr<XServer> server_;
  std::filesystem::path out_;
};

// The last frame that course-replay saves for `program` on `script`: the screen as it waits
// once the keys are used up. The replay's output stays in `dir`.
RgbImage replay_frame(const std::string& program, const std::string& script, const std::filesystem::path& dir);

}  // namespace course::e2e
