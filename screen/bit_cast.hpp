// std::bit_cast where the C++ library has it. The browser build's library (Emscripten 3.1.6,
// Debian 12) is from before it; its compiler has the builtin the standard one is made of.
#pragma once

#include <bit>

namespace course {

#if defined(__cpp_lib_bit_cast)
using std::bit_cast;
#else
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

}  // namespace course
