#include "screen/number_syntax.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string>

#include "screen/arithmetic.hpp"
#include "screen/control.hpp"
#include "tests/support/number_reference.hpp"

namespace course {
namespace {

// The reference value of a decimal text, from the slow exact reference the fuzz target
// uses, independent of the reader and of the target's long double.
Extended reference(const std::string& text) {
  const test::Rounded64 r = test::reference_decimal(text);
  if (r.is_zero) return Extended(0);
  const Extended magnitude = Extended::scaled(r.sig, r.exp);
  return r.negative ? -magnitude : magnitude;
}

struct SyntaxCase {
  const char* entry;
  Extended expected;
};

void expect_reads(const SyntaxCase* begin, const SyntaxCase* end) {
  for (const SyntaxCase* c = begin; c != end; ++c) {
    const Extended got = parse_number(c->entry);
    EXPECT_TRUE(got == c->expected) << "entry \"" << c->entry << "\": got " << got.approx() << ", expected "
                                    << c->expected.approx();
  }
}

TEST(NumberSyntax, DecimalForms) {
  const SyntaxCase cases[] = {
      {"32", Extended(32)},
      {"1e3", Extended(1000)},
      {"  7", Extended(7)},
      {" .5", Extended(0.5)},
      {"-.5", Extended(-0.5)},
      {"+5", Extended(5)},
      {"5.", Extended(5)},
      {"-12.25", Extended(-12.25)},
      {"1D3", Extended(1000)},
      {"1d3", Extended(1000)},
      {"1E+3", Extended(1000)},
      {"25e-2", Extended(0.25)},
      {"1e0005", Extended(100000)},
      {"0.0", Extended(0)},
      // Reading stops at the first character that does not fit.
      {"12abc", Extended(12)},
      {"1.5.2", Extended(1.5)},
      {"1 2", Extended(1)},
      {"1e5e2", Extended(100000)},
      {"3+4", Extended(3)},
      // Code page 866: the Cyrillic letters that look like E and e are foreign characters.
      {"1\x85"
       "3",
       Extended(1)},
      {"1\xA5"
       "3",
       Extended(1)},
  };
  expect_reads(std::begin(cases), std::end(cases));
  EXPECT_EQ(store_single(parse_number("0.032")), 0.032f);
  EXPECT_TRUE(parse_number("0.032") == reference("0.032"));
  EXPECT_TRUE(parse_number("1d-3") == reference("1e-3"));
}

TEST(NumberSyntax, WhatIsNotANumberReadsAsZero) {
  const SyntaxCase cases[] = {
      {"", Extended(0)},
      {"abc", Extended(0)},
      {"   ", Extended(0)},
      {"0,032", Extended(0)},  // a comma is not a decimal point
      {"-", Extended(0)},
      {"+", Extended(0)},
      {".", Extended(0)},
      {"-.", Extended(0)},
      {".e5", Extended(0)},
      {"- 5", Extended(0)},  // blanks only before the sign
      {"--5", Extended(0)},
      {"e5", Extended(0)},
      // An exponent letter must be followed by a digit, or the whole entry reads as 0.
      {"1e", Extended(0)},
      {"1e+", Extended(0)},
      {"1e-", Extended(0)},
      {"12dabc", Extended(0)},
      {"1e 3", Extended(0)},
  };
  expect_reads(std::begin(cases), std::end(cases));
}

TEST(NumberSyntax, EighteenDigitsAtMostLeadingZerosIncluded) {
  const SyntaxCase cases[] = {
      {"123456789012345678", Extended(std::int64_t{123456789012345678})},
      {"999999999999999999", Extended(std::int64_t{999999999999999999})},
      {"1234567890123456789", Extended(0)},
      {"12345678901234567890", Extended(0)},
      {"000000000000000001", Extended(1)},
      {"0000000000000000001", Extended(0)},
      {"123456789.1234567891", Extended(0)},  // the point does not reset the count
      {"0.000000000000000001", Extended(0)},  // the zero before the point counts
      {"-000000000000000000000", Extended(0)},
      {".0000000000000000001", Extended(0)},
  };
  expect_reads(std::begin(cases), std::end(cases));
  EXPECT_TRUE(parse_number(".000000000000000001") == reference("1e-18"));
  EXPECT_TRUE(parse_number("123456789.123456789") == reference("123456789.123456789"));
  EXPECT_TRUE(parse_number("123456789.12345678") == reference("123456789.12345678"));
}

TEST(NumberSyntax, ExponentAndPowerLimits) {
  // The written exponent may reach 324; the power applied to the digit string, 306.
  EXPECT_TRUE(parse_number(".000000000000000001e324") == reference("1e306"));
  EXPECT_TRUE(parse_number(".000000000000000001e325") == Extended(0));
  EXPECT_TRUE(parse_number("1e306") == reference("1e306"));
  EXPECT_TRUE(parse_number("1e307") == Extended(0));
  EXPECT_TRUE(parse_number("1.0e307") == reference("10e306"));  // power 306
  EXPECT_TRUE(parse_number("10e306") == reference("10e306"));
  EXPECT_TRUE(parse_number("1e-306") == reference("1e-306"));
  EXPECT_TRUE(parse_number("1e-307") == Extended(0));
  EXPECT_TRUE(parse_number("0.1e-305") == reference("1e-306"));
  EXPECT_TRUE(parse_number("0.1e-306") == Extended(0));
  EXPECT_TRUE(parse_number("-999999999999999999e306") == reference("-999999999999999999e306"));
  EXPECT_TRUE(parse_number("1e99999999999999999999") == Extended(0));
  EXPECT_TRUE(parse_number("1e-99999999999999999999") == Extended(0));
  EXPECT_TRUE(parse_number("0e307") == Extended(0));
}

// The exact decimal value is rounded once, ties to even: checked against the independent
// reference over every power of ten the reader accepts, on both sides of 10^27.
TEST(NumberSyntax, RoundsOnceAtEveryPower) {
  const char* const digit_strings[] = {
      "1", "3", "13", "123456789012345678", "999999999999999999", "314159265358979323", "100000000000000001", "7"};
  for (const char* digits : digit_strings) {
    for (int power = -306; power <= 306; ++power) {
      const std::string text = std::string(digits) + "e" + std::to_string(power);
      EXPECT_TRUE(parse_number(text) == reference(text)) << text;
    }
  }
  // 3 * 5^27 and 13 * 5^26 have 65 bits, so these are exact ties between two 64-bit
  // significands: the odd ...187 goes up, the even ...562 stays.
  EXPECT_TRUE(parse_number("3e27") == Extended::scaled(11175870895385742188u, 28));
  EXPECT_TRUE(parse_number("13e26") == Extended::scaled(9685754776000976562u, 27));
}

TEST(NumberSyntax, StoredAsSingle) {
  EXPECT_EQ(store_single(parse_number("3.4028235e38")), FLT_MAX);
  EXPECT_EQ(store_single(parse_number("-3.4028235e38")), -FLT_MAX);
  EXPECT_EQ(store_single(parse_number("259.8")), 259.8f);
  EXPECT_EQ(store_single(parse_number("1e-45")), 0x1p-149f);
  EXPECT_EQ(store_single(parse_number("1e-50")), 0.0f);
  // 1e39, and the first eight-digit value past 2^128 - 2^103, where rounding reaches 2^128.
  for (const char* entry : {"1e39", "3.4028236e38", "-3.4028236e38"}) {
    try {
      store_single(parse_number(entry));
      ADD_FAILURE() << entry << " stored in single";
    } catch (const ErrorStop& e) {
      EXPECT_EQ(e.number, kErrorOverflow) << entry;
    }
  }
}

TEST(NumberSyntax, AmpersandBases) {
  const SyntaxCase cases[] = {
      {"&HFFFF", Extended(-1)},
      {"&h7fff", Extended(32767)},
      {"&H8000", Extended(-32768)},
      {"&hAbC", Extended(2748)},
      {"&H10000", Extended(0)},       // 17 bits
      {"&H0000000001", Extended(1)},  // leading zeros add no bits
      {"&H1G", Extended(1)},
      {"&O17", Extended(15)},
      {"&o17", Extended(15)},
      {"&Q17", Extended(15)},
      {"&17", Extended(15)},
      {"&177777", Extended(-1)},
      {"&200000", Extended(0)},
      {"&18", Extended(1)},
      {"&8", Extended(0)},
      {"&B101", Extended(5)},
      {"&b1111111111111111", Extended(-1)},
      {"&B11111111111111111", Extended(0)},
      {"&B12", Extended(1)},
      {"&B2", Extended(0)},
      {"  &H10", Extended(16)},
      {"&X", Extended(0)},
      {"&", Extended(0)},
      {"&H", Extended(0)},
      {"&HG", Extended(0)},
      {"&h-1", Extended(0)},
      {"-&H1", Extended(0)},
      {"&\x8D"
       "1",
       Extended(0)},  // Cyrillic Н is not H
  };
  expect_reads(std::begin(cases), std::end(cases));
}

}  // namespace
}  // namespace course
