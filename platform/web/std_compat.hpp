// Emscripten 3.1.6 (Debian 12) ships a C++ library from before std::bit_cast; its compiler
// has the builtin the standard one is made of. Included ahead of every file of the web build.
#pragma once

#include <version>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
