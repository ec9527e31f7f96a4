// The installed package, as a student starts it from the desktop: each program opens on its
// first page. Runs only when COURSE_INSTALLED_BIN names the folder the package put them in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

using InstalledPrograms = RealWindowTest;

TEST_F(InstalledPrograms, OpenOnTheirFirstPageAndEndOnEscape) {
  const char* bin = std::getenv("COURSE_INSTALLED_BIN");
  if (bin == nullptr || *bin == '\0') GTEST_SKIP() << "COURSE_INSTALLED_BIN is not set";
  for (const std::string name : {"gaslaws", "heatcap", "firstlaw"}) {
    RunningProgram program = start(std::string(bin) + "/" + name, {"SDL_AUDIODRIVER=dummy"});
    EXPECT_TRUE(shows(program, replay_frame(name, "", out() / ("replay-" + name)), name));
    keys(program, {"key", "Escape"});
    EXPECT_EQ(program.process.wait(Seconds(15)), 0) << name;
  }
}

}  // namespace
}  // namespace course::e2e
