// Keys as the course sees them: one byte for a key with a character, 0 and a scan code for
// a key without one; the queue that the keyboard fills and the break request beside it.
#pragma once

#include <cstdint>
#include <deque>

namespace course {

struct KeyString {
  std::uint8_t size = 0;  // 0: no key, 1: a character, 2: byte 0 and a scan code
  std::uint8_t bytes[2] = {0, 0};

  static constexpr KeyString byte(std::uint8_t b) { return {1, {b, 0}}; }
  static constexpr KeyString scan(std::uint8_t code) { return {2, {0, code}}; }

  constexpr bool empty() const { return size == 0; }
  constexpr bool is_byte(std::uint8_t b) const { return size == 1 && bytes[0] == b; }
  constexpr bool is_scan(std::uint8_t code) const { return size == 2 && bytes[1] == code; }
  friend constexpr bool operator==(const KeyString& a, const KeyString& b) {
    return a.size == b.size && (a.size < 1 || a.bytes[0] == b.bytes[0]) && (a.size < 2 || a.bytes[1] == b.bytes[1]);
  }
};

inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEscape = 27;
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
// The PC scan codes of the keys without a character; F1..F10 are kScanF1 + 0..9.
inline constexpr std::uint8_t kScanLeft = 75;
inline constexpr std::uint8_t kScanRight = 77;
inline constexpr std::uint8_t kScanUp = 72;
inline constexpr std::uint8_t kScanDown = 80;
inline constexpr std::uint8_t kScanHome = 71;
inline constexpr std::uint8_t kScanEnd = 79;
inline constexpr std::uint8_t kScanPageUp = 73;
inline constexpr std::uint8_t kScanPageDown = 81;
inline constexpr std::uint8_t kScanInsert = 82;
inline constexpr std::uint8_t kScanDelete = 83;
inline constexpr std::uint8_t kScanF1 = 59;
constexpr std::uint8_t scan_f(int n) { return static_cast<std::uint8_t>(kScanF1 + n - 1); }  // F1..F10

class KeyQueue {
 public:
  void push(KeyString key) { keys_.push_back(key); }
  KeyString pop() {
    if (keys_.empty()) return {};
    KeyString k = keys_.front();
    keys_.pop_front();
    return k;
  }
  bool empty() const { return keys_.empty(); }
  void clear() { keys_.clear(); }

  void request_break() { break_requested_ = true; }
  bool break_requested() const { return break_requested_; }

  // A platform's wait for a key: calls `wait_once` (block for input, then take it into this
  // queue) until a key is queued or a break is requested. A break request already made does
  // not count again: the prompt waits for a key.
  template <class WaitOnce>
  void wait_for_key_or_break(WaitOnce&& wait_once) {
    const bool break_before = break_requested_;
    while (empty() && (break_before || !break_requested_)) wait_once();
  }

 private:
  std::deque<KeyString> keys_;
  bool break_requested_ = false;
};

}  // namespace course
