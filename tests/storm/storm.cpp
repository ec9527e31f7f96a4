// course-storm PROGRAM [--seed N|random] [--runs N] [--keys N] [--length MIN:MAX] [--run R] [--out DIR]
//                      [--save-scripts DIR]
//
// Random key storms against one program, in this process: many short runs, each from a
// fresh start on its own seeded script, until at least --keys keys were taken (and --runs
// runs made). Every frame and event is checked as it comes (tests/storm/checker.hpp); a
// crash or a sanitizer report ends the process, after writing the script up to the key
// it died on. The seed is fixed unless --seed or STORM_SEED says otherwise, so that CI
// sees the same storms every time. A failing run's script is cut at the frame that shows
// the fault and saved for course-replay; --run R repeats one run of a storm alone.
// --save-scripts keeps every run's script there, for course-replay on another target.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "platform/headless/headless.hpp"
#include "tests/storm/checker.hpp"
#include "tests/storm/generator.hpp"
#include "tests/storm/rng.hpp"
#include "tools/replay/programs.hpp"

// Sanitizer reports must end the run at the first fault; leaks count too. The undefined
// behaviour checker keeps its own death callbacks, which never see ours: it aborts instead,
// and the SIGABRT handler writes the crash note.
extern "C" const char* __asan_default_options() { return "halt_on_error=1:detect_leaks=1"; }
extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:abort_on_error=1:print_stacktrace=1"; }

namespace {

using course::storm::FailureKind;
using course::storm::KeyScript;
using course::storm::Outcome;
using course::storm::Route;

constexpr std::uint64_t kDefaultSeed = 0x5EED2024;
constexpr int kDefaultRuns = 500;
constexpr long kDefaultKeys = 100000;
constexpr int kMaxFailures = 3;
constexpr unsigned kRunSeconds = 120;  // one run takes milliseconds; this is a hang

struct Options {
  std::string program;
  std::uint64_t seed = kDefaultSeed;
  int runs = kDefaultRuns;
  long keys = kDefaultKeys;
  int min_length = 200;  // keys per run
  int max_length = 400;
  std::optional<int> only_run;
  std::filesystem::path out = "storm-failures";
  std::optional<std::filesystem::path> save_scripts;
};

// What a dying process needs to say which keys killed it. Filled before each run, read by
// the signal handlers and the sanitizer's death callback with async-signal-safe calls only.
struct CrashNote {
  const char* text = nullptr;
  const std::size_t* ends = nullptr;  // text length after each key
  std::size_t keys = 0;
  volatile std::size_t delivered = 0;
  char header[512] = {};
  char path[1024] = {};
};

CrashNote g_note;

void put(int fd, const char* s, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, s, n);
    if (w <= 0) return;
    s += w;
    n -= static_cast<std::size_t>(w);
  }
}

void put(int fd, const char* s) { put(fd, s, std::strlen(s)); }

void put_number(int fd, std::size_t n) {
  char digits[24];
  int i = sizeof digits;
  do {
    digits[--i] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n > 0);
  put(fd, digits + i, sizeof digits - static_cast<std::size_t>(i));
}

// The run died while the program handled key `delivered`: the script up to it shows the fault.
void write_crash_note() {
  if (g_note.text == nullptr) return;
  const std::size_t delivered = g_note.delivered;
  const int fd = ::open(g_note.path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd >= 0) {
    put(fd, g_note.header);
    put(fd, "# the program died on the last key below (key ");
    put_number(fd, delivered);
    put(fd, " of ");
    put_number(fd, g_note.keys);
    put(fd, ")\n");
    if (delivered > 0) put(fd, g_note.text, g_note.ends[delivered - 1]);
    put(fd, "\n");
    ::close(fd);
  }
  put(2, "\nstorm: the run died after key ");
  put_number(2, delivered);
  put(2, "; the script up to that key is in ");
  put(2, g_note.path);
  put(2, ":\n");
  put(2, g_note.header);
  if (delivered > 0) put(2, g_note.text, g_note.ends[delivered - 1]);
  put(2, "\n");
  g_note.text = nullptr;
}

