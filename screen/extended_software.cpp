#include "screen/extended_software.hpp"

#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>

#include "screen/bit_cast.hpp"
#include "screen/control.hpp"

namespace course {

namespace {

using X = SoftwareExtended;

constexpr int kMinExponent = 1 - X::kBias;  // of the smallest normal, 2^-16382
constexpr int kMaxExponent = X::kBias;      // of the largest finite value
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// 128 bits, enough for a 64 x 64 product, or a sum with 64 bits below the rounding point.
struct U128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
};

U128 multiply(std::uint64_t a, std::uint64_t b) {
// COURSE_EXTENDED_NO_INT128 takes the portable path where the compiler has the type too, so
// that the path of compilers without it is tested.
#if defined(__SIZEOF_INT128__) && !COURSE_EXTENDED_NO_INT128
  __extension__ using Wide = unsigned __int128;  // one multiply instruction where there is one
  const Wide p = static_cast<Wide>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
  const std::uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32;
  const std::uint64_t b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
  const std::uint64_t ll = a_lo * b_lo, lh = a_lo * b_hi, hl = a_hi * b_lo, hh = a_hi * b_hi;
  const std::uint64_t middle = (ll >> 32) + (lh & 0xFFFFFFFFu) + (hl & 0xFFFFFFFFu);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & 0xFFFFFFFFu)};
#endif
}

// m >> n, with every bit shifted out folded into the lowest bit, so that rounding later
// still sees that something was there.
U128 shift_right_sticky(U128 m, int n) {
  if (n == 0) return m;
  if (n >= 128) return {0, (m.hi | m.lo) != 0 ? 1u : 0u};
  if (n >= 64) {
    const int k = n - 64;
    const std::uint64_t lost = (k == 0 ? 0 : m.hi << (64 - k)) | m.lo;
    return {0, (k == 0 ? m.hi : m.hi >> k) | (lost != 0 ? 1u : 0u)};
  }
  const std::uint64_t lost = m.lo << (64 - n);
  return {m.hi >> n, (m.lo >> n) | (m.hi << (64 - n)) | (lost != 0 ? 1u : 0u)};
}

U128 shift_left(U128 m, int n) {
  if (n == 0) return m;
  if (n >= 64) return {m.lo << (n - 64), 0};
  return {(m.hi << n) | (m.lo >> (64 - n)), m.lo << n};
}

int leading_zeros(U128 m) { return m.hi != 0 ? std::countl_zero(m.hi) : 64 + std::countl_zero(m.lo); }

// A finite nonzero value: significand * 2^(exponent - 63), the significand's top bit set.
struct Finite {
  bool negative = false;
  int exponent = 0;
  std::uint64_t significand = 0;
};

// The result of rounding: q * 2^lsb_exponent.
struct Rounded {
  bool negative = false;
  std::uint64_t q = 0;
  int lsb_exponent = 0;
};

// m * 2^(exponent - 127), m's top bit set, rounded once to nearest (ties to even) to
// `precision` bits, no finer than the subnormals of a format whose smallest normal is
// 2^min_exponent. One routine for every result and every store, so they all round alike.
Rounded round_to(bool negative, U128 m, int exponent, int precision, int min_exponent) {
  const int kept = exponent >= min_exponent ? precision : precision - (min_exponent - exponent);
  Rounded r{negative, 0, exponent - kept + 1};
  if (kept < 0) return r;  // below half the least step
  if (kept == 0) {         // between half the least step and the step: a tie goes to 0
    r.q = ((m.hi << 1) | m.lo) != 0 ? 1 : 0;
    return r;
  }
  const int t = 64 - kept;  // bits of m.hi below the kept ones
  bool half = false;
  bool sticky = false;
  if (t == 0) {
    r.q = m.hi;
    half = (m.lo & kTopBit) != 0;
    sticky = (m.lo & ~kTopBit) != 0;
  } else {
    r.q = m.hi >> t;
    half = ((m.hi >> (t - 1)) & 1) != 0;
    sticky = (m.hi & ((std::uint64_t{1} << (t - 1)) - 1)) != 0 || m.lo != 0;
  }
  if (half && (sticky || (r.q & 1) != 0)) {
    ++r.q;
    if (r.q == 0) {  // carried out of all 64 bits
      r.q = kTopBit;
      ++r.lsb_exponent;
    }
  }
  return r;
}

int bit_length(std::uint64_t v) { return 64 - std::countl_zero(v); }

