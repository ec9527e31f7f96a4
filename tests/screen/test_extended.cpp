// The software Extended against the x87 unit: a table of the cases where rounding is hard,
// then millions of random ones. Both must agree to the bit; a NaN only has to be a NaN.
// Without the unit, the same random cases must give the bits they give on x86-64.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "tests/support/extended_diff.hpp"

namespace course::test {
namespace {

// Seed and count decide the sequence of random cases, and with it the digest in the last test:
// changing either calls for a new digest taken on x86-64.
constexpr std::uint64_t kRandomSeed = 20261224;
constexpr int kRandomCases = 3'000'000;

#if COURSE_HAVE_X87_EXTENDED
// The significand has an explicit integer bit at position 63, so a normal number has kTop set and
// one ulp of 1.0 is 2^-63. The bias turns exponent 0 into the field 0x3FFF.
constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};
constexpr int kBias = 16383;

// sign, unbiased exponent of the integer bit, significand; exponent -16383 is the subnormal field.
ExtendedBits v(int sign, int exponent, std::uint64_t significand) {
  // The exponent must lie between -16383 and 16384, so that its field stays within 15 bits and
  // does not run into the sign bit. For -1, v(1, 0, kTop), the upper word is 0xBFFF.
  return canonical(static_cast<std::uint16_t>((sign != 0 ? 0x8000 : 0) | (exponent + kBias)), significand);
}
const ExtendedBits kOne = v(0, 0, kTop);
const ExtendedBits kZero = {0, 0};
const ExtendedBits kNegativeZero = {0x8000, 0};
// The exponent field is 0x7FFE, the last one below infinity and NaN, and all significand bits are
// set, so rounding up by one ulp leaves the range.
const ExtendedBits kMax = v(0, kBias, kOnes);
const ExtendedBits kMinNormal = v(0, 1 - kBias, kTop);
// The lowest significand bit with exponent field 0 is worth 2^-16445; kMinNormal, with field 1, is
// 2^63 times as large.
const ExtendedBits kMinSubnormal = {0, 1};
const ExtendedBits kInfinity = {0x7FFF, kTop};
// With field 0x7FFF the integer bit alone means infinity; bit 62 added to it makes a quiet NaN.
const ExtendedBits kNaN = {0x7FFF, kTop | (kTop >> 1)};

// These helpers fill ExtendedCase by position: operation, two operands, raw bits, exponent. What
// an operation does not take stays zero, so a new member in that struct has to be matched in all
// four of them.
ExtendedCase binary(ExtendedOp op, ExtendedBits a, ExtendedBits b) { return {op, a, b, 0, 0}; }
ExtendedCase unary(ExtendedOp op, ExtendedBits a) { return {op, a, {}, 0, 0}; }
ExtendedCase from_raw(ExtendedOp op, std::uint64_t raw) { return {op, {}, {}, raw, 0}; }
// Stands for significand * 2^exponent with the significand read as an integer, not with the point
// after its top bit as in v: significand 1 with exponent -16445 is the least subnormal.
ExtendedCase scaled(std::uint64_t significand, int exponent) {
  return {ExtendedOp::kScaled, {}, {}, significand, exponent};
}
// memcpy takes the bit pattern without breaking the aliasing rules, and it keeps the sign of -0.0,
// which a numeric conversion to an integer would lose.
std::uint64_t double_bits(double d) {
  std::uint64_t r = 0;
  std::memcpy(&r, &d, sizeof r);
  return r;
}
// The copy goes through a 32-bit integer, so sizeof r matches the float, and widening on return
// leaves the upper half zero.
std::uint64_t float_bits(float f) {
  std::uint32_t r = 0;
  std::memcpy(&r, &f, sizeof r);
  return r;
}
// Every finite double is exact in the extended format, so 32767.5 or -0.5 arrives unrounded. The
// operand does pass through the conversion of the type under test, which has cases of its own in
// the table.
ExtendedBits of(double d) { return SoftwareExtended(d).bits(); }

// The name is printed when a case fails. The outcome it words is not evaluated; the unit's result
// is what counts.
struct NamedCase {
  const char* name;
  ExtendedCase c;
};

std::vector<NamedCase> adversarial_cases() {
  using O = ExtendedOp;
  // Operands are built from bit positions. One ulp of 1 is 2^-63, so v(0, -64, kTop) is half of
  // it, and (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 is a tie too. For single, kOnes << 39 leaves 25
  // ones, at exponent 127 the value 2^128 - 2^103; for double, kOnes << 10 leaves 54 ones, at
  // exponent 1023 the value 2^1024 - 2^970. For int16, 16 ones at exponent 14 make 32767.5, and
  // kTop with bit 47 at exponent 15 makes 32768.5; one unit in the lowest bit then moves a case
  // off its tie.
  return {
      // Sums: exact ties either way, carries through all 64 bits, cancellation, sticky bits.
      {"1 + half an ulp ties down to even", binary(O::kAdd, kOne, v(0, -64, kTop))},
      {"odd + half an ulp ties up to even", binary(O::kAdd, v(0, 0, kTop | 1), v(0, -64, kTop))},
      {"just over the tie rounds up", binary(O::kAdd, kOne, v(0, -64, kTop | 1))},
      {"all ones + 1 carries into a new top bit", binary(O::kAdd, v(0, 63, kOnes), kOne)},
      {"all ones + a half is a tie that carries", binary(O::kAdd, v(0, 63, kOnes), v(0, -1, kTop))},
      {"far smaller addend leaves only a sticky bit", binary(O::kAdd, kOne, v(0, -200, kOnes))},
      {"far smaller subtrahend rounds back to 1", binary(O::kSubtract, kOne, v(0, -200, kTop))},
      {"1 - just under half an ulp below", binary(O::kSubtract, kOne, v(0, -65, kOnes))},
      {"total cancellation is +0", binary(O::kSubtract, v(1, 5, kTop | 12345), v(1, 5, kTop | 12345))},
      {"-0 + -0 is -0", binary(O::kAdd, kNegativeZero, kNegativeZero)},
      {"+0 + -0 is +0", binary(O::kAdd, kZero, kNegativeZero)},
      {"cancellation to one bit", binary(O::kSubtract, v(0, 0, kTop | 1), kOne)},
      {"borrow across the whole significand", binary(O::kSubtract, v(0, 64, kTop), v(0, 63, kOnes))},
      {"subtraction with a sticky borrow", binary(O::kSubtract, v(0, 2, kTop), v(0, -70, kOnes))},
      {"largest + half its ulp overflows", binary(O::kAdd, kMax, v(0, kBias - 64, kTop))},
      {"largest + largest overflows", binary(O::kAdd, kMax, kMax)},
      {"subnormal + subnormal carries into the normals", binary(O::kAdd, {0, kOnes >> 1}, kMinSubnormal)},
      {"infinity - infinity is invalid", binary(O::kSubtract, kInfinity, kInfinity)},
      {"NaN + 1", binary(O::kAdd, kNaN, kOne)},
      // Products.
      {"(2^64 - 1)^2", binary(O::kMultiply, v(0, 63, kOnes), v(0, 63, kOnes))},
      {"(1 + 2^-32)^2 is an exact tie",
       binary(O::kMultiply, v(0, 0, kTop | (1ull << 31)), v(0, 0, kTop | (1ull << 31)))},
      {"product just above the overflow limit", binary(O::kMultiply, kMax, v(0, 0, kTop | 1))},
      {"largest * 2 overflows", binary(O::kMultiply, kMax, v(0, 1, kTop))},
      {"smallest normal halved is subnormal", binary(O::kMultiply, kMinNormal, v(0, -1, kTop))},
      {"smallest subnormal halved ties to 0", binary(O::kMultiply, kMinSubnormal, v(0, -1, kTop))},
      {"smallest subnormal * 0.75 rounds up", binary(O::kMultiply, kMinSubnormal, v(0, -1, kTop | (kTop >> 1)))},
      {"3 subnormal steps halved tie to 2", binary(O::kMultiply, {0, 3}, v(0, -1, kTop))},
      {"a product far below the subnormals", binary(O::kMultiply, kMinNormal, kMinNormal)},
      {"subnormal times a large factor is normal again", binary(O::kMultiply, {0, 12345}, v(0, 100, kOnes))},
      {"infinity * 0 is invalid", binary(O::kMultiply, kInfinity, kZero)},
      {"negative * -0", binary(O::kMultiply, v(1, 3, kTop), kNegativeZero)},
      // Quotients.
      {"1 / 3", binary(O::kDivide, kOne, v(0, 1, kTop | (kTop >> 1)))},
      {"2 / 3", binary(O::kDivide, v(0, 1, kTop), v(0, 1, kTop | (kTop >> 1)))},
      {"1 / (2^64 - 1)", binary(O::kDivide, kOne, v(0, 63, kOnes))},
      {"(2^64 - 1) / (2^64 - 2)", binary(O::kDivide, v(0, 63, kOnes), v(0, 63, kOnes - 1))},
      {"largest / smallest subnormal overflows", binary(O::kDivide, kMax, kMinSubnormal)},
      {"smallest normal / 2^70 rounds as a subnormal", binary(O::kDivide, v(0, 1 - kBias, kOnes), v(0, 70, kTop))},
      {"0 / -5 is -0", binary(O::kDivide, kZero, v(1, 2, kTop | (kTop >> 2)))},
      {"1 / infinity", binary(O::kDivide, kOne, kInfinity)},
      {"infinity / infinity is invalid", binary(O::kDivide, kInfinity, kInfinity)},
      {"1 / 0 is error 11", binary(O::kDivide, kOne, kZero)},
      {"0 / -0 is error 11", binary(O::kDivide, kZero, kNegativeZero)},
      // Conversions in: int64 above 2^53, the ends of the ranges, subnormals, NaN.
      {"int64 2^53 + 1", from_raw(O::kFromInt64, (1ull << 53) + 1)},
      {"int64 largest", from_raw(O::kFromInt64, static_cast<std::uint64_t>(INT64_MAX))},
      {"int64 smallest", from_raw(O::kFromInt64, static_cast<std::uint64_t>(INT64_MIN))},
      {"int -1", from_raw(O::kFromInt, 0xFFFFFFFFu)},
      {"double smallest subnormal", from_raw(O::kFromDouble, 1)},
      {"double largest", from_raw(O::kFromDouble, double_bits(DBL_MAX))},
      {"double -0", from_raw(O::kFromDouble, double_bits(-0.0))},
      {"double signalling NaN is made quiet", from_raw(O::kFromDouble, 0x7FF0000000000001ull)},
      {"float smallest subnormal", from_raw(O::kFromFloat, 1)},
      {"float 0.1", from_raw(O::kFromFloat, float_bits(0.1f))},
      {"float -infinity", from_raw(O::kFromFloat, 0xFF800000u)},
      // scaled.
      {"scaled: 2^64 - 1 into the subnormals", scaled(kOnes, -16445 - 10)},
      {"scaled: half the least subnormal ties to 0", scaled(1, -16446)},
      {"scaled: 3/4 of the least subnormal", scaled(3, -16447)},
      {"scaled: beyond the top", scaled(1, 16384)},
      {"scaled: far beyond the top", scaled(kOnes, 1 << 30)},
      {"scaled: far below the bottom", scaled(kOnes, -(1 << 30))},
      // Stores to single: the overflow limit 2^128 - 2^103 and the subnormal ties.
      {"single: largest", unary(O::kStoreSingle, of(FLT_MAX))},
      {"single: just below the overflow tie", unary(O::kStoreSingle, v(0, 127, (kOnes << 40) | ((1ull << 39) - 1)))},
      {"single: the overflow tie", unary(O::kStoreSingle, v(0, 127, kOnes << 39))},
      {"single: 1 + half an ulp ties to even", unary(O::kStoreSingle, v(0, 0, kTop | (1ull << 39)))},
      {"single: odd + half an ulp ties up", unary(O::kStoreSingle, v(0, 0, kTop | (3ull << 39)))},
      {"single: half the least subnormal ties to 0", unary(O::kStoreSingle, v(0, -150, kTop))},
      {"single: 1.5 least subnormals tie to 2", unary(O::kStoreSingle, v(1, -149, kTop | (kTop >> 1)))},
      {"single: rounding up into the normals", unary(O::kStoreSingle, v(0, -127, kOnes))},
      {"single: an extended subnormal", unary(O::kStoreSingle, kMinSubnormal)},
      {"single: infinity", unary(O::kStoreSingle, kInfinity)},
      {"single: NaN", unary(O::kStoreSingle, kNaN)},
      // Stores to double: the limit 2^1024 - 2^970.
      {"double: the overflow tie", unary(O::kStoreDouble, v(0, 1023, kOnes << 10))},
      {"double: just below the tie", unary(O::kStoreDouble, v(0, 1023, (kOnes << 11) | ((1ull << 10) - 1)))},
      {"double: 1 + half an ulp", unary(O::kStoreDouble, v(0, 0, kTop | (1ull << 10)))},
      {"double: half the least subnormal", unary(O::kStoreDouble, v(0, -1075, kTop))},
      {"double: just over half the least subnormal", unary(O::kStoreDouble, v(1, -1075, kTop | 1))},
      // Stores to int16: the ties at both ends and in between.
      {"int16: 32767.5 is error 6", unary(O::kStoreInt16, of(32767.5))},
      {"int16: just under 32767.5", unary(O::kStoreInt16, v(0, 14, (kOnes << 48) - 1))},
      {"int16: -32768.5 ties to -32768", unary(O::kStoreInt16, of(-32768.5))},
      {"int16: just beyond -32768.5", unary(O::kStoreInt16, v(1, 15, kTop | (1ull << 47) | 1))},
      {"int16: 2.5 ties to 2", unary(O::kStoreInt16, of(2.5))},
      {"int16: 3.5 ties to 4", unary(O::kStoreInt16, of(3.5))},
      {"int16: -0.5 ties to 0", unary(O::kStoreInt16, of(-0.5))},
      {"int16: 0.5 + an ulp", unary(O::kStoreInt16, v(0, -1, kTop | 1))},
      {"int16: tiny", unary(O::kStoreInt16, kMinSubnormal)},
      {"int16: NaN", unary(O::kStoreInt16, kNaN)},
      // The nearest double, for printing.
      {"approx: beyond the double range", unary(O::kApprox, v(0, 1024, kTop))},
      {"approx: a tie", unary(O::kApprox, v(0, 0, kTop | (1ull << 10)))},
      {"approx: -largest", unary(O::kApprox, v(1, kBias, kOnes))},
      // Comparisons.
      {"+0 against -0", binary(O::kCompare, kZero, kNegativeZero)},
      {"NaN against itself", binary(O::kCompare, kNaN, kNaN)},
      {"subnormal against 0", binary(O::kCompare, kMinSubnormal, kNegativeZero)},
      {"-infinity against -largest", binary(O::kCompare, {0xFFFF, kTop}, v(1, kBias, kOnes))},
      {"neighbours", binary(O::kCompare, v(1, 7, kOnes - 1), v(1, 7, kOnes))},
      {"negation of 0", unary(O::kNegate, kZero)},
  };
}

TEST(SoftwareExtended, AgreesWithTheX87UnitOnTheHardCases) {
  for (const NamedCase& n : adversarial_cases()) {
    // An empty string means that both sides agree; otherwise it describes the difference.
    // EXPECT_EQ lets the loop go on, so one run lists all the failing names.
    EXPECT_EQ(extended_difference(n.c), "") << n.name;
  }
}

TEST(SoftwareExtended, AgreesWithTheX87UnitOnMillionsOfRandomCases) {
  OperandSource source(kRandomSeed);
  int differences = 0;
  // The loop gives up after ten differences, so a fault that shows up everywhere does not print
  // millions of messages; the cases after that point are then not run.
  for (int i = 0; i < kRandomCases && differences < 10; ++i) {
    const std::string d = extended_difference(source.next_case(i));
    if (!d.empty()) {
      ++differences;
      ADD_FAILURE() << d;
    }
  }
}

#endif

// Where there is no x87 unit to compare with, the software type must still give the very
// bits it gives on x86-64, where it is proven against the unit: the digest of its outcomes
// on the random cases is the one taken there. (A change of the case generator changes the
// digest; x86-64 then reports the new one.)
TEST(SoftwareExtended, GivesTheSameBitsOnEveryTarget) {
  constexpr std::uint64_t kDigestOnX86 = 0x47fccf490495e591;
  OperandSource source(kRandomSeed);
  std::uint64_t h = 0xCBF29CE484222325ull;
  // h carries over from case to case, so the digest depends on the order of the cases as well as
  // on their outcomes. Only the software type runs here, which lets the test stand outside the
  // #if.
  for (int i = 0; i < kRandomCases; ++i) h = digest(h, run_case<SoftwareExtended>(source.next_case(i)));
  // On failure the new digest is printed in hexadecimal. It may replace kDigestOnX86 only when it
  // comes from an x86-64 run in which the comparisons with the unit pass.
  EXPECT_EQ(h, kDigestOnX86) << std::hex << "digest 0x" << h;
}

}  // namespace
}  // namespace course::test
