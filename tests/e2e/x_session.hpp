// A private X server for the real-window tests, and the X tools that act as the student:
// find the program's window, type on it, capture it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/e2e/images.hpp"
#include "tests/e2e/process.hpp"

namespace course::e2e {

class XServer {
 public:
  // Starts Xvfb on the first free display from :57 on. Throws if none starts.
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& display() const { return display_; }
  bool running() { return server_.running(); }
  // The environment a client of this server needs.
  std::vector<std::string> env() const { return {"DISPLAY=" + display_}; }

  // Runs an X tool on this server; throws with its error output if it fails.
  std::string tool(const std::vector<std::string>& argv, Seconds timeout = Seconds(20)) const;
  // Like tool(), but a failure is an answer, not an error.
  Output try_tool(const std::vector<std::string>& argv, Seconds timeout = Seconds(20)) const;

  // The top-level window of a process, waiting for it to be mapped. Empty if it does not.
  std::string find_window(pid_t pid, Seconds timeout = Seconds(20)) const;
  // True while the window exists on the server.
  bool window_exists(const std::string& window) const;
  // The window's contents as shown now. Throws if it cannot be captured.
  RgbImage capture(const std::string& window) const;

 private:
  Child server_;
  std::string display_;
};

}  // namespace course::e2e
