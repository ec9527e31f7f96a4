// The 80-bit extended format as two fields, the form both Extended types can be read and
// written in, so that tests can hold them against each other bit for bit.
#pragma once

#include <cstdint>

namespace course {

struct ExtendedBits {
  std::uint16_t sign_exponent = 0;  // sign in bit 15, biased exponent (bias 16383) below
  std::uint64_t significand = 0;    // 64 bits, the integer bit explicit in bit 63
  friend bool operator==(ExtendedBits, ExtendedBits) = default;
};

}  // namespace course
