// Child processes for the real-window tests: the X server, the program, the X tools.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace course::e2e {

using Seconds = std::chrono::duration<double>;

struct SpawnOptions {
  std::vector<std::string> env;  // NAME=value added to (or replacing in) this environment; NAME removes it
  std::string stdout_path;       // empty: /dev/null
  std::string stderr_path;       // empty: /dev/null
};

// A started process; killed (and reaped) when it goes out of scope still running.
class Child {
 public:
  Child() = default;
  Child(const std::vector<std::string>& argv, const SpawnOptions& options);
  ~Child();
  Child(Child&& other) noexcept;
  Child& operator=(Child&& other) noexcept;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  pid_t pid() const { return pid_; }
  bool running();
  // The exit status once it has exited within `timeout` (128 + signal for a signal), else none.
  std::optional<int> wait(Seconds timeout);
  void kill_now();
  // Asks it to end (SIGTERM), so that it can clean up; kills it after `grace`.
  void stop(Seconds grace);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

struct Output {
  int status = -1;  // exit status; -1 if it had to be killed at the time-out
  std::string out;
  std::string err;
};

// Runs a command to its end (killed after `timeout`), with its standard output and error;
// `env` as in SpawnOptions.
Output run(const std::vector<std::string>& argv, Seconds timeout, const std::vector<std::string>& env = {});

// True if `name` is an executable file in PATH.
bool on_path(const std::string& name);

}  // namespace course::e2e
