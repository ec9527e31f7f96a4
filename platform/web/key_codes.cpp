#include "platform/web/key_codes.hpp"

#include <cstdint>

#include "screen/cp866.hpp"

namespace course::web {

void push_key_code(int code, KeyQueue& keys) {
  if (code == kBreakCode) {
    keys.request_break();
  } else if (code > kScanBase && code <= kScanBase + 255) {
    keys.push(KeyString::scan(static_cast<std::uint8_t>(code - kScanBase)));
  } else if (code >= 0 && code < 32) {
    keys.push(KeyString::byte(static_cast<std::uint8_t>(code)));
  } else if (code >= 32 && code < kScanBase) {
    const int byte = cp866_code(static_cast<char32_t>(code));
    if (byte >= 32) keys.push(KeyString::byte(static_cast<std::uint8_t>(byte)));
  }
}

}  // namespace course::web
