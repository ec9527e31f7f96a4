#include "screen/number_syntax.hpp"

#include <cstddef>
#include <cstdint>

#include "screen/number_bignum.hpp"

namespace course {

namespace {

using detail::BigUnsigned;

constexpr int kMaxDigits = 18;  // more digits in total read as 0
constexpr int kMaxWrittenExponent = 324;
constexpr int kMaxPower = 306;      // the power of ten applied to the digit string
constexpr int kMaxExactPower = 27;  // 10^27 = 2^27 * 5^27 still fits a 64-bit significand

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The value of `c` as a digit of `base` (2, 8 or 16), or -1. Only ASCII counts: the entry
// is code page 866, and its letters beyond ASCII are foreign characters.
int digit_in_base(char c, int base) {
  int d = -1;
  if (c >= '0' && c <= '9') {
    d = c - '0';
  } else if (c >= 'A' && c <= 'F') {
    d = c - 'A' + 10;
  } else if (c >= 'a' && c <= 'f') {
    d = c - 'a' + 10;
  }
  return d < base ? d : -1;
}

// `rest` is what follows the ampersand.
Extended parse_based(std::string_view rest) {
  if (rest.empty()) return Extended(0);
  int base = 0;
  std::size_t i = 1;
  switch (rest[0]) {
    case 'H':
    case 'h': base = 16; break;
    case 'O':
    case 'o':
    case 'Q':
    case 'q': base = 8; break;
    case 'B':
    case 'b': base = 2; break;
    default:
      if (!is_digit(rest[0])) return Extended(0);
      base = 8;
      i = 0;
  }
  std::uint32_t value = 0;
  bool any_digit = false;
  for (; i < rest.size(); ++i) {
    const int d = digit_in_base(rest[i], base);
    if (d < 0) break;
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(d);
    if (value > 0xFFFF) return Extended(0);
    any_digit = true;
  }
  if (!any_digit) return Extended(0);
  // Sixteen bits, two's complement: &HFFFF is -1.
  const int signed_value = value >= 0x8000 ? static_cast<int>(value) - 0x10000 : static_cast<int>(value);
  return Extended(signed_value);
}

// a / b (both nonzero), rounded once to a 64-bit significand, to nearest with ties to even.
Extended round_quotient(BigUnsigned a, BigUnsigned b) {
  // Scale so that b <= a < 2b; the quotient is then (a / b) * 2^-shift.
  int shift = b.bit_length() - a.bit_length();
  if (shift > 0) {
    a.shift_left(shift);
  } else {
    b.shift_left(-shift);
  }
  if (compare(a, b) < 0) {
    a.shift_left(1);
    ++shift;
  }
  // Long division, one bit at a time: 64 significand bits, then the halfway bit, then
  // whether anything at all is left.
  std::uint64_t significand = 0;
  for (int i = 0; i < 64; ++i) {
    significand <<= 1;
    if (compare(a, b) >= 0) {
      a.subtract(b);
      significand |= 1;
    }
    a.shift_left(1);
  }
  const bool half = compare(a, b) >= 0;
  if (half) a.subtract(b);
  const bool beyond_half = !a.is_zero();
  int exponent = -shift - 63;
  if (half && (beyond_half || (significand & 1) != 0)) {
    ++significand;
    if (significand == 0) {  // carried out of the top bit
      significand = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return Extended::scaled(significand, exponent);
}

// digits * 10^power, rounded once. `digits` is below 10^18 and so exact.
Extended scale_by_ten(std::uint64_t digits, int power) {
  if (digits == 0) return Extended(0);
  if (power >= -kMaxExactPower && power <= kMaxExactPower) {
    // Both factors are exact, so the one multiplication or division rounds once.
    Extended ten_power(1);
    for (int i = 0; i < (power < 0 ? -power : power); ++i) ten_power = ten_power * Extended(10);
    const Extended n(static_cast<std::int64_t>(digits));
    return power >= 0 ? n * ten_power : divide(n, ten_power);
  }
  BigUnsigned numerator(digits);
  BigUnsigned denominator(1);
  if (power > 0) {
    for (int i = 0; i < power; ++i) numerator.multiply_small(10);
  } else {
    denominator = BigUnsigned::power(10, -power);
  }
  return round_quotient(numerator, denominator);
}

Extended parse_decimal(std::string_view s) {
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  std::uint64_t digits = 0;
  int digit_count = 0;
  int after_point = 0;
  auto read_digits = [&](bool fraction) {
    for (; i < s.size() && is_digit(s[i]); ++i) {
      if (++digit_count > kMaxDigits) return;
      digits = digits * 10 + static_cast<std::uint64_t>(s[i] - '0');
      if (fraction) ++after_point;
    }
  };
  read_digits(false);
  if (i < s.size() && s[i] == '.') {
    ++i;
    read_digits(true);
  }
  if (digit_count == 0 || digit_count > kMaxDigits) return Extended(0);

  int written_exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
    ++i;
    bool exponent_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      exponent_negative = s[i] == '-';
      ++i;
    }
    int exponent_digits = 0;
    for (; i < s.size() && is_digit(s[i]); ++i) {
      ++exponent_digits;
      // Saturate: any value past the limit reads as 0 anyway.
      if (written_exponent <= kMaxWrittenExponent) written_exponent = written_exponent * 10 + (s[i] - '0');
    }
    if (exponent_digits == 0 || written_exponent > kMaxWrittenExponent) return Extended(0);
    if (exponent_negative) written_exponent = -written_exponent;
  }
  const int power = written_exponent - after_point;
  if (power < -kMaxPower || power > kMaxPower) return Extended(0);
  const Extended magnitude = scale_by_ten(digits, power);
  return negative ? -magnitude : magnitude;
}

}  // namespace

Extended parse_number(std::string_view entry) {
  std::size_t start = 0;
  while (start < entry.size() && entry[start] == ' ') ++start;
  entry.remove_prefix(start);
  if (!entry.empty() && entry[0] == '&') return parse_based(entry.substr(1));
  return parse_decimal(entry);
}

}  // namespace course