void on_fatal_signal(int sig) {
  if (sig == SIGALRM) put(2, "\nstorm: a run took too long: the program hangs\n");
  write_crash_note();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void install_crash_note() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer handles faults itself and reports them; it calls this before it exits.
  __sanitizer_set_death_callback(write_crash_note);
  for (const int sig : {SIGALRM, SIGABRT}) ::signal(sig, on_fatal_signal);
#else
  for (const int sig : {SIGALRM, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) ::signal(sig, on_fatal_signal);
#endif
}

void note_key(std::size_t delivered) { g_note.delivered = delivered; }

std::string hex(std::uint64_t v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%llx", static_cast<unsigned long long>(v));
  return buf;
}

const char* kind_name(FailureKind kind) {
  switch (kind) {
    case FailureKind::kEvents: return "event log";
    case FailureKind::kPixelRange: return "colour numbers";
    case FailureKind::kBottomRows: return "rows 24 and 25";
    case FailureKind::kRunsOn: return "runs on";
    case FailureKind::kOffRoute: return "off the route";
    default: return "none";
  }
}

std::vector<course::headless::ScriptToken> parse(const std::vector<std::string>& keys) {
  auto tokens = course::headless::parse_script(course::storm::script_text(keys));
  if (tokens.size() != keys.size()) {
    std::cerr << "storm: internal error: " << keys.size() << " keys parsed as " << tokens.size() << " tokens\n";
    std::exit(2);
  }
  return tokens;
}

bool write_file(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

class Storm {
 public:
  Storm(const Options& options, const course::Course& course, const Route& route)
      : options_(options),
        course_(course),
        route_(route),
        base_(options.seed ^ course::storm::name_hash(route.program)) {}

  int run() {
    std::error_code ec;
    std::filesystem::create_directories(options_.out, ec);
    if (options_.save_scripts) std::filesystem::create_directories(*options_.save_scripts, ec);
    running_path_ = options_.out / (std::string(route_.program) + "-running.keys");
    install_crash_note();
    const auto start = std::chrono::steady_clock::now();

    if (options_.only_run) {
      run_one(*options_.only_run);
    } else {
      const int max_runs = std::max(options_.runs * 20, 20000);
      for (int r = 0; failures_ < kMaxFailures && (r < options_.runs || keys_taken_ < options_.keys); ++r) {
        if (r >= max_runs) {
          std::cerr << "storm " << route_.program << ": " << max_runs << " runs took only " << keys_taken_ << " keys\n";
          ++failures_;
          break;
        }
        run_one(r);
      }
    }
    std::filesystem::remove(running_path_, ec);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    summary(seconds);
    if (!options_.only_run && failures_ == 0) check_reach();
    return failures_ == 0 ? 0 : 1;
  }

 private:
  void run_one(int r) {
    const std::uint64_t seed = course::storm::run_seed(base_, static_cast<std::uint64_t>(r));
    const KeyScript script = course::storm::make_script(route_, seed, options_.min_length, options_.max_length);
    const auto tokens = parse(script.keys);

    std::vector<std::size_t> ends;
    const std::string text = course::storm::script_text(script.keys, &ends);
    const std::string header = header_lines(r, script);
    // If the process dies in this run, this file still holds its whole script.
    write_file(running_path_, header + text + "\n");
    if (options_.save_scripts) {
      write_file(*options_.save_scripts / (std::string(route_.program) + "-storm-run" + std::to_string(r) + ".keys"),
                 header + text + "\n");
    }
    arm_crash_note(r, header, text, ends, script.keys.size());

    ::alarm(kRunSeconds);
    Outcome outcome = course::storm::run_checked(course_, route_, tokens, note_key);
    ::alarm(0);
    g_note.text = nullptr;
    if (outcome.ok() && script.must_end && !outcome.ended) {
      outcome.failure = {FailureKind::kOffRoute,
                         "the program still waits after the last key, where its route ends it (ESC at a prompt or "
                         "an overflowing entry): its flow and tests/storm/routes.cpp disagree",
                         outcome.frames, script.keys.size()};
    }

    ++runs_;
    ++styles_[std::string(script.style)];
    keys_typed_ += static_cast<long>(script.keys.size());
    keys_taken_ += static_cast<long>(outcome.keys_delivered);
    if (outcome.ended) {
      ++ended_;
      if (outcome.error != 0) ++errors_;
      else if (outcome.break_sent) ++broken_;
    } else {
      ++exhausted_;
    }
    reached_ |= outcome.landmarks;
    for (std::size_t i = 0; i < route_.landmarks.size(); ++i) {
      if ((outcome.landmarks >> i) & 1u) ++landmark_runs_[i];
    }
    if (!outcome.ok()) report(r, script, outcome);
  }

  std::string header_lines(int r, const KeyScript& script) const {
    return "# storm: " + std::string(route_.program) + ", seed " + hex(options_.seed) + ", run " + std::to_string(r) +
           " (" + std::string(script.style) + ", " + std::to_string(script.keys.size()) +
           " keys)\n# again: course-storm " + std::string(route_.program) + " --seed " + hex(options_.seed) +
           " --run " + std::to_string(r) + "\n";
  }

  void arm_crash_note(int r, const std::string& header, const std::string& text, const std::vector<std::size_t>& ends,
                      std::size_t keys) {
    std::snprintf(g_note.header, sizeof g_note.header, "%s", header.c_str());
    const std::string path = (options_.out / failure_name(r)).string();
    std::snprintf(g_note.path, sizeof g_note.path, "%s", path.c_str());
    g_note.ends = ends.data();
    g_note.keys = keys;
    g_note.delivered = 0;
    g_note.text = text.c_str();  // last: the note is armed
  }

  std::string failure_name(int r) const {
    return std::string(route_.program) + "-seed" + hex(options_.seed) + "-run" + std::to_string(r) + ".keys";
  }

  // Cuts the script at the frame that shows the fault; keeps the cut only if it still does.
  void report(int r, const KeyScript& script, const Outcome& outcome) {
    ++failures_;
    const course::storm::Failure& f = outcome.failure;
    std::vector<std::string> keys = script.keys;
    bool cut = false;
    if (f.keys_before < keys.size()) {
      std::vector<std::string> prefix(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(f.keys_before));
      const Outcome again = course::storm::run_checked(course_, route_, parse(prefix));
      if (again.failure.kind == f.kind) {
        keys = std::move(prefix);
        cut = true;
      }
    }
    const std::filesystem::path path = options_.out / failure_name(r);
    std::string where = f.frame > 0 ? "frame " + std::to_string(f.frame) : "the event log";
    std::string text = header_lines(r, script) + "# " + kind_name(f.kind) + ": " + f.message + "\n# seen on " + where +
                       ", after key " + std::to_string(f.keys_before) + (cut ? " (the script is cut there)" : "") +
                       "\n" + course::storm::script_text(keys) + "\n";
    write_file(path, text);
    std::cerr << "storm " << route_.program << ": FAILED run " << r << " (seed " << hex(options_.seed) << ", "
              << script.style << ", " << script.keys.size() << " keys): " << kind_name(f.kind) << ": " << f.message
              << "\n  seen on " << where << " after key " << f.keys_before << "; "
              << (cut ? "shortest script: the first " + std::to_string(keys.size()) + " keys"
                      : std::string("the whole script"))
              << "\n  saved: " << path.string() << "\n  replay: course-replay " << route_.program << " "
              << path.string() << " OUTDIR\n"
              << course::storm::script_text(keys) << "\n";
  }

  void summary(double seconds) const {
    std::cout << "storm " << route_.program << ": seed " << hex(options_.seed) << ", " << runs_ << " runs, "
              << keys_taken_ << " keys taken of " << keys_typed_ << " typed, " << seconds << " s\n  styles:";
    for (const auto& [style, n] : styles_) std::cout << " " << style << " " << n;
    std::cout << "\n  ended " << ended_ << " (error 6: " << errors_ << ", after the break key: " << broken_
              << "), out of keys " << exhausted_ << "\n  reached:";
    for (std::size_t i = 0; i < route_.landmarks.size(); ++i) {
      std::cout << " " << route_.landmarks[i].name << " " << landmark_runs_[i]
                << (i + 1 < route_.landmarks.size() ? "," : "");
    }
    std::cout << (failures_ == 0 ? "\n  no faults\n" : "\n  FAULTS: " + std::to_string(failures_) + "\n");
  }

  // A storm that stops reaching the tasks or the end screen tests page 1 only.
  void check_reach() {
    for (std::size_t i = 0; i < route_.landmarks.size(); ++i) {
      if (((reached_ >> i) & 1u) == 0) {
        std::cerr << "storm " << route_.program << ": no run reached the " << route_.landmarks[i].name
                  << "; the route in tests/storm/routes.cpp no longer leads there\n";
        ++failures_;
      }
    }
  }

  const Options& options_;
  const course::Course& course_;
  const Route& route_;
  std::uint64_t base_;
  std::filesystem::path running_path_;
  int failures_ = 0;
  int runs_ = 0;
  long keys_typed_ = 0;
  long keys_taken_ = 0;
  int ended_ = 0, errors_ = 0, broken_ = 0, exhausted_ = 0;
  std::map<std::string, int> styles_;
  std::uint32_t reached_ = 0;
  std::vector<int> landmark_runs_ = std::vector<int>(32, 0);
};

int usage(const std::string& message) {
  std::cerr << "course-storm: " << message << "\n"
            << "usage: course-storm PROGRAM [--seed N|random] [--runs N] [--keys N] [--length MIN:MAX] [--run R]"
               " [--out DIR] [--save-scripts DIR]\n"
            << "  PROGRAM: gaslaws, heatcap or firstlaw; STORM_SEED sets the seed when --seed is not given\n";
  return 2;
}

std::optional<std::uint64_t> parse_seed(const std::string& s) {
  if (s == "random") {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
  }
  try {
    std::size_t used = 0;
    const std::uint64_t v = std::stoull(s, &used, 0);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return usage("no program given");
  options.program = args[0];
  if (const char* env = std::getenv("STORM_SEED"); env != nullptr && *env != '\0') {
    const auto seed = parse_seed(env);
    if (!seed) return usage(std::string("bad STORM_SEED: ") + env);
    options.seed = *seed;
  }
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return usage("missing value after " + a);
    const std::string& v = args[++i];
    try {
      if (a == "--seed") {
        const auto seed = parse_seed(v);
        if (!seed) return usage("bad seed: " + v);
        options.seed = *seed;
      } else if (a == "--runs") {
        options.runs = std::stoi(v);
      } else if (a == "--keys") {
        options.keys = std::stol(v);
      } else if (a == "--length") {
        const std::size_t colon = v.find(':');
        options.min_length = std::stoi(v.substr(0, colon));
        options.max_length = colon == std::string::npos ? options.min_length : std::stoi(v.substr(colon + 1));
        if (options.min_length < 1 || options.max_length < options.min_length) return usage("bad length: " + v);
      } else if (a == "--run") {
        options.only_run = std::stoi(v);
      } else if (a == "--out") {
        options.out = v;
      } else if (a == "--save-scripts") {
        options.save_scripts = v;
      } else {
        return usage("unknown option " + a);
      }
    } catch (const std::exception&) {
      return usage("bad value for " + a + ": " + v);
    }
  }
  const course::Course* course = course::find_course(options.program);
  const Route* route = course::storm::find_route(options.program);
  if (course == nullptr || route == nullptr) return usage("unknown program: " + options.program);
  return Storm(options, *course, *route).run();
}
