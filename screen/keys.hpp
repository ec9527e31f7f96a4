// Keys as the course sees them: one byte for a key with a character, 0 and a scan code for
// a key without one; the queue that the keyboard fills and the break request beside it.
#pragma once

#include <cstdint>
#include <deque>

namespace course {

struct KeyString {
  std::uint8_t size = 0;         // 0: no key, 1: a character, 2: byte 0 and a scan code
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
inline constexpr std::uint8_t kScanLeft = 75;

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

 private:
  std::deque<KeyString> keys_;
  bool break_requested_ = false;
};

}  // namespace course
