// The key codes keys.js hands over: a Unicode character (below 32 a control byte), a
// scan code above kScanBase, or the break request.
#pragma once

#include "screen/keys.hpp"

namespace course::web {

inline constexpr int kScanBase = 0x110000;
inline constexpr int kBreakCode = 0x120000;

// Puts the key of `code` into `keys`; characters without a code-page-866 code are dropped.
void push_key_code(int code, KeyQueue& keys);

}  // namespace course::web
