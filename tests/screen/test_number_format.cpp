#include "screen/number_format.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>

namespace course {
namespace {

struct FormatCase {
  double x;
  const char* expected;
};

void expect_formats(const FormatCase* begin, const FormatCase* end) {
  for (const FormatCase* c = begin; c != end; ++c) {
    EXPECT_EQ(format_number(c->x), c->expected) << "x = " << std::hexfloat << c->x;
  }
}

TEST(NumberFormat, SignAndWholeNumbers) {
  const FormatCase cases[] = {
      {0.0, " 0 "},
      {-0.0, " 0 "},
      {-5.0, "-5 "},
      {137.0, " 137 "},
      {12345678.0, " 12345678 "},
      {-32768.0, "-32768 "},
      {128895.0, " 128895 "},
      {9999999999999998.0, " 9999999999999998 "},  // the largest whole double below 10^16
      {1e15, " 1000000000000000 "},
  };
  expect_formats(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, FixedNotationShowsTheStoredValue) {
  const FormatCase cases[] = {
      {0.5, " .5 "},
      {0.125, " .125 "},
      {-0.75, "-.75 "},
      {2.5, " 2.5 "},
      {123.456, " 123.456 "},
      {1.0 / 3.0, " .3333333333333333 "},
      // A single-precision value shows its stored digits, not the ones typed.
      {259.8f, " 259.7999877929688 "},
      {0.1f, " .1000000014901161 "},
      // 0.1 as a double is 0.1000000000000000055..., 16 digits of which are 1 and zeros.
      {0.1, " .1 "},
      // Not whole, and 16 digits before the point: the point goes with nothing after it.
      {1e15 + 0.25, " 1000000000000000 "},
  };
  expect_formats(std::begin(cases), std::end(cases));
}

TEST(NumberFormat, ExponentNotation) {
  const FormatCase cases[] = {
      {1e16, " 1E+016 "},
      {-1e16, "-1E+016 "},
      {123456789012345678.0, " 1.234567890123457E+017 "},
      {1e300, " 1E+300 "},
      {DBL_MAX, " 1.797693134862316E+308 "},
      {FLT_MAX, " 3.402823466385289E+038 "},
      // Below 0.1 the 16 digits no longer fit after the point.
      {0.05, " 5E-002 "},
      {-0.01, "-1E-002 "},
      {0x1.999999999999ap-4 - 0x1p-56, " 9.999999999999999E-002 "},  // the double below 0.1
      {0x1p-9, " 1.953125E-003 "},
      {1e-5, " 1E-005 "},
      {std::numeric_limits<double>::denorm_min(), " 4.940656458412465E-324 "},
  };
  expect_formats(std::begin(cases), std::end(cases));
}

// Each of these doubles has exactly 17 significant digits ending in 5, so rounding to 16 is
// an exact tie and must go to the even digit.
TEST(NumberFormat, ExactTiesRoundToEven) {
  const FormatCase cases[] = {
      {1e15 + 0.5, " 1000000000000000 "},
      {1e15 + 1.5, " 1000000000000002 "},
      {1e15 + 2.5, " 1000000000000002 "},
      {1e15 + 3.5, " 1000000000000004 "},
      {13109.0 / 131072.0, " .1000137329101562 "},      // .10001373291015625
      {13111.0 / 131072.0, " .1000289916992188 "},      // .10002899169921875
      {2625.0 / 262144.0, " 1.001358032226562E-002 "},  // .010013580322265625
      {2623.0 / 262144.0, " 1.000595092773438E-002 "},  // .010005950927734375
  };
  expect_formats(std::begin(cases), std::end(cases));
}

// Rounding up through a run of nines moves the first digit into the next decade.
TEST(NumberFormat, RoundingCarriesIntoTheExponent) {
  const FormatCase cases[] = {
      {1e-7, " 1E-007 "},  // stored as 9.99999999999999954748...E-008
      {1e24, " 1E+024 "},  // stored as 999999999999999983222784
      {4503599627370495.5, " 4503599627370496 "},
  };
  expect_formats(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace course
