#include "screen/extended_hardware.hpp"

#include <cmath>
#include <limits>

#include "screen/control.hpp"

namespace course {

namespace {

// From these magnitudes on, rounding to nearest (ties to even) gives infinity: each is the
// midpoint between the largest finite value and the next power of two, and the tie goes
// to the even neighbour, which is the power of two.
constexpr long double kSingleOverflow = 0x1p128L - 0x1p103L;
constexpr long double kDoubleOverflow = 0x1p1024L - 0x1p970L;

}  // namespace

HardwareExtended HardwareExtended::scaled(std::uint64_t significand, int exponent) {
  return HardwareExtended(std::ldexp(static_cast<long double>(significand), exponent));
}

HardwareExtended divide(HardwareExtended a, HardwareExtended b) {
  if (b.v_ == 0.0L) throw ErrorStop{kErrorDivisionByZero};
  return HardwareExtended(a.v_ / b.v_);
}

namespace {

// Rounds to Float; from `limit` on (in magnitude) rounding reaches infinity, which is error
// 6. A NaN can only come from an expression that already overflowed the extended range
// (0 / 0 stops in divide), so it counts as overflow too.
template <typename Float>
Float store(long double v, long double limit) {
  if (!(std::fabs(v) < limit)) throw ErrorStop{kErrorOverflow};
  // Above the largest finite value but below the limit the result is that value; converting
  // such a value directly would be undefined behaviour.
  constexpr Float kMax = std::numeric_limits<Float>::max();
  if (v > kMax) return kMax;
  if (v < -kMax) return -kMax;
  return static_cast<Float>(v);
}

}  // namespace

float store_single(HardwareExtended x) { return store<float>(x.v_, kSingleOverflow); }

double store_double(HardwareExtended x) { return store<double>(x.v_, kDoubleOverflow); }

std::int16_t store_int16(HardwareExtended x) {
  const long double v = x.v_;
  // Exactly the values that round (half to even) into -32768..32767; NaN fails both tests.
  if (!(v >= -32768.5L && v < 32767.5L)) throw ErrorStop{kErrorOverflow};
  // Round the magnitude by hand rather than through the floating-point environment, so the
  // result does not depend on a rounding mode someone else may have set.
  const long double magnitude = std::fabs(v);
  long double whole = std::floor(magnitude);
  const long double fraction = magnitude - whole;  // exact: the bits below the unit
  if (fraction > 0.5L || (fraction == 0.5L && std::fmod(whole, 2.0L) != 0.0L)) whole += 1.0L;
  const int result = static_cast<int>(whole);
  return static_cast<std::int16_t>(v < 0 ? -result : result);
}

}  // namespace course
