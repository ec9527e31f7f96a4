#include "screen/number_format.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "screen/bit_cast.hpp"
#include "screen/number_bignum.hpp"

namespace course {

namespace {

using detail::BigUnsigned;

constexpr int kSignificantDigits = 16;

// The exact value of a finite, positive double as a decimal digit string (no leading zero)
// and the power of ten of its first digit. Every double is m * 2^e, and for e < 0 that is
// m * 5^-e * 10^e, so its decimal expansion is finite and can be had exactly.
struct ExactDecimal {
  std::string digits;
  int leading_exponent = 0;
};

ExactDecimal exact_decimal(double a) {
  const auto bits = bit_cast<std::uint64_t>(a);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;  // the exponent of subnormals
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  BigUnsigned n(mantissa);
  int ten_exponent = 0;
  if (exponent >= 0) {
    n.shift_left(exponent);
  } else {
    for (int i = 0; i < -exponent; ++i) n.multiply_small(5);
    ten_exponent = exponent;
  }
  ExactDecimal r;
  r.digits = n.decimal();
  r.leading_exponent = static_cast<int>(r.digits.size()) - 1 + ten_exponent;
  return r;
}

// Rounds the digits to exactly 16 (half to even on the exact digits), padding with zeros.
void round_to_significant(ExactDecimal& d) {
  std::string& s = d.digits;
  if (s.size() <= kSignificantDigits) {
    s.append(kSignificantDigits - s.size(), '0');
    return;
  }
  const char first_dropped = s[kSignificantDigits];
  const bool rest_nonzero = s.find_first_not_of('0', kSignificantDigits + 1) != std::string::npos;
  s.resize(kSignificantDigits);
  const bool odd = (s.back() - '0') % 2 != 0;
  if (first_dropped > '5' || (first_dropped == '5' && (rest_nonzero || odd))) {
    int i = kSignificantDigits - 1;
    while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++s[static_cast<std::size_t>(i)];
    } else {  // 9999999999999999 became 10^16
      s = "1" + std::string(kSignificantDigits - 1, '0');
      ++d.leading_exponent;
    }
  }
}

// Drops zeros at the end of the digits after a point, and the point if nothing follows.
void drop_trailing_zeros(std::string& s) {
  if (s.find('.') == std::string::npos) return;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
}

}  // namespace

std::string format_number(double x) {
  if (x == 0.0) return " 0 ";  // negative zero too
  std::string out(1, std::signbit(x) ? '-' : ' ');
  const double a = std::fabs(x);
  // Stored values are finite (every store checks its range); this only keeps the text
  // defined for a value that bypassed the stores.
  if (!std::isfinite(a)) return out + (std::isnan(a) ? "NAN " : "INF ");

  if (a < 1e16 && a == std::floor(a)) {
    return out + std::to_string(static_cast<std::uint64_t>(a)) + ' ';
  }

  ExactDecimal d = exact_decimal(a);
  round_to_significant(d);
  // The value is now D * 10^e with D the 16 digits.
  const int e = d.leading_exponent - (kSignificantDigits - 1);
  std::string body;
  if (e <= 0 && -e <= kSignificantDigits) {
    const int before_point = kSignificantDigits + e;
    if (before_point > 0) {
      body = d.digits.substr(0, static_cast<std::size_t>(before_point)) + '.' +
             d.digits.substr(static_cast<std::size_t>(before_point));
    } else {
      body = '.' + std::string(static_cast<std::size_t>(-before_point), '0') + d.digits;
    }
    drop_trailing_zeros(body);
  } else {
    body = d.digits.substr(0, 1) + '.' + d.digits.substr(1);
    drop_trailing_zeros(body);
    const int shown = d.leading_exponent;
    const std::string magnitude = std::to_string(std::abs(shown));
    body += 'E';
    body += shown < 0 ? '-' : '+';
    body += std::string(3 - magnitude.size(), '0') + magnitude;
  }
  return out + body + ' ';
}

}  // namespace course
