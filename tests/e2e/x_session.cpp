#include "tests/e2e/x_session.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace course::e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFirstDisplay = 57;
constexpr int kLastDisplay = 99;

bool display_taken(int n) {
  const std::string id = std::to_string(n);
  return std::filesystem::exists("/tmp/.X" + id + "-lock") || std::filesystem::exists("/tmp/.X11-unix/X" + id);
}

// The server that holds display n: the process id in its lock file, or -1.
pid_t lock_holder(int n) {
  std::ifstream lock("/tmp/.X" + std::to_string(n) + "-lock");
  long pid = -1;
  return lock >> pid ? static_cast<pid_t>(pid) : -1;
}

// Held while a display number is chosen and its server starts: two servers started on one
// number at once can both believe they have it.
class StartLock {
 public:
  StartLock() : fd_(open("/tmp/.course-e2e-xvfb.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {
    if (fd_ >= 0) flock(fd_, LOCK_EX);
  }
  ~StartLock() {
    if (fd_ >= 0) close(fd_);
  }
  StartLock(const StartLock&) = delete;
  StartLock& operator=(const StartLock&) = delete;

 private:
  int fd_;
};

}  // namespace

XServer::XServer() {
  const StartLock lock;
  std::filesystem::create_directories(E2E_OUTPUT_DIR);
  for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
    if (display_taken(n)) continue;
    display_ = ":" + std::to_string(n);
    // -noreset: without it the server resets whenever its last client leaves (the readiness
    // probe, a program that ended) and refuses connections for a moment.
    server_ = Child({"Xvfb", display_, "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"},
                    {{}, "", std::string(E2E_OUTPUT_DIR) + "/xvfb-" + std::to_string(n) + ".log"});
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (server_.running() && Clock::now() < deadline) {
      // Ours only if our server holds the lock: another test may have started one on the
      // same number a moment earlier, and ours is then about to give up.
      if (lock_holder(n) == server_.pid() && std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
          try_tool({"xdotool", "getdisplaygeometry"}, Seconds(5)).status == 0) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server_.stop(Seconds(5));  // another client took the display first, or the server is stuck
  }
  throw std::runtime_error("no X server could be started on displays :57 to :99");
}

// Killed outright, the server would leave its lock and socket behind and take the display
// number with it.
XServer::~XServer() { server_.stop(Seconds(5)); }

Output XServer::try_tool(const std::vector<std::string>& argv, Seconds timeout) const {
  return run(argv, timeout, env());
}

std::string XServer::tool(const std::vector<std::string>& argv, Seconds timeout) const {
  Output o = try_tool(argv, timeout);
  if (o.status != 0) {
    std::string command;
    for (const std::string& a : argv) command += a + " ";
    throw std::runtime_error(command + "failed (" + std::to_string(o.status) + "): " + o.err);
  }
  return o.out;
}

std::string XServer::find_window(pid_t pid, Seconds timeout) const {
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(timeout);
  do {
    const Output o = try_tool({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)}, Seconds(5));
    std::istringstream lines(o.out);
    std::string window;
    if (o.status == 0 && std::getline(lines, window) && !window.empty()) return window;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < deadline);
  return {};
}

bool XServer::window_exists(const std::string& window) const {
  return try_tool({"xdotool", "getwindowname", window}, Seconds(5)).status == 0;
}

RgbImage XServer::capture(const std::string& window) const {
  return parse_xwd(tool({"xwd", "-silent", "-id", window}));
}

}  // namespace course::e2e