// A rounded value in a binary format of `precision` bits, exponents min_exponent ..
// max_exponent: false if it exceeds the format (overflow), else its parts in the format's
// own terms: the biased exponent field (0 for subnormals) and the significand with its
// integer bit at precision - 1.
struct Packed {
  int field = 0;
  std::uint64_t significand = 0;
};
bool pack(Rounded r, int precision, int min_exponent, int max_exponent, int bias, Packed& out) {
  if (r.q == 0) {
    out = {};
    return true;
  }
  int n = bit_length(r.q);
  if (n > precision) {  // rounded up to the next power of two: exact to shift
    r.q >>= n - precision;
    r.lsb_exponent += n - precision;
    n = precision;
  }
  const int top = r.lsb_exponent + n - 1;
  if (top > max_exponent) return false;
  if (top < min_exponent) {
    out = {0, r.q};  // subnormal: the least step is 2^(min_exponent - precision + 1)
  } else {
    out = {top + bias, r.q << (precision - n)};
  }
  return true;
}

X make(bool negative, int field, std::uint64_t significand) {
  return X::from_bits({static_cast<std::uint16_t>((negative ? X::kSignBit : 0) | field), significand});
}
X infinity(bool negative) { return make(negative, X::kMaxExponentField, kTopBit); }
X zero(bool negative) { return make(negative, 0, 0); }
// What the x87 unit gives for an invalid operation such as infinity - infinity.
X default_nan() { return make(true, X::kMaxExponentField, kTopBit | kQuietBit); }

X to_extended(Rounded r) {
  Packed p;
  if (!pack(r, 64, kMinExponent, kMaxExponent, X::kBias, p)) return infinity(r.negative);
  return make(r.negative, p.field, p.significand);
}

X round_extended(bool negative, U128 m, int exponent) {
  return to_extended(round_to(negative, m, exponent, 64, kMinExponent));
}

enum class Kind { kZero, kFinite, kInfinity, kNaN };

struct Parts {
  Kind kind = Kind::kZero;
  Finite f;
};

Parts classify(X x) {
  const ExtendedBits b = x.bits();
  const bool negative = (b.sign_exponent & X::kSignBit) != 0;
  const int field = b.sign_exponent & X::kMaxExponentField;
  Parts p;
  p.f.negative = negative;
  if (field == X::kMaxExponentField) {
    // Only a significand of exactly the integer bit is infinity; anything else, the
    // unit's unsupported encodings included, behaves as NaN.
    p.kind = b.significand == kTopBit ? Kind::kInfinity : Kind::kNaN;
    return p;
  }
  if (b.significand == 0) {
    p.kind = field == 0 ? Kind::kZero : Kind::kNaN;  // an unnormal zero is unsupported
    return p;
  }
  if (field != 0 && (b.significand & kTopBit) == 0) {
    p.kind = Kind::kNaN;  // an unnormal: the unit refuses it as an invalid operand
    return p;
  }
  p.kind = Kind::kFinite;
  if (field == 0) {  // subnormal (or pseudo-subnormal): normalise, the exponent below the range
    const int shift = std::countl_zero(b.significand);
    p.f.exponent = kMinExponent - shift;
    p.f.significand = b.significand << shift;
  } else {
    p.f.exponent = field - X::kBias;
    p.f.significand = b.significand;
  }
  return p;
}

// The NaN a NaN operand gives back: made quiet; of two, the one with the larger significand.
X propagate_nan(X a, Parts pa, X b, Parts pb) {
  const auto quiet = [](X x) {
    ExtendedBits bits = x.bits();
    if ((bits.sign_exponent & X::kMaxExponentField) != X::kMaxExponentField || (bits.significand & kTopBit) == 0) {
      return default_nan();  // an unsupported encoding
    }
    bits.significand |= kQuietBit;
    return X::from_bits(bits);
  };
  if (pa.kind == Kind::kNaN && pb.kind == Kind::kNaN) {
    const X qa = quiet(a);
    const X qb = quiet(b);
    return qa.bits().significand >= qb.bits().significand ? qa : qb;
  }
  return quiet(pa.kind == Kind::kNaN ? a : b);
}

bool magnitude_less(const Finite& a, const Finite& b) {
  return a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand);
}

}  // namespace

X X::scaled(std::uint64_t significand, int exponent) {
  if (significand == 0) return zero(false);
  const int shift = std::countl_zero(significand);
  // Clamp far outside the range, where the result is 0 or infinity either way, so that the
  // exponent arithmetic cannot overflow an int.
  constexpr int kFar = 1 << 20;
  const int top = exponent < -kFar ? -kFar : exponent > kFar ? kFar : exponent + 63 - shift;
  return round_extended(false, {significand << shift, 0}, top);
}

