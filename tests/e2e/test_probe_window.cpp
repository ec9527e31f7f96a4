// The window's keyboard, sound, timing and ends, on the probe course: what the student
// types reaches the line editor as the replay's keys do, a tone plays as a square wave and
// lets go of the sound device, a pause keeps typed keys, the break key, an error stop and a
// window manager's close end the program with the right status.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/audio.hpp"
#include "tests/e2e/probe_replay.hpp"
#include "tests/e2e/window_fixture.hpp"

namespace course::e2e {
namespace {

using ProbeWindow = RealWindowTest;
using Clock = std::chrono::steady_clock;
struct Step {
  std::string name;
  std::vector<std::string> xdotool;
  std::string script;  // the same keys for the replay, from the start
};

TEST_F(ProbeWindow, TypedKeysToneAndPause) {
  const std::filesystem::path audio = out() / "tone.raw";
  RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio.string()});
  EXPECT_EQ(x().tool({"xdotool", "getwindowname", program.window}), "Проба окна\n");
  EXPECT_EQ(x().find_window(program.process.pid()), program.window);
  EXPECT_EQ(x().tool({"xdotool", "search", "--classname", "e2e_probe"}), program.window + "\n")
      << "the window's class is the program's name";
  const int threads_idle = thread_count(program.process.pid());

  // Typed fast, "00" arrives as an auto-repeated key and must count.
  const std::vector<Step> steps = {
      {"typed", {"type", "--delay", "10", "1200"}, "1 2 0 0"},
      {"erased", {"key", "BackSpace", "Left"}, "1 2 0 0 <Backspace> <Left>"},
      {"keypad-decimal", {"key", "KP_Decimal"}, "1 2 0 0 <Backspace> <Left> ."},
      {"digit", {"type", "5"}, "1 2 0 0 <Backspace> <Left> . 5"},
  };
  for (const Step& step : steps) {
    keys(program, step.xdotool);
    ASSERT_TRUE(shows(program, shown(replay_probe(step.script).last()), step.name));
  }

  // ENTER: the value, the tone, and the pause holding that picture still.
  keys(program, {"key", "Return"});
  ASSERT_TRUE(shows(program, shown(replay_probe(steps.back().script + " <Enter>").during_pause()), "pause"));
  // A key typed during the pause waits for the prompt after it.
  keys(program, {"key", "Return"});
  EXPECT_TRUE(shows(program, shown(replay_probe(steps.back().script + " <Enter> <Enter>").last()), "page-2"));
  EXPECT_TRUE(settles_at_threads(program.process.pid(), threads_idle))
      << "the sound device is closed once the tone has played";

  // The disk driver writes a file per opening of the device: this one holds the first tone.
  expect_one_beep(read_samples(audio), "the tone in the task");

  // Past the second entry to its tone and the end screen's wait; ESC ends the program
  // while that tone sounds, and the tone is let finish.
  keys(program, {"key", "Return", "Escape"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
  EXPECT_FALSE(x().window_exists(program.window));
  expect_one_beep(read_samples(audio), "the tone the end waits for");
}

TEST_F(ProbeWindow, RunsSilentlyWithoutASoundDevice) {
  RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=no-such-driver"});
  const int threads_idle = thread_count(program.process.pid());
  keys(program, {"type", "7"});
  keys(program, {"key", "Return"});
  EXPECT_TRUE(shows(program, shown(replay_probe("7 <Enter>").last()), "after-tone"));
  EXPECT_EQ(thread_count(program.process.pid()), threads_idle);
  keys(program, {"key", "Escape"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
}

// The break key does nothing visible at a prompt; the next text output ends the program.
TEST_F(ProbeWindow, BreakKeyEndsTheProgramAtTheNextText) {
  for (const char* chord : {"ctrl+Pause", "ctrl+Scroll_Lock"}) {
    SCOPED_TRACE(chord);
    RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=dummy"});
    keys(program, {"key", "Return"});
    expect_break_at_prompt(program, shown(replay_probe("<Enter>").last()), chord);
  }
}

TEST_F(ProbeWindow, ErrorStopExitsWithItsNumberAndTellsStandardError) {
  RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=dummy"});
  keys(program, {"key", "Return"});
  ASSERT_TRUE(shows(program, shown(replay_probe("<Enter>").last()), "prompt"));
  keys(program, {"key", "Return"});
  ASSERT_TRUE(shows(program, shown(replay_probe("<Enter> <Enter>").last()), "page-2"));
  keys(program, {"type", "1e39"});
  keys(program, {"key", "Return"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 6);
  std::ifstream err(program.stderr_path);
  const std::string text((std::istreambuf_iterator<char>(err)), {});
  EXPECT_NE(text.find("Error 6  at pgm-ctr:"), std::string::npos) << text;
  EXPECT_FALSE(x().window_exists(program.window));
}

TEST_F(ProbeWindow, ClosingTheWindowEndsTheProgram) {
  Child manager = start_window_manager(x(), out() / "openbox.stderr");
  // At a prompt, and in the middle of a counting pause.
  for (const bool in_pause : {false, true}) {
    SCOPED_TRACE(in_pause ? "during the pause" : "at the entry");
    RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(shows(program, shown(replay_probe("").last()), "entry"));
    if (in_pause) {
      keys(program, {"key", "Return"});
      ASSERT_TRUE(shows(program, shown(replay_probe("<Enter>").during_pause()), "pause"));
    }
    x().tool({"wmctrl", "-i", "-c", program.window});
    EXPECT_EQ(program.process.wait(Seconds(15)), 0);
    EXPECT_FALSE(x().window_exists(program.window));
  }
}

// F11 and Alt+Enter switch full screen on and off and are not keys of the course: the entry
// shows nothing of them.
TEST_F(ProbeWindow, FullScreenTogglesAndShowsTheSameFrame) {
  Child manager = start_window_manager(x(), out() / "openbox.stderr");
  RunningProgram program = start(E2E_PROBE, {"SDL_AUDIODRIVER=dummy"});
  keys(program, {"type", "3"});
  const RgbImage entry = shown(replay_probe("3").last());
  ASSERT_TRUE(shows(program, entry, "windowed"));

  auto size_becomes = [&](int width, int height) {
    const auto deadline = Clock::now() + std::chrono::seconds(15);
    for (;;) {
      const std::string geometry = x().tool({"xdotool", "getwindowgeometry", program.window});
      if (geometry.find(std::to_string(width) + "x" + std::to_string(height)) != std::string::npos) return true;
      if (Clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  };
  for (const char* chord : {"F11", "alt+Return"}) {
    SCOPED_TRACE(chord);
    keys(program, {"key", chord});
    EXPECT_TRUE(size_becomes(1600, 1200)) << "full screen on the 1600 x 1200 screen";
    EXPECT_TRUE(shows(program, entry, std::string("full-") + chord));
    keys(program, {"key", chord});
    EXPECT_TRUE(size_becomes(1280, 960)) << "back to the window";
    EXPECT_TRUE(shows(program, entry, std::string("back-") + chord));
  }
  x().tool({"wmctrl", "-i", "-c", program.window});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
}

}  // namespace
}  // namespace course::e2e
