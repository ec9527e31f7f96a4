// course-window-bench PROGRAM BINARY [--runs N] [--wait SECONDS] [--loops N]
//
// Starts the real program in the X display of $DISPLAY and measures it from outside, the way
// a student meets it: from the start to the first page on screen, processor time while it
// waits at its first prompt, time from a key to the frame it brings, and peak memory. Every
// frame counted is checked against the frame the headless platform gives for the same keys,
// so a time is only taken once the right picture is really in the window. Prints the medians
// over the runs as table rows (see row_reporter.hpp), the details of each run on stderr.
#include <X11/keysym.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/course_runs.hpp"
#include "bench/replay_frames.hpp"
#include "bench/window/proc_stats.hpp"
#include "bench/window/x_watch.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/scaling.hpp"

namespace course::bench {

namespace {

using Ms = std::chrono::duration<double, std::milli>;

// The defaults hold for options not given on the command line; program and binary have none and
// are required.
struct Options {
  std::string program;
  std::string binary;
  int runs = 5;
  double wait_seconds = 10;
  int loops = 5;
};

// What one run measured. When a run fails, failure holds the reason and the fields of the stages
// not reached keep these defaults.
struct RunResult {
  double to_map_ms = 0;
  double to_first_page_ms = 0;
  double wait_cpu_percent = 0;
  std::int64_t wait_ticks = 0;
  std::int64_t wait_switches = 0;
  int wait_presents = 0;
  int presents_after_first = 0;  // repaints in the half second after the first page
  int threads = 0;
  long peak_kb = 0;
  std::vector<double> key_ms;
  std::vector<double> typed_ms;  // of key_ms: the keys that type a character (the echo)
  int unexpected_frames = 0;
  double escape_to_exit_ms = 0;
  int exit_status = -1;
  bool window_gone = false;
  std::string window_size;
  std::string failure;
};

// The capture shows the frame: the centre of every source pixel in the letterboxed picture
// has the colour the frame gives it.
bool shows(const Capture& c, const Frame& f) {
  // The capture may have borders around the picture, so positions are taken from the same
  // letterbox calculation that the window's scaling code provides.
  const sdl::Letterbox b = sdl::letterbox(c.width, c.height);
  for (int sy = 0; sy < Frame::kHeight; ++sy) {
    // The doubled terms find the middle of a source row without fractions: in a picture three
    // times the frame's height, row 0 is read at offset 1 and row 1 at offset 4. Reading centres
    // keeps away from the edges between scaled pixels.
    const int y = b.y + static_cast<int>((2LL * sy + 1) * b.height / (2LL * Frame::kHeight));
    const std::uint32_t* row = &c.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(c.width)];
    for (int sx = 0; sx < Frame::kWidth; ++sx) {
      const int x = b.x + static_cast<int>((2LL * sx + 1) * b.width / (2LL * Frame::kWidth));
      const Rgb rgb = shown_colour(f, f.at(sx, sy));
      // The colour is packed as 0x00RRGGBB and compared exactly, so the captured pixels need that
      // layout with a zero top byte. One differing pixel is enough to reject the capture.
      const std::uint32_t want = (std::uint32_t{rgb.r} << 16) | (std::uint32_t{rgb.g} << 8) | rgb.b;
      if (row[x] != want) return false;
    }
  }
  return true;
}

// Covers the tokens the key loops use: the two named keys, digits and the decimal point. Digit
// keysyms follow one another, so "7" is XK_0 + 7. Any other token throws, which Measurement::run
// records as a failed run.
unsigned long keysym_of(const headless::ScriptToken& token) {
  if (token.text == "<Enter>") return XK_Return;
  if (token.text == "<Esc>") return XK_Escape;
  if (token.text.size() == 1 && token.text[0] >= '0' && token.text[0] <= '9') return XK_0 + (token.text[0] - '0');
  if (token.text == ".") return XK_period;
  throw std::runtime_error("no X key for the script token " + token.text);
}

// Picks the nearest rank and does not interpolate: for ten values, p = 0.9 gives 0.9 * 9 = 8.1,
// index 8, the ninth smallest. p = 1.0 is the maximum, and an empty list gives 0. The vector is
// taken by value, so sorting leaves the caller's order alone.
double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::lround(p * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

// For an even count this is the upper of the two middle values, not their mean: four values give
// 1.5, rounded to index 2.
double median(std::vector<double> v) { return percentile(std::move(v), 0.5); }

// Owns the child process: whichever way a run ends, the destructor kills and collects a child that
// is still there, so the next run does not share the display with it. Copying is off because two
// owners would signal and wait for the same pid.
class Program {
 public:
  explicit Program(const std::string& binary) {
    char* argv[] = {const_cast<char*>(binary.c_str()), nullptr};
    // The child gets this process's environment, and with it the DISPLAY it has to open its window
    // on.
    if (posix_spawn(&pid_, binary.c_str(), nullptr, nullptr, argv, environ) != 0) {
      throw std::runtime_error("cannot start " + binary);
    }
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;
  ~Program() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  pid_t pid() const { return pid_; }
  // The exit status once it has ended, else -1.
  int reap() {
    int status = 0;
    // WNOHANG makes this a poll: waitpid returns 0 while the child runs, and that comes back as
    // -1.
    if (pid_ <= 0 || waitpid(pid_, &status, WNOHANG) != pid_) return -1;
    // Once collected, the pid may be given to another process; zero keeps the destructor from
    // killing that one.
    pid_ = 0;
    // A death by signal is reported as 128 plus its number, so SIGKILL (9) gives 137. Either form
    // is at least 0 and cannot be confused with -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = 0;
};

// Measures one program over any number of runs. The constructor works out once which frames each
// key must bring; run then starts a fresh process and takes it through start, waiting, typing and
// exit, in that order, since each stage needs the window state the one before leaves. The options
// are held by reference and must outlive the object.
class Measurement {
 public:
  Measurement(const Options& options, const CourseRun& run) : options_(options) {
    std::string script;
    for (int i = 0; i < options.loops; ++i) {
      script += run.loop;
      script += ' ';
    }
    script += "<Esc>";  // at the first page again: the program ends
    tokens_ = headless::parse_script(script);
    expected_ = replay_frames(*run.course, script);
    // finish waits for the process to exit after the last key, so a script that leaves the program
    // running could not be measured.
    if (!expected_.ended) throw std::runtime_error("the key loop does not end the program");
    frames_after_key_.resize(tokens_.size());
    int key = -1;
    // Frame 0 is the first page, which start checks, so the search for key frames begins at 1. A
    // frame after a pause has after_key -1 and is put down to the latest key: the sequence -1, 0,
    // -1, 1 gives key 0 frames 1 and 2, and key 1 frame 3.
    for (std::size_t i = 1; i < expected_.frames.size(); ++i) {
      if (expected_.frames[i].after_key >= 0) key = expected_.frames[i].after_key;
      if (key >= 0) frames_after_key_[static_cast<std::size_t>(key)].push_back(i);
    }
  }

  // One connection for all runs: Xvfb resets itself whenever its last client leaves.
  RunResult run(XWatch& x) {
    RunResult r;
    idle(x, Clock::now() + std::chrono::milliseconds(100));  // what is left of the run before
    // Taken before the process is created, so the start times include launching and loading it.
    const auto started = Clock::now();
    Program program(options_.binary);
    // A failure in any stage is kept as text in the result, so the figures taken before it can
    // still be printed. The Program object then goes out of scope and removes the child.
    try {
      start(x, program, started, r);
      wait_at_prompt(x, program, r);
      type_keys(x, r);
      // Has to come before finish, which ends and collects the process; after that its memory
      // figures are gone.
      r.peak_kb = peak_resident_kb(program.pid());
      finish(x, program, r);
    } catch (const std::exception& e) {
      r.failure = e.what();
    }
    return r;
  }

 private:
  // Events until `until`, counting the frames presented meanwhile.
  static int idle(XWatch& x, Clock::time_point until) {
    int presents = 0;
    while (const auto e = x.next_event(until)) {
      if (e->kind == XEventSeen::Kind::kDamaged) {
        ++presents;
        x.clear_damage();
      }
    }
    return presents;
  }

  // A capture that fails counts as not showing the frame, and the stale pixels in capture_ are not
  // compared.
  bool window_shows(XWatch& x, const Frame& frame) { return x.capture(window_, capture_) && shows(capture_, frame); }

  void start(XWatch& x, Program& program, Clock::time_point started, RunResult& r) {
    // The same Measurement serves all runs, so the window of the previous run is forgotten first.
    window_ = 0;
    // One deadline for the whole start; events arriving in between do not extend it.
    const auto deadline = started + std::chrono::seconds(10);
    for (;;) {
      const auto e = x.next_event(deadline);
      if (!e) throw std::runtime_error("no first page within 10 s");
      if (e->kind == XEventSeen::Kind::kCreated && window_ == 0 && e->width > 1 && e->height > 1) {
        // The display is ours: the first window made is the program's (Wine makes 1 x 1
        // helper windows before it).
        window_ = e->window;
        r.window_size = std::to_string(e->width) + " x " + std::to_string(e->height);
        x.watch_damage(window_);
      } else if (e->kind == XEventSeen::Kind::kMapped && e->window == window_) {
        // Mapping alone is not the first page: the loop goes on until a capture matches frame 0,
        // here or after a later repaint.
        r.to_map_ms = Ms(e->at - started).count();
        // Painted before the damage watch began: seen now at the latest.
        if (window_shows(x, expected_.frames[0].frame)) {
          r.to_first_page_ms = r.to_map_ms;
          break;
        }
      } else if (e->kind == XEventSeen::Kind::kDamaged) {
        x.clear_damage();
        if (window_shows(x, expected_.frames[0].frame)) {
          // Uses the event's own time, so capturing the window and comparing its pixels is not
          // charged to the program.
          r.to_first_page_ms = Ms(e->at - started).count();
          break;
        }
      }
      if (program.reap() >= 0) throw std::runtime_error("the program ended before its first page");
    }
  }

  void wait_at_prompt(XWatch& x, Program& program, RunResult& r) {
    // The half second lets the work of starting up die down before the first sample, so that the
    // processor time measured next belongs to waiting alone.
    r.presents_after_first = idle(x, Clock::now() + std::chrono::milliseconds(500));
    const ProcSample before = sample_process(program.pid());
    const auto from = Clock::now();
    r.wait_presents = idle(
        x, from + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options_.wait_seconds)));
    const ProcSample after = sample_process(program.pid());
    const auto to = Clock::now();
    // Processor time over elapsed time, both in nanoseconds: 5 ms of work in 10 s is 0.05 %. The
    // elapsed time is measured and not taken from the option, as the wait may overrun a little.
    r.wait_cpu_percent = 100.0 * static_cast<double>(after.cpu_ns - before.cpu_ns) /
                         std::chrono::duration<double, std::nano>(to - from).count();
    r.wait_ticks = after.cpu_ticks - before.cpu_ticks;
    r.wait_switches = after.switches - before.switches;
    r.threads = after.threads;
  }

  // Every key but the last (which ends the program), one at a time as a student types: the
  // time from sending it to the window showing the first frame it brings.
  void type_keys(XWatch& x, RunResult& r) {
    for (std::size_t k = 0; k + 1 < tokens_.size(); ++k) {
      // Drains repaints still arriving from the key before, so they are not taken for the answer
      // to this one. Any that turn up here were not expected and are counted.
      r.unexpected_frames += idle(x, Clock::now() + std::chrono::milliseconds(30));
      // A key that brings no frame has an empty list: it is sent, the loop below is skipped and no
      // time is recorded.
      const std::vector<std::size_t>& want = frames_after_key_[k];
      const auto sent = Clock::now();
      x.send_key(keysym_of(tokens_[k]));
      std::size_t next = 0;
      while (next < want.size()) {
        // The five seconds run from the sending of the key and cover all its frames together.
        const auto e = x.next_event(sent + std::chrono::seconds(5));
        if (!e)
          throw std::runtime_error("key " + std::to_string(k + 1) + " (" + tokens_[k].text + "): frame " +
                                   std::to_string(want[next] + 1) + " not shown within 5 s");
        if (e->kind != XEventSeen::Kind::kDamaged) continue;
        x.clear_damage();
        if (!x.capture(window_, capture_)) continue;
        // A later frame may already have replaced an earlier one when the capture is taken, so the
        // search runs on through the remaining frames. With three expected, a capture matching the
        // second moves next to 2, and just the third is still awaited.
        std::size_t m = next;
        while (m < want.size() && !shows(capture_, expected_.frames[want[m]].frame)) ++m;
        if (m == want.size()) {
          // The window shows none of the frames still due, such as a picture not yet completely
          // repainted. It is counted and the wait goes on.
          ++r.unexpected_frames;
          continue;
        }
        // A time is recorded when the key's first frame was itself seen. If it was missed, a later
        // frame would give too long a time, so the key adds nothing to key_ms.
        if (next == 0 && m == 0) {
          r.key_ms.push_back(Ms(e->at - sent).count());
          // Digits and the point are one-character tokens; names such as <Enter> are longer and
          // stay out of the typing times.
          if (tokens_[k].text.size() == 1) r.typed_ms.push_back(r.key_ms.back());
        }
        next = m + 1;
      }
    }
  }

  void finish(XWatch& x, Program& program, RunResult& r) {
    idle(x, Clock::now() + std::chrono::milliseconds(30));
    const auto sent = Clock::now();
    x.send_key(keysym_of(tokens_.back()));
    const auto deadline = sent + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
      // Waiting for events one millisecond at a time lets the exit be polled between them, so the
      // exit time is good to about a millisecond.
      if (const auto e = x.next_event(Clock::now() + std::chrono::milliseconds(1))) {
        // While the program is still running, hiding the window is accepted as well as destroying
        // it.
        if ((e->kind == XEventSeen::Kind::kDestroyed || e->kind == XEventSeen::Kind::kUnmapped) &&
            e->window == window_) {
          r.window_gone = true;
        }
      }
      const int status = program.reap();
      if (status >= 0) {
        r.exit_status = status;
        r.escape_to_exit_ms = Ms(Clock::now() - sent).count();
        // The server destroys what is left of the window once the connection has gone.
        const auto late = Clock::now() + std::chrono::milliseconds(200);
        while (!r.window_gone) {
          const auto e = x.next_event(late);
          if (!e) break;
          if (e->kind == XEventSeen::Kind::kDestroyed && e->window == window_) r.window_gone = true;
        }
        return;
      }
    }
    throw std::runtime_error("the program did not end within 5 s of ESC");
  }

  const Options& options_;
  std::vector<headless::ScriptToken> tokens_;
  ReplayedRun expected_;
  // Indices into expected_.frames, one list per token, so that the pictures are not stored twice.
  std::vector<std::vector<std::size_t>> frames_after_key_;
  unsigned long window_ = 0;
  Capture capture_;
};

void row(const std::string& item, double value, const char* format, const char* unit, double target,
         const char* target_text) {
  // Every row here has a target, unlike in RowReporter, and the unrounded value is judged against
  // it: 4.999 ms prints as 5.00 and still meets a target of 5.
  char text[32];
  std::snprintf(text, sizeof text, format, value);
  std::cout << "ROW\treal window (Xvfb)\t" << item << '\t' << text << '\t' << unit << '\t' << target_text << '\t'
            << (value < target ? "met" : "MISSED") << '\n';
}

std::string fixed(double v, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, v);
  return text;
}

