/*
 * Runs programs on a private X server, presses keys in their windows and compares what the windows
 * show with the frames course-replay saves for the same keys. Starting a program yields its
 * process together with a window id, and that id then steers both the key presses and the
 * captures. A walk joins the two sides: the replay runs to its end first, then its list of waits
 * is played against the live window, each key going out only after the frame before it has
 * matched. Pictures and logs gather in a folder of the test's own.
 */
#include "tests/e2e/window_fixture.hpp"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace course::e2e {

namespace {

using Clock = std::chrono::steady_clock;

// Generous: a loaded CI machine may take a while; a passing test never waits this long.
constexpr auto kShowTimeout = std::chrono::seconds(15);

}  // namespace

// Null until a suite has started its server, and for good where Xvfb is missing; x() dereferences
// it unchecked, so SetUp must skip the test first.
std::unique_ptr<XServer> RealWindowTest::server_;

void RealWindowTest::SetUpTestSuite() {
  if (on_path("Xvfb")) server_ = std::make_unique<XServer>();
}

void RealWindowTest::TearDownTestSuite() { server_.reset(); }

// A skip or a failed assertion here keeps the test body from running, so the body can count on the
// server, the tools and an empty output folder.
void RealWindowTest::SetUp() {
  if (!server_) GTEST_SKIP() << "Xvfb is not installed";
  for (const char* tool : {"xdotool", "xwd"}) {
    ASSERT_TRUE(on_path(tool)) << tool << " is needed by the real-window tests";
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // The suite and test names make the folder, as in "ProbeWindow.TypedKeysToneAndPause"; what an
  // earlier run left there is removed, so each picture found belongs to this run.
  out_ = std::filesystem::path(E2E_OUTPUT_DIR) / (std::string(info->test_suite_name()) + "." + info->name());
  std::filesystem::remove_all(out_);
  std::filesystem::create_directories(out_);
}

RunningProgram RealWindowTest::start(const std::string& binary, const std::vector<std::string>& env) {
  return start(Command{{binary}, env});
}

RunningProgram RealWindowTest::start(const Command& command) {
  RunningProgram p;
  // The last word of the command line names the program in the error message, so argv must not be
  // empty.
  const std::string& binary = command.argv.back();
  std::vector<std::string> all = x().env();
  all.insert(all.end(), command.env.begin(), command.env.end());
  p.stderr_path = (out_ / "program.stderr").string();
  p.process = Child(command.argv, {all, (out_ / "program.stdout").string(), p.stderr_path});
  p.window = x().find_window(p.process.pid());
  if (p.window.empty()) {
    const bool program_runs = p.process.running();
    std::string ended = " (the program runs)";
    if (!program_runs) {
      // What it said and how it ended, to tell a start-up fault from a slow machine.
      const std::optional<int> status = p.process.wait(Seconds(1));
      std::ifstream err(p.stderr_path);
      const std::string said((std::istreambuf_iterator<char>(err)), {});
      ended = " (the program has ended, status " + (status ? std::to_string(*status) : std::string("?")) +
              (said.empty() ? "" : ", saying: " + said) + ")";
    }
    // Throwing destroys `p`, and its Child kills a program that still runs without a window.
    throw std::runtime_error(binary + ": no window appeared on " + x().display() + ended +
                             (server_->running() ? "" : "; the X server has ended"));
  }
  return p;
}

::testing::AssertionResult RealWindowTest::shows(const RunningProgram& program, const RgbImage& expected,
                                                 const std::string& name) {
  const auto deadline = Clock::now() + kShowTimeout;
  RgbImage capture;
  RgbImage frame;
  std::string capture_error;
  for (;;) {
    try {
      capture = x().capture(program.window);
      frame = recover_frame(capture);
      // An error counts only if the last attempt had it. With this string empty after the loop,
      // `capture` and `frame` come from one and the same attempt and can be written out as a pair.
      capture_error.clear();
      if (count_differences(frame, expected) == 0) return ::testing::AssertionSuccess();
    } catch (const std::runtime_error& e) {
      capture_error = e.what();  // not mapped yet, or being reparented by a window manager
    }
    // Checked after the comparison, so at least one capture is tried however late it is.
    if (Clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (!capture_error.empty()) return ::testing::AssertionFailure() << name << ": " << capture_error;
  const std::filesystem::path pair = out_ / (name + "-captured-expected.png");
  write_png(side_by_side(frame, expected), pair.string());
  write_png(capture, (out_ / (name + "-window.png")).string());
  return ::testing::AssertionFailure() << name << ": the window shows " << count_differences(frame, expected)
                                       << " pixels unlike the replay's frame; see " << pair.string();
}

void RealWindowTest::expect_break_at_prompt(RunningProgram& program, const RgbImage& prompt, const std::string& chord) {
  ASSERT_TRUE(shows(program, prompt, "prompt"));
  keys(program, {"key", chord});
  EXPECT_TRUE(shows(program, prompt, "after-break"));
  EXPECT_TRUE(program.process.running()) << "the break key alone does not end the program";
  keys(program, {"key", "Return"});
  EXPECT_EQ(program.process.wait(Seconds(15)), 0);
}

void RealWindowTest::keys(const RunningProgram& program, const std::vector<std::string>& xdotool_args) {
  // The xdotool call after this names no window and its keys go to whichever has the focus; --sync
  // waits until the focus has really moved.
  x().tool({"xdotool", "windowfocus", "--sync", program.window});
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), xdotool_args.begin(), xdotool_args.end());
  x().tool(argv);
}

// The caller must keep the returned Child for as long as it needs the manager, since its
// destructor ends the process.
Child start_window_manager(const XServer& x, const std::filesystem::path& log) {
  for (const char* tool : {"openbox", "wmctrl"}) {
    if (!on_path(tool)) throw std::runtime_error(std::string(tool) + " is needed for the window manager tests");
  }
  Child manager({"openbox", "--sm-disable"}, {x.env(), "", log.string()});
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  // wmctrl -m fails until a manager answers on the display, so a non-zero status here means only
  // "not yet".
  while (x.try_tool({"wmctrl", "-m"}).status != 0) {
    if (Clock::now() >= deadline) throw std::runtime_error("the window manager did not start");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return manager;
}

// An unknown name throws std::out_of_range from at().
Command RealWindowTest::course_program(const std::string& name) const {
  const std::map<std::string, std::string> binaries = {
      {"gaslaws", E2E_GASLAWS}, {"heatcap", E2E_HEATCAP}, {"firstlaw", E2E_FIRSTLAW}};
  return {{binaries.at(name)}, {"SDL_AUDIODRIVER=dummy"}};
}

RunningProgram RealWindowTest::walk(const std::string& name, const std::string& script) {
  // The counter keeps walks of one test apart: the second walk, if of gaslaws, replays into
  // "replay-gaslaws-2" and names its third picture "gaslaws-2-3".
  const std::string run = name + "-" + std::to_string(++walks_);
  const std::vector<ReplayWait> waits = replay_waits(name, script, out_ / ("replay-" + run));
  // An empty key at the last wait means that the script ran out while the program was still
  // waiting, so nothing would end it.
  if (waits.empty() || waits.back().key.empty()) throw std::runtime_error(name + " does not end on: " + script);
  RunningProgram program = start(course_program(name));
  int n = 0;
  for (const ReplayWait& wait : waits) {
    const std::string step = run + "-" + std::to_string(++n);
    const ::testing::AssertionResult same = shows(program, read_png(wait.frame.string()), step);
    if (!same) {
      ADD_FAILURE() << same.message() << " (wait " << n << " of " << waits.size() << ")";
      // Later keys would land on an unknown screen; the program is returned still running, without
      // its last key.
      break;
    }
    keys(program, xdotool_for(wait.key));
  }
  return program;
}

namespace {

// Runs course-replay on `script` into `dir`; returns the lines of its events.txt.
std::vector<std::string> replay_events(const std::string& program, const std::string& script,
                                       const std::filesystem::path& dir) {
  // An existing folder is accepted, so a test may replay a longer script into the same one;
  // keys.txt is then overwritten.
  std::filesystem::create_directories(dir);
  const std::filesystem::path script_path = dir / "keys.txt";
  // The temporary stream closes at the end of this statement, so the script is on disk before the
  // replay reads it.
  std::ofstream(script_path) << script << "\n";
  // A replay killed at the time-out has status -1 and is reported as a failure too.
  const Output o = run({E2E_REPLAY, program, script_path.string(), dir.string()}, Seconds(60));
  if (o.status != 0) throw std::runtime_error("course-replay failed: " + o.err);
  std::ifstream events(dir / "events.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(events, line);) lines.push_back(line);
  return lines;
}

bool starts_with(const std::string& line, const char* word) { return line.rfind(word, 0) == 0; }

}  // namespace

// A pause marks the next frame as one to leave out. The lines "frame a", "key <Enter>", "pause 1",
// "frame b", "frame c", "key <Esc>" give two waits: a with <Enter>, and c with <Esc>.
std::vector<ReplayWait> replay_waits(const std::string& program, const std::string& script,
                                     const std::filesystem::path& dir) {
  std::vector<ReplayWait> waits;
  bool in_pause = false;
  for (const std::string& line : replay_events(program, script, dir)) {
    if (starts_with(line, "pause ")) {
      in_pause = true;
    } else if (starts_with(line, "frame ")) {
      if (!in_pause) waits.push_back({dir / (line.substr(6) + ".png"), ""});
      in_pause = false;
    } else if (starts_with(line, "key ") && !waits.empty()) {
      waits.back().key = line.substr(4);
    }
  }
  return waits;
}

std::vector<std::string> xdotool_for(const std::string& token) {
  static const std::map<std::string, std::string> named = {
      {"<Enter>", "Return"},    {"<Esc>", "Escape"},    {"<Backspace>", "BackSpace"},
      {"<Tab>", "Tab"},         {"<Space>", "space"},   {"<Left>", "Left"},
      {"<Right>", "Right"},     {"<Up>", "Up"},         {"<Down>", "Down"},
      {"<Home>", "Home"},       {"<End>", "End"},       {"<PageUp>", "Prior"},
      {"<PageDown>", "Next"},   {"<Insert>", "Insert"}, {"<Delete>", "Delete"},
      {"<Break>", "ctrl+Pause"}};
  if (const auto k = named.find(token); k != named.end()) return {"key", k->second};
  // The length test lets a bare "<" through to be typed as a character. Function keys lose their
  // brackets, "<F5>" becoming "F5"; other bracketed names missing from the table are refused
  // rather than typed out letter by letter.
  if (token.size() > 2 && token.front() == '<' && token.back() == '>') {
    if (token.rfind("<F", 0) == 0) return {"key", token.substr(1, token.size() - 2)};
    throw std::runtime_error("no key to press for " + token);
  }
  return {"type", token};
}

// Unlike replay_waits, this does not leave out pause frames: whichever frame was saved last is
// returned.
RgbImage replay_frame(const std::string& program, const std::string& script, const std::filesystem::path& dir) {
  std::string last;
  for (const std::string& line : replay_events(program, script, dir)) {
    if (starts_with(line, "frame ")) last = line.substr(6);
  }
  if (last.empty()) throw std::runtime_error("course-replay saved no frame for: " + script);
  return read_png((dir / (last + ".png")).string());
}

}  // namespace course::e2e
