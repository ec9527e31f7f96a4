// A slow, exact reference for the reading of a decimal entry, written directly from the
// rules: the exact rational value, one rounding to a 64-bit significand found by bisection on
// exact products, ties to even. Independent of the reader's own big integers and of the
// target's long double; the number reader's fuzz target and its unit test share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace course::test {

// A deliberately plain natural number: base 2^16 digits, so every product and carry fits in
// 32 bits without thought. Independent of the reader's own big integers.
struct Nat {
  std::vector<std::uint32_t> d;  // base 65536, least significant first

  static Nat of(std::uint64_t v) {
    Nat n;
    for (; v != 0; v >>= 16) n.d.push_back(static_cast<std::uint32_t>(v & 0xFFFF));
    return n;
  }
  void normalize() {
    while (!d.empty() && d.back() == 0) d.pop_back();
  }
  bool zero() const { return d.empty(); }
  int bits() const {
    if (d.empty()) return 0;
    int b = static_cast<int>(d.size() - 1) * 16;
    for (std::uint32_t t = d.back(); t != 0; t >>= 1) ++b;
    return b;
  }
};

inline Nat mul(const Nat& a, const Nat& b) {
  Nat r;
  r.d.assign(a.d.size() + b.d.size() + 1, 0);
  for (std::size_t i = 0; i < a.d.size(); ++i) {
    std::uint32_t carry = 0;
    for (std::size_t j = 0; j < b.d.size(); ++j) {
      const std::uint32_t t = r.d[i + j] + a.d[i] * b.d[j] + carry;  // < 2^32
      r.d[i + j] = t & 0xFFFF;
      carry = t >> 16;
    }
    for (std::size_t k = i + b.d.size(); carry != 0; ++k) {
      const std::uint32_t t = r.d[k] + carry;
      r.d[k] = t & 0xFFFF;
      carry = t >> 16;
    }
  }
  r.normalize();
  return r;
}

inline Nat pow_nat(std::uint64_t base, int exponent) {
  Nat r = Nat::of(1);
  for (int i = 0; i < exponent; ++i) r = mul(r, Nat::of(base));
  return r;
}

inline Nat times_pow2(const Nat& a, int exponent) {
  Nat p;
  p.d.assign(static_cast<std::size_t>(exponent / 16) + 1, 0);
  p.d.back() = std::uint32_t{1} << (exponent % 16);
  return mul(a, p);
}

inline int cmp(const Nat& a, const Nat& b) {
  if (a.d.size() != b.d.size()) return a.d.size() < b.d.size() ? -1 : 1;
  for (std::size_t i = a.d.size(); i-- > 0;) {
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
  }
  return 0;
}

// Compares s * 2^e * den with num, exactly.
inline int cmp_scaled(const Nat& s, int e, const Nat& den, const Nat& num) {
  if (e >= 0) return cmp(times_pow2(mul(s, den), e), num);
  return cmp(mul(s, den), times_pow2(num, -e));
}

// A value with a 64-bit significand as the reference sees it: sig * 2^exp, or zero.
struct Rounded64 {
  bool is_zero = true;
  bool negative = false;
  std::uint64_t sig = 0;
  int exp = 0;
};

// num / den rounded once to a 64-bit significand, ties to even, by bisection.
inline Rounded64 round64(const Nat& num, const Nat& den) {
  Rounded64 r;
  if (num.zero()) return r;
  r.is_zero = false;
  const Nat low = Nat::of(std::uint64_t{1} << 63);
  int e = num.bits() - den.bits() - 66;
  // Smallest step up to the binade: the first e with num < 2^64 * 2^e * den.
  const Nat high = mul(Nat::of(std::uint64_t{1} << 32), Nat::of(std::uint64_t{1} << 32));
  while (cmp_scaled(high, e, den, num) <= 0) ++e;
  if (cmp_scaled(low, e, den, num) > 0) std::abort();  // the binade search is broken
  // Largest s in [2^63, 2^64) with s * 2^e * den <= num.
  std::uint64_t lo = std::uint64_t{1} << 63;
  std::uint64_t hi = ~std::uint64_t{0};
  while (lo < hi) {
    const std::uint64_t mid = lo + (hi - lo) / 2 + 1;
    if (cmp_scaled(Nat::of(mid), e, den, num) <= 0) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  // Compare num with the midpoint (s + 1/2) * 2^e * den, i.e. 2num with (2s + 1) * 2^e * den.
  const Nat twice_s_plus_1 = [&] {
    Nat t = mul(Nat::of(lo), Nat::of(2));
    t.d[0] += 1;  // 2s is even, so no carry
    return t;
  }();
  const int c = cmp_scaled(twice_s_plus_1, e, den, mul(num, Nat::of(2)));
  const bool up = c < 0 || (c == 0 && (lo & 1) != 0);
  r.sig = lo;
  r.exp = e;
  if (up) {
    if (lo == ~std::uint64_t{0}) {
      r.sig = std::uint64_t{1} << 63;
      r.exp = e + 1;
    } else {
      r.sig = lo + 1;
    }
  }
  return r;
}

inline bool is_dec(unsigned char c) { return c >= '0' && c <= '9'; }

// The rules for a decimal entry, read in one pass over the text.
inline Rounded64 reference_decimal(std::string_view s) {
  Rounded64 zero;
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  } else if (i < s.size() && s[i] == '+') {
    ++i;
  }
  std::string mantissa;  // all digits, before and after the point
  int fraction_digits = 0;
  while (i < s.size() && is_dec(static_cast<unsigned char>(s[i]))) mantissa += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && is_dec(static_cast<unsigned char>(s[i]))) {
      mantissa += s[i++];
      ++fraction_digits;
    }
  }
  if (mantissa.empty() || mantissa.size() > 18) return zero;
  long long written = 0;
  if (i < s.size() && std::strchr("EeDd", s[i]) != nullptr && s[i] != '\0') {
    ++i;
    bool exp_negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) exp_negative = s[i++] == '-';
    std::string exp_digits;
    while (i < s.size() && is_dec(static_cast<unsigned char>(s[i]))) exp_digits += s[i++];
    if (exp_digits.empty()) return zero;
    const std::size_t nz = exp_digits.find_first_not_of('0');
    const std::string significant = nz == std::string::npos ? "0" : exp_digits.substr(nz);
    if (significant.size() > 3 || std::stoi(significant) > 324) return zero;
    written = std::stoi(significant);
    if (exp_negative) written = -written;
  }
  const long long power = written - fraction_digits;
  if (power < -306 || power > 306) return zero;
  const Nat n = Nat::of(std::stoull(mantissa));
  const Nat num = power >= 0 ? mul(n, pow_nat(10, static_cast<int>(power))) : n;
  const Nat den = power >= 0 ? Nat::of(1) : pow_nat(10, static_cast<int>(-power));
  Rounded64 r = round64(num, den);
  r.negative = negative;
  return r;
}

}  // namespace course::test
