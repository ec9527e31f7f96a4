// Watching the course's window from outside, as the X server sees it: windows created and
// mapped, drawing into a window (the DAMAGE extension reports every change as it happens),
// keys pressed through XTEST (the way xdotool types), and captures through shared memory.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace course::bench {

using Clock = std::chrono::steady_clock;

struct XEventSeen {
  enum class Kind { kCreated, kMapped, kUnmapped, kDestroyed, kDamaged } kind;
  unsigned long window = 0;
  int width = 0, height = 0;  // kCreated
  Clock::time_point at;       // when the event was read off the connection
};

struct Capture {
  int width = 0, height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

class XWatch {
 public:
  // Connects to $DISPLAY; throws std::runtime_error if an extension is missing.
  XWatch();
  ~XWatch();
  XWatch(const XWatch&) = delete;
  XWatch& operator=(const XWatch&) = delete;

  // Top-level windows created, mapped and destroyed from now on.
  void watch_new_windows();
  // Drawing into `window` from now on; one kDamaged event until clear_damage().
  void watch_damage(unsigned long window);
  void clear_damage();

  // Press and release of one key (an X keysym), sent at once.
  void send_key(unsigned long keysym);

  // The next event, or none once `deadline` has passed.
  std::optional<XEventSeen> next_event(Clock::time_point deadline);

  // The window's pixels now; false if it cannot be read (not mapped, gone).
  bool capture(unsigned long window, Capture& out);

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace course::bench
