// Extended-precision arithmetic of the answer checks. Expressions are evaluated with a
// 64-bit significand and rounded (to nearest, ties to even) only when stored; every store
// checks its range first, because converting an out-of-range value is undefined behaviour.
#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>

namespace course {

// A value with a 64-bit significand. On x86-64 this is the 80-bit long double; other
// targets would need a software version with the same rounding, so long double stays here.
class Extended {
 public:
  static_assert(LDBL_MANT_DIG == 64, "Extended needs the 80-bit extended format");

  constexpr Extended() = default;
  constexpr Extended(float v) : v_(v) {}            // NOLINT: exact
  constexpr Extended(double v) : v_(v) {}           // NOLINT: exact
  constexpr Extended(int v) : v_(v) {}              // NOLINT: exact
  constexpr Extended(std::int64_t v) : v_(static_cast<long double>(v)) {}  // NOLINT: exact below 2^64

  // value * 2^exponent, exact for a 64-bit significand and an exponent in range.
  static Extended scaled(std::uint64_t significand, int exponent);

  friend Extended operator+(Extended a, Extended b) { return Extended(a.v_ + b.v_); }
  friend Extended operator-(Extended a, Extended b) { return Extended(a.v_ - b.v_); }
  friend Extended operator*(Extended a, Extended b) { return Extended(a.v_ * b.v_); }
  friend Extended operator-(Extended a) { return Extended(-a.v_); }
  friend bool operator==(Extended a, Extended b) { return a.v_ == b.v_; }
  friend bool operator<(Extended a, Extended b) { return a.v_ < b.v_; }
  friend bool operator<=(Extended a, Extended b) { return a.v_ <= b.v_; }
  friend bool operator>(Extended a, Extended b) { return a.v_ > b.v_; }
  friend bool operator>=(Extended a, Extended b) { return a.v_ >= b.v_; }

  bool is_nan() const { return v_ != v_; }

  // For printing and tests only: the nearest double (infinite beyond the double range,
  // where converting would be undefined).
  double approx() const {
    if (v_ > DBL_MAX) return HUGE_VAL;
    if (v_ < -DBL_MAX) return -HUGE_VAL;
    return static_cast<double>(v_);
  }

 private:
  explicit constexpr Extended(long double v) : v_(v) {}
  friend Extended divide(Extended, Extended);
  friend float store_single(Extended);
  friend double store_double(Extended);
  friend std::int16_t store_int16(Extended);

  long double v_ = 0.0L;
};

// a / b, rounded to 64 bits; b == 0 (also 0 / 0) is error 11.
Extended divide(Extended a, Extended b);

// Rounds to single precision; a value whose rounding exceeds the single range is error 6.
// A value too small in magnitude becomes the nearest single value, possibly 0.
float store_single(Extended x);
// Rounds to double precision, with the same rule for the double range.
double store_double(Extended x);
// Rounds to the nearest whole number (ties to even); outside -32768..32767 is error 6.
std::int16_t store_int16(Extended x);

}  // namespace course
