/*
 * Checks how extended-precision results are narrowed to single, double and 16-bit integer values,
 * and how division treats a zero divisor. Most inputs are built with Extended::scaled(m, e), which
 * is m times 2^e, so that they sit exactly on a rounding tie or one step beside it. Errors arrive
 * as a thrown ErrorStop, which error_of turns into a number that can be compared, with 0 for a
 * normal return. Infinity and NaN are made by real overflowing arithmetic, as an expression would
 * make them.
 */
#include "screen/arithmetic.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "screen/control.hpp"

namespace course {
namespace {

// The error number that `f` stops with, or 0.
template <typename F>
int error_of(F f) {
  // Only ErrorStop is caught; another exception type leaves the helper and fails the test instead
  // of passing for "no error".
  try {
    f();
  } catch (const ErrorStop& e) {
    return e.number;
  }
  return 0;
}

// Beyond the extended range, as an overflowing expression gives it.
Extended infinity() {
  // 2^16383 is the highest power of two the extended format holds, so `big` itself is still
  // finite. The product, 2^32766, is what overflows.
  const Extended big = Extended::scaled(1, 16383);
  return big * big;
}

// The expectation matters because infinity stops the stores with the same error number: without
// it, a value that was not a NaN could go unnoticed in the callers.
Extended nan() {
  const Extended n = infinity() - infinity();  // NOLINT(misc-redundant-expression): the NaN of inf - inf
  EXPECT_TRUE(n.is_nan());
  return n;
}

// 2^128 - 2^103 is the midpoint between FLT_MAX and 2^128; ties go to the even 2^128.
const Extended kSingleLimit = Extended::scaled((std::uint64_t{1} << 25) - 1, 103);
// The largest extended value below that limit: 2^128 - 2^103 - 2^64.
const Extended kBelowSingleLimit = Extended::scaled(~std::uint64_t{0} - (std::uint64_t{1} << 39), 64);

TEST(ArithmeticStoreSingle, KeepsRangeAndRoundsToNearest) {
  struct Case {
    const char* what;
    Extended x;
    float expected;
  };
  // The upward tie is 1 + 3 * 2^-24, halfway between 1 + 2^-23 and 1 + 2^-22. The second has the
  // even significand, which is 1 + 2 * FLT_EPSILON. Together with the downward tie this tells
  // ties-to-even from always rounding ties one way.
  const Case cases[] = {
      {"largest single", Extended(FLT_MAX), FLT_MAX},
      {"3.4028235e38 read as a double", Extended(3.4028235e38), FLT_MAX},
      {"just below the limit rounds down to FLT_MAX", kBelowSingleLimit, FLT_MAX},
      {"negative just below the limit", -kBelowSingleLimit, -FLT_MAX},
      {"0.1 in double rounds to 0.1f", Extended(0.1), 0.1f},
      // 1 + 2^-24 is halfway between 1 and the next single: ties go to the even 1.
      {"tie to even, down", Extended::scaled((std::uint64_t{1} << 24) + 1, -24), 1.0f},
      {"tie to even, up", Extended::scaled((std::uint64_t{1} << 24) + 3, -24), 1.0f + 2 * FLT_EPSILON},
      {"smallest subnormal", Extended::scaled(1, -149), std::numeric_limits<float>::denorm_min()},
      {"half the smallest subnormal is a tie, to 0", Extended::scaled(1, -150), 0.0f},
      {"just above half rounds up", Extended::scaled(3, -151), std::numeric_limits<float>::denorm_min()},
      {"tiny", Extended::scaled(1, -1000), 0.0f},
  };
  for (const Case& c : cases) {
    float got = 0;
    EXPECT_EQ(error_of([&] { got = store_single(c.x); }), 0) << c.what;
    EXPECT_EQ(got, c.expected) << c.what;
  }
  // Needs signbit, since -0.0f == 0.0f would let a lost sign pass.
  EXPECT_TRUE(std::signbit(store_single(-Extended::scaled(1, -1000)))) << "a tiny negative keeps its sign";
}

TEST(ArithmeticStoreSingle, OverflowIsError6) {
  // The limit itself must overflow, as its tie goes to 2^128, while the value one extended step
  // below it is stored as FLT_MAX in the test above.
  const Extended cases[] = {
      kSingleLimit,
      -kSingleLimit,
      Extended(1e39),
      Extended(-1e39),
      Extended(DBL_MAX) * Extended(DBL_MAX),  // beyond double, still extended
      infinity(),
      -infinity(),
  };
  for (const Extended& x : cases) {
    EXPECT_EQ(error_of([&] { store_single(x); }), kErrorOverflow) << x.approx();
  }
  // Infinity minus infinity: only an overflowed expression gives a NaN.
  EXPECT_EQ(error_of([&] { store_single(nan()); }), kErrorOverflow);
}

TEST(ArithmeticStoreDouble, RangeAndRounding) {
  // 2^1024 - 2^970 is the midpoint between DBL_MAX and 2^1024.
  const Extended limit = Extended::scaled((std::uint64_t{1} << 54) - 1, 970);
  // (2^64 - 1 - 2^10) * 2^960 is 2^1024 - 2^970 - 2^960, one extended step below the limit, so it
  // must round down and not overflow.
  const Extended below_limit = Extended::scaled(~std::uint64_t{0} - (std::uint64_t{1} << 10), 960);
  EXPECT_EQ(error_of([&] { store_double(limit); }), kErrorOverflow);
  EXPECT_EQ(error_of([&] { store_double(-limit); }), kErrorOverflow);
  EXPECT_EQ(store_double(below_limit), DBL_MAX);
  EXPECT_EQ(store_double(-below_limit), -DBL_MAX);
  EXPECT_EQ(store_double(Extended(0.1f)), static_cast<double>(0.1f));
  EXPECT_EQ(store_double(Extended::scaled((std::uint64_t{1} << 53) + 1, -53)), 1.0) << "tie to even";
  // The quotient is rounded twice, to 64 bits and then to 53. The bits of 1/3 alternate, so the
  // first rounding lands nowhere near a tie and the result equals the direct double division.
  EXPECT_EQ(store_double(divide(Extended(1), Extended(3))), 1.0 / 3.0);
  EXPECT_EQ(store_double(Extended::scaled(1, -1075)), 0.0) << "tiny: a tie between 0 and the least subnormal";
  EXPECT_EQ(store_double(Extended::scaled(1, -1074)), std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(error_of([&] { store_double(infinity()); }), kErrorOverflow);
  EXPECT_EQ(error_of([&] { store_double(nan()); }), kErrorOverflow);
}

TEST(ArithmeticStoreInt16, RoundsHalfToEvenWithinRange) {
  struct Case {
    Extended x;
    int expected;  // 0 marks error 6 when `overflow` is set
    bool overflow;
  };
  // The range is judged after rounding. -32768.5 is a tie that goes to the even -32768 and fits,
  // while 32767.5 goes to 32768 and overflows; -32768.6 rounds to -32769 and overflows too.
  const Case cases[] = {
      {Extended(2.5), 2, false},
      {Extended(3.5), 4, false},
      {Extended(-2.5), -2, false},
      {Extended(-3.5), -4, false},
      {Extended(0.5), 0, false},
      {Extended(1.5), 2, false},
      {Extended(2.4999999), 2, false},
      {Extended(2.5000001), 3, false},
      {Extended(-0.3), 0, false},
      {Extended::scaled(1, -1000), 0, false},
      {Extended(32767.4), 32767, false},
      {Extended(32767), 32767, false},
      {Extended(-32768.5), -32768, false},
      {Extended(-32768), -32768, false},
      {Extended(32767.5), 0, true},
      {Extended(-32768.6), 0, true},
      {Extended(-32769.5), 0, true},
      {Extended(1e10), 0, true},
      {Extended(-1e300) * Extended(1e300), 0, true},
  };
  for (const Case& c : cases) {
    int got = 0;
    const int error = error_of([&] { got = store_int16(c.x); });
    if (c.overflow) {
      EXPECT_EQ(error, kErrorOverflow) << c.x.approx();
    } else {
      EXPECT_EQ(error, 0) << c.x.approx();
      EXPECT_EQ(got, c.expected) << c.x.approx();
    }
  }
  // Just below 32767.5 in extended precision still fits.
  EXPECT_EQ(store_int16(Extended::scaled((std::uint64_t{65535} << 48) - 1, -49)), 32767);
  EXPECT_EQ(error_of([&] { store_int16(nan()); }), kErrorOverflow) << "NaN";
}

TEST(ArithmeticDivide, RoundsOnceAndStopsOnZero) {
  EXPECT_EQ(store_single(divide(Extended(1.0f), Extended(3.0f))), 1.0f / 3.0f);
  EXPECT_EQ(divide(Extended(10), Extended(4)), Extended(2.5));
  // The quotient keeps 64 bits: (2^64 - 1) / 1 is not rounded to 53.
  EXPECT_EQ(divide(Extended::scaled(~std::uint64_t{0}, 0), Extended(1)), Extended::scaled(~std::uint64_t{0}, 0));
  // Zeros of either sign must stop the division. 0 / 0 has to give the same error, not a NaN that
  // a later store would report as an overflow.
  const Extended zeros[] = {Extended(0), Extended(-0.0), Extended(0.0f)};
  for (const Extended& zero : zeros) {
    EXPECT_EQ(error_of([&] { divide(Extended(1), zero); }), kErrorDivisionByZero);
    EXPECT_EQ(error_of([&] { divide(Extended(0), zero); }), kErrorDivisionByZero) << "0 / 0";
  }
}

TEST(ArithmeticScaled, IsExact) {
  EXPECT_EQ(Extended::scaled(3, -1), Extended(1.5));
  EXPECT_EQ(Extended::scaled(1, 127), Extended(0x1p127f));
  // 2^64 - 1 and 2^64 - 2 differ only in the last of 64 bits, and both become 2^64 as doubles.
  // They compare unequal only if neither scaled nor the comparison drops to 53 bits.
  EXPECT_FALSE(Extended::scaled(~std::uint64_t{0}, 0) == Extended::scaled(~std::uint64_t{0} - 1, 0));
}

}  // namespace
}  // namespace course
