#include "tests/e2e/x_session.hpp"

#include <unistd.h>

#include <chrono>
#include <filesystem>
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

}  // namespace

XServer::XServer() {
  for (int n = kFirstDisplay; n <= kLastDisplay; ++n) {
    if (display_taken(n)) continue;
    display_ = ":" + std::to_string(n);
    server_ = Child({"Xvfb", display_, "-screen", "0", "1600x1200x24", "-nolisten", "tcp"}, {});
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    while (server_.running() && Clock::now() < deadline) {
      if (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
          try_tool({"xdotool", "getdisplaygeometry"}, Seconds(5)).status == 0) {
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    server_.kill_now();  // another client took the display first, or the server is stuck
  }
  throw std::runtime_error("no X server could be started on displays :57 to :99");
}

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
    const Output o = try_tool({"xdotool", "search", "--pid", std::to_string(pid)}, Seconds(5));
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
