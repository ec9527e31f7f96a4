// The x87 80-bit long double as the Extended of the answer checks: exact only where that
// format runs at 64-bit precision (see cmake/extended.cmake). Included by arithmetic.hpp,
// and the one place besides its .cpp where long double appears.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "screen/extended_bits.hpp"

namespace course {

class HardwareExtended {
 public:
  static_assert(LDBL_MANT_DIG == 64, "HardwareExtended needs the 80-bit extended format");

  constexpr HardwareExtended() = default;
  constexpr HardwareExtended(float v) : v_(v) {}                                   // NOLINT: exact
  constexpr HardwareExtended(double v) : v_(v) {}                                  // NOLINT: exact
  constexpr HardwareExtended(int v) : v_(v) {}                                     // NOLINT: exact
  constexpr HardwareExtended(std::int64_t v) : v_(static_cast<long double>(v)) {}  // NOLINT: exact

  // significand * 2^exponent, rounded once (exact for an exponent in range).
  static HardwareExtended scaled(std::uint64_t significand, int exponent);

  static HardwareExtended from_bits(ExtendedBits b) {
    unsigned char raw[sizeof(long double)] = {};
    std::memcpy(raw, &b.significand, 8);
    std::memcpy(raw + 8, &b.sign_exponent, 2);
    HardwareExtended x;
    std::memcpy(&x.v_, raw, sizeof raw);
    return x;
  }
  ExtendedBits bits() const {
    unsigned char raw[sizeof(long double)];
    std::memcpy(raw, &v_, sizeof raw);
    ExtendedBits b;
    std::memcpy(&b.significand, raw, 8);
    std::memcpy(&b.sign_exponent, raw + 8, 2);
    return b;
  }

  friend HardwareExtended operator+(HardwareExtended a, HardwareExtended b) { return HardwareExtended(a.v_ + b.v_); }
  friend HardwareExtended operator-(HardwareExtended a, HardwareExtended b) { return HardwareExtended(a.v_ - b.v_); }
  friend HardwareExtended operator*(HardwareExtended a, HardwareExtended b) { return HardwareExtended(a.v_ * b.v_); }
  friend HardwareExtended operator-(HardwareExtended a) { return HardwareExtended(-a.v_); }
  friend bool operator==(HardwareExtended a, HardwareExtended b) { return a.v_ == b.v_; }
  friend bool operator<(HardwareExtended a, HardwareExtended b) { return a.v_ < b.v_; }
  friend bool operator<=(HardwareExtended a, HardwareExtended b) { return a.v_ <= b.v_; }
  friend bool operator>(HardwareExtended a, HardwareExtended b) { return a.v_ > b.v_; }
  friend bool operator>=(HardwareExtended a, HardwareExtended b) { return a.v_ >= b.v_; }

  bool is_nan() const { return v_ != v_; }

  // For printing and tests only: the nearest double (infinite beyond the double range,
  // where converting would be undefined).
  double approx() const {
    if (v_ > DBL_MAX) return HUGE_VAL;
    if (v_ < -DBL_MAX) return -HUGE_VAL;
    return static_cast<double>(v_);
  }

 private:
  explicit constexpr HardwareExtended(long double v) : v_(v) {}
  friend HardwareExtended divide(HardwareExtended, HardwareExtended);
  friend float store_single(HardwareExtended);
  friend double store_double(HardwareExtended);
  friend std::int16_t store_int16(HardwareExtended);

  long double v_ = 0.0L;
};

HardwareExtended divide(HardwareExtended a, HardwareExtended b);
float store_single(HardwareExtended x);
double store_double(HardwareExtended x);
std::int16_t store_int16(HardwareExtended x);

}  // namespace course