X operator+(X a, X b) {
  const Parts pa = classify(a);
  const Parts pb = classify(b);
  if (pa.kind == Kind::kNaN || pb.kind == Kind::kNaN) return propagate_nan(a, pa, b, pb);
  if (pa.kind == Kind::kInfinity || pb.kind == Kind::kInfinity) {
    if (pa.kind == Kind::kInfinity && pb.kind == Kind::kInfinity && pa.f.negative != pb.f.negative) {
      return default_nan();
    }
    return pa.kind == Kind::kInfinity ? a : b;
  }
  if (pa.kind == Kind::kZero && pb.kind == Kind::kZero) return zero(pa.f.negative && pb.f.negative);
  if (pa.kind == Kind::kZero) return b;
  if (pb.kind == Kind::kZero) return a;

  Finite big = pa.f;
  Finite small = pb.f;
  if (magnitude_less(big, small)) std::swap(big, small);
  const U128 m_big{big.significand, 0};
  const U128 m_small = shift_right_sticky({small.significand, 0}, big.exponent - small.exponent);
  int exponent = big.exponent;
  U128 m;
  if (big.negative == small.negative) {
    m.lo = m_big.lo + m_small.lo;
    const std::uint64_t carry = m.lo < m_big.lo ? 1 : 0;
    m.hi = m_big.hi + m_small.hi + carry;
    if (m.hi < m_big.hi || (m.hi == m_big.hi && carry != 0)) {  // carried out of 128 bits
      m = shift_right_sticky(m, 1);
      m.hi |= kTopBit;
      ++exponent;
    }
  } else {
    m.lo = m_big.lo - m_small.lo;
    m.hi = m_big.hi - m_small.hi - (m_big.lo < m_small.lo ? 1 : 0);
    if (m.hi == 0 && m.lo == 0) return zero(false);  // an exact zero is +0 when rounding to nearest
    const int shift = leading_zeros(m);
    m = shift_left(m, shift);
    exponent -= shift;
  }
  return round_extended(big.negative, m, exponent);
}

X operator*(X a, X b) {
  const Parts pa = classify(a);
  const Parts pb = classify(b);
  if (pa.kind == Kind::kNaN || pb.kind == Kind::kNaN) return propagate_nan(a, pa, b, pb);
  const bool negative = pa.f.negative != pb.f.negative;
  if (pa.kind == Kind::kInfinity || pb.kind == Kind::kInfinity) {
    if (pa.kind == Kind::kZero || pb.kind == Kind::kZero) return default_nan();
    return infinity(negative);
  }
  if (pa.kind == Kind::kZero || pb.kind == Kind::kZero) return zero(negative);
  U128 m = multiply(pa.f.significand, pb.f.significand);
  int exponent = pa.f.exponent + pb.f.exponent + 1;
  if ((m.hi & kTopBit) == 0) {
    m = shift_left(m, 1);
    --exponent;
  }
  return round_extended(negative, m, exponent);
}

X divide(X a, X b) {
  const Parts pa = classify(a);
  const Parts pb = classify(b);
  if (pb.kind == Kind::kZero) throw ErrorStop{kErrorDivisionByZero};
  if (pa.kind == Kind::kNaN || pb.kind == Kind::kNaN) return propagate_nan(a, pa, b, pb);
  const bool negative = pa.f.negative != pb.f.negative;
  if (pa.kind == Kind::kInfinity) return pb.kind == Kind::kInfinity ? default_nan() : infinity(negative);
  if (pb.kind == Kind::kInfinity || pa.kind == Kind::kZero) return zero(negative);

  // Long division, one bit at a time: 64 quotient bits, the halfway bit, then whether
  // anything is left. The remainder needs 65 bits, kept as r plus its top bit.
  const std::uint64_t divisor = pb.f.significand;
  int exponent = pa.f.exponent - pb.f.exponent;
  std::uint64_t r = pa.f.significand;
  bool r_top = false;
  if (r < divisor) {  // the quotient is below 1: start from twice the dividend
    --exponent;
    r_top = (r & kTopBit) != 0;
    r <<= 1;
  }
  std::uint64_t q = 0;
  for (int i = 0; i < 64; ++i) {
    q <<= 1;
    if (r_top || r >= divisor) {
      r -= divisor;  // wraps back into range when r_top is set
      q |= 1;
    }
    r_top = (r & kTopBit) != 0;
    r <<= 1;
  }
  const bool half = r_top || r >= divisor;
  if (half) {
    r -= divisor;
    r_top = false;
  }
  const bool sticky = r_top || r != 0;
  const U128 m{q, (half ? kTopBit : 0) | (sticky ? 1u : 0u)};
  return round_extended(negative, m, exponent);
}