int run_main(const Options& options) {
  const CourseRun* run = find_run(options.program);
  if (run == nullptr) throw std::runtime_error("unknown program " + options.program);
  // The expected frames are computed here, before the first start, so the replay does not overlap
  // with anything timed.
  Measurement measurement(options, *run);
  XWatch x;
  x.watch_new_windows();

  std::vector<RunResult> results;
  for (int i = 0; i < options.runs; ++i) {
    RunResult r = measurement.run(x);
    std::fprintf(stderr,
                 "%s run %d: window %s, mapped %.1f ms, first page %.1f ms, %d repaints after it; waiting %.0f s: cpu "
                 "%.4f %% (%lld ticks, %lld "
                 "switches, %d presents, %d threads); keys %zu, median %.2f ms, max %.2f ms, unexpected frames %d; "
                 "VmHWM %ld kB; ESC to exit %.1f ms, status %d, window gone %s%s%s\n",
                 options.program.c_str(), i + 1, r.window_size.c_str(), r.to_map_ms, r.to_first_page_ms,
                 r.presents_after_first, options.wait_seconds, r.wait_cpu_percent, static_cast<long long>(r.wait_ticks),
                 static_cast<long long>(r.wait_switches), r.wait_presents, r.threads, r.key_ms.size(), median(r.key_ms),
                 percentile(r.key_ms, 1.0), r.unexpected_frames, r.peak_kb, r.escape_to_exit_ms, r.exit_status,
                 r.window_gone ? "yes" : "no", r.failure.empty() ? "" : "; FAILED: ", r.failure.c_str());
    // A wrong status or a window left behind gets a row of its own, but the run's times were taken
    // before that and still go into the medians.
    if (r.failure.empty() && (r.exit_status != 0 || !r.window_gone)) {
      std::cout << "ROW\treal window (Xvfb)\t" << options.program << ": run " << i + 1 << " ended with status "
                << r.exit_status << (r.window_gone ? "" : ", window left")
                << " after ESC (expected 0, window gone)\t-\t\t\t\n";
    }
    if (!r.failure.empty()) {
      std::cout << "ROW\treal window (Xvfb)\t" << options.program << ": FAILED: " << r.failure << "\t-\t\t\t\n";
      // A failed run ends the program without median rows, since the remaining ones would rest on
      // fewer runs than asked for.
      return 1;
    }
    results.push_back(std::move(r));
  }

  // Collects one field from all runs as doubles, so that counts and times can go through the same
  // median.
  auto each = [&](auto get) {
    std::vector<double> v;
    v.reserve(results.size());
    for (const RunResult& r : results) v.push_back(static_cast<double>(get(r)));
    return v;
  };
  // Key times of all runs are pooled, so the median and percentiles are over single keys, not over
  // the runs' medians.
  std::vector<double> keys;
  std::vector<double> typed;
  for (const RunResult& r : results) {
    keys.insert(keys.end(), r.key_ms.begin(), r.key_ms.end());
    typed.insert(typed.end(), r.typed_ms.begin(), r.typed_ms.end());
  }
  const std::string typed_note =
      typed.empty() ? "" : "; typed characters alone: median " + fixed(median(typed), 2) + " ms";
  const std::string& p = options.program;
  const int n = static_cast<int>(results.size());

  row(p + ": start -> first page shown (window mapped at " +
          fixed(median(each([](auto& r) { return r.to_map_ms; })), 1) + " ms), median of " + std::to_string(n) +
          " starts",
      median(each([](auto& r) { return r.to_first_page_ms; })), "%.1f", "ms", 100, "< 100 ms");
  row(p + ": CPU while waiting " + fixed(options.wait_seconds, 0) + " s at the first prompt (" +
          fixed(median(each([](auto& r) { return r.wait_switches; })), 0) + " wake-ups, " +
          fixed(median(each([](auto& r) { return r.wait_ticks; })), 0) + " clock ticks)",
      median(each([](auto& r) { return r.wait_cpu_percent; })), "%.4f", "% of a core", 0.5, "< 0.5 %");
  row(p + ": key -> presented frame, " + std::to_string(keys.size()) + " keys (p90 " + fixed(percentile(keys, 0.9), 2) +
          ", max " + fixed(percentile(keys, 1.0), 2) + " ms" + typed_note + ")",
      median(keys), "%.2f", "ms", 5, "< 5 ms");
  // VmHWM counts units of 1024 bytes while the target is in millions of bytes: 20000 kB becomes
  // 20.48 MB.
  row(p + ": peak memory (VmHWM, at the end of the run)", median(each([](auto& r) { return r.peak_kb; })) * 1024 / 1e6,
      "%.1f", "MB", 25, "< 25 MB");
  return 0;
}

}  // namespace

}  // namespace course::bench

// Exit status 2 means wrong usage, 1 a failed measurement or an exception from run_main, and 0
// that the rows were printed, whether or not their targets were met.
int main(int argc, char** argv) {
  course::bench::Options options;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option needs a value after it; given as the last argument, it is counted among the plain
    // ones.
    if ((a == "--runs" || a == "--wait" || a == "--loops") && i + 1 < argc) {
      const std::string v = argv[++i];
      if (a == "--runs") options.runs = std::stoi(v);
      if (a == "--wait") options.wait_seconds = std::stod(v);
      if (a == "--loops") options.loops = std::stoi(v);
    } else {
      plain.push_back(a);
    }
  }
  if (plain.size() != 2) {
    std::fprintf(stderr, "usage: course-window-bench PROGRAM BINARY [--runs N] [--wait SECONDS] [--loops N]\n");
    return 2;
  }
  options.program = plain[0];
  options.binary = plain[1];
  try {
    return course::bench::run_main(options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "course-window-bench: %s\n", e.what());
    return 1;
  }
}
