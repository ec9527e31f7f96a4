// gaslaws in a real window, driven as a student drives it: every frame it shows must be
// pixel for pixel the frame the replay saves for the same keys, at any window size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/audio.hpp"
#include "tests/e2e/process.hpp"
#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

using GaslawsWindow = RealWindowTest;

struct Step {
  std::string name;
  std::vector<std::string> xdotool;  // what the student does
  std::string script;                // the same keys for the replay, from the start
};

TEST_F(GaslawsWindow, ShowsTheReplaysFramesAndEndsOnEscape) {
  RunningProgram program = start(E2E_GASLAWS, {"SDL_AUDIODRIVER=dummy"});

  const std::vector<Step> steps = {
      {"start", {}, ""},
      {"enter", {"key", "Return"}, "<Enter>"},
      {"typed", {"type", "--delay", "20", "0.032"}, "<Enter> 0.032"},
  };
  for (const Step& step : steps) {
    if (!step.xdotool.empty()) keys(program, step.xdotool);
    EXPECT_TRUE(shows(program, replay_frame("gaslaws", step.script, out() / ("replay-" + step.name)), step.name));
  }

  // Another size and shape: the picture letterboxed in the middle, bars in the background.
  x().tool({"xdotool", "windowsize", "--sync", program.window, "1000", "600"});
  const RgbImage last = replay_frame("gaslaws", steps.back().script, out() / "replay-resized");
  EXPECT_TRUE(shows(program, last, "resized"));
  const RgbImage capture = x().capture(program.window);
  ASSERT_EQ(capture.width, 1000);
  ASSERT_EQ(capture.height, 600);
  const PictureBox box = picture_box(capture.width, capture.height);
  ASSERT_EQ(box.x, 100);
  long wrong_bar_pixels = 0;
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const bool bar = x < box.x || x >= box.x + box.width || y < box.y || y >= box.y + box.height;
      if (bar && !(capture.at(x, y) == Rgb{0, 0, 255})) ++wrong_bar_pixels;
    }
  }
  EXPECT_EQ(wrong_bar_pixels, 0) << "the bars beside the picture show the background colour";

  keys(program, {"key", "Escape"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0) << "exit status after ESC";
  EXPECT_FALSE(x().window_exists(program.window));
}

// Where no display can be reached, the program says so and ends, rather than running
// unseen in one of SDL's drivers that draw nowhere.
TEST(GaslawsWithoutDisplay, SaysSoAndEndsWithStatusOne) {
  const Output o =
      run({E2E_GASLAWS}, Seconds(30),
          {"DISPLAY", "WAYLAND_DISPLAY=/nonexistent/course-e2e", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("gaslaws: cannot open a window"), std::string::npos) << o.err;
}

// The beeps of the first task page: one 1000 Hz tone of about 0.27 s for each refused set,
// none for the right one, while the page goes on being drawn.
TEST_F(GaslawsWindow, BeepsOncePerRefusedSet) {
  const std::filesystem::path audio = out() / "beep.raw";
  RunningProgram program = start(E2E_GASLAWS, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()});
  const int threads_idle = thread_count(program.process.pid());

  std::string script;
  for (int page = 0; page < 10; ++page) {
    keys(program, {"key", "Return"});
    script += "<Enter> ";
  }
  keys(program, {"type", "--delay", "20", "2\r"});
  script += "2 <Enter> ";
  ASSERT_TRUE(shows(program, replay_frame("gaslaws", script, out() / "replay-choice"), "choice"));

  const std::string wrong_set = "101325\r273.16\r0.0224\r1\r0.03\r";
  const std::string wrong_keys = "101325 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.03 <Enter> ";
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(testing::Message() << "refused set " << attempt);
    std::filesystem::remove(audio);
    keys(program, {"type", "--delay", "20", wrong_set});
    script += wrong_keys;
    EXPECT_TRUE(shows(program, replay_frame("gaslaws", script, out() / "replay-wrong"), "refused"));
    // The device is opened for the tone and closed once it has played.
    EXPECT_TRUE(settles_at_threads(program.process.pid(), threads_idle));
    expect_one_beep(read_samples(audio), "the beep of a refused set");
  }

  std::filesystem::remove(audio);
  keys(program, {"type", "--delay", "20", "101325\r273.16\r0.0224\r1\r0.029\r"});
  script += "101325 <Enter> 273.16 <Enter> 0.0224 <Enter> 1 <Enter> 0.029 <Enter>";
  EXPECT_TRUE(shows(program, replay_frame("gaslaws", script, out() / "replay-right"), "accepted"));
  EXPECT_FALSE(std::filesystem::exists(audio)) << "the right set sounds no tone";

  keys(program, {"key", "Escape"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
}

}  // namespace
}  // namespace course::e2e