X::Order X::compare(X a, X b) {
  const Parts pa = classify(a);
  const Parts pb = classify(b);
  if (pa.kind == Kind::kNaN || pb.kind == Kind::kNaN) return Order::kUnordered;
  if (pa.kind == Kind::kZero && pb.kind == Kind::kZero) return Order::kEqual;
  // Ordered by sign, then by magnitude, which for these encodings is the order of
  // (exponent field, significand): zero lowest, infinity on top. Zeros count as positive.
  const auto key = [](X x) {
    const ExtendedBits bits = x.bits();
    return U128{static_cast<std::uint64_t>(bits.sign_exponent & kMaxExponentField), bits.significand};
  };
  const bool a_negative = (a.se_ & kSignBit) != 0 && pa.kind != Kind::kZero;
  const bool b_negative = (b.se_ & kSignBit) != 0 && pb.kind != Kind::kZero;
  if (a_negative != b_negative) return a_negative ? Order::kLess : Order::kGreater;
  const U128 ka = key(a);
  const U128 kb = key(b);
  if (ka.hi == kb.hi && ka.lo == kb.lo) return Order::kEqual;
  const bool a_less_magnitude = ka.hi < kb.hi || (ka.hi == kb.hi && ka.lo < kb.lo);
  return a_less_magnitude != a_negative ? Order::kLess : Order::kGreater;
}

namespace {

// The binary formats a value is stored in, as numeric_limits describes them.
template <typename Float>
struct Format {
  static constexpr int kPrecision = std::numeric_limits<Float>::digits;
  static constexpr int kMaxExponent = std::numeric_limits<Float>::max_exponent - 1;
  static constexpr int kMinExponent = std::numeric_limits<Float>::min_exponent - 1;
  using Bits = std::conditional_t<sizeof(Float) == 4, std::uint32_t, std::uint64_t>;
};

// A finite or zero value rounded to a binary format; false on overflow of the format.
template <typename Float>
bool round_to_format(const Parts& p, Float& out) {
  using F = Format<Float>;
  using Bits = typename F::Bits;
  constexpr int kFractionBits = F::kPrecision - 1;
  constexpr int kSignShift = static_cast<int>(sizeof(Bits) * 8) - 1;
  Packed packed;
  if (p.kind == Kind::kFinite) {
    const Rounded r = round_to(p.f.negative, {p.f.significand, 0}, p.f.exponent, F::kPrecision, F::kMinExponent);
    if (!pack(r, F::kPrecision, F::kMinExponent, F::kMaxExponent, F::kMaxExponent, packed)) return false;
  }
  const Bits fraction_mask = (Bits{1} << kFractionBits) - 1;
  const Bits raw = static_cast<Bits>(Bits{p.f.negative ? 1u : 0u} << kSignShift) |
                   static_cast<Bits>(static_cast<Bits>(packed.field) << kFractionBits) |
                   (static_cast<Bits>(packed.significand) & fraction_mask);
  out = bit_cast<Float>(raw);
  return true;
}

template <typename Float>
Float store(X x) {
  const Parts p = classify(x);
  Float out{};
  if (p.kind == Kind::kNaN || p.kind == Kind::kInfinity || !round_to_format(p, out)) throw ErrorStop{kErrorOverflow};
  return out;
}

}  // namespace

float store_single(X x) { return store<float>(x); }
double store_double(X x) { return store<double>(x); }

std::int16_t store_int16(X x) {
  // Exactly the values that round (half to even) into -32768..32767; NaN fails both tests.
  if (!(x >= X(-32768.5) && x < X(32767.5))) throw ErrorStop{kErrorOverflow};
  const Parts p = classify(x);
  if (p.kind == Kind::kZero) return 0;
  // Rounding with the least step fixed at 2^0 is rounding to a whole number.
  const Rounded r = round_to(p.f.negative, {p.f.significand, 0}, p.f.exponent, 64, 63);
  const int magnitude = static_cast<int>(r.q << r.lsb_exponent);
  return static_cast<std::int16_t>(p.f.negative ? -magnitude : magnitude);
}

double X::approx() const {
  const Parts p = classify(*this);
  if (p.kind == Kind::kNaN) return std::numeric_limits<double>::quiet_NaN();
  double out = 0;
  if (p.kind == Kind::kInfinity || !round_to_format(p, out)) {
    const double infinity = std::numeric_limits<double>::infinity();
    return p.f.negative ? -infinity : infinity;
  }
  return out;
}

}  // namespace course
