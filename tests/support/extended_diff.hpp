// One operation of Extended as a case that either type can run, the cases the random tests
// draw, and (where the x87 format exists) the outcomes of both types compared bit for bit.
// Shared by the table test, the random tests and the fuzz target.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "screen/arithmetic.hpp"
#include "screen/control.hpp"

namespace course::test {

// clang-format off
enum class ExtendedOp {
  kAdd, kSubtract, kMultiply, kDivide, kNegate, kCompare, kScaled,
  kFromFloat, kFromDouble, kFromInt, kFromInt64,
  kStoreSingle, kStoreDouble, kStoreInt16, kApprox,
  kCount
};
// clang-format on

struct ExtendedCase {
  ExtendedOp op = ExtendedOp::kAdd;
  ExtendedBits a, b;      // operands of the arithmetic, comparisons and stores
  std::uint64_t raw = 0;  // float / double bits, int / int64 value, or scaled's significand
  int exponent = 0;       // scaled's exponent
};

// A valid encoding of the format from any bits: the integer bit set exactly where the
// exponent field is nonzero, as every value the course can make has it.
inline ExtendedBits canonical(std::uint16_t sign_exponent, std::uint64_t significand) {
  const std::uint64_t top = std::uint64_t{1} << 63;
  significand = (sign_exponent & 0x7FFF) != 0 ? significand | top : significand & ~top;
  return {sign_exponent, significand};
}

struct ExtendedOutcome {
  int error = 0;             // the error a store or division stopped with
  ExtendedBits value;        // an Extended result
  std::uint64_t stored = 0;  // a stored float / double / int16, as bits
  unsigned comparisons = 0;  // ==, <, <=, >, >= as five bits
  bool value_is_nan = false;
  bool stored_is_nan = false;
};

template <typename T>
ExtendedOutcome run_case(const ExtendedCase& c) {
  ExtendedOutcome out;
  const T a = T::from_bits(c.a);
  const T b = T::from_bits(c.b);
  auto set = [&](T v) {
    out.value = v.bits();
    out.value_is_nan = v.is_nan();
  };
  try {
    switch (c.op) {
      case ExtendedOp::kAdd: set(a + b); break;
      case ExtendedOp::kSubtract: set(a - b); break;
      case ExtendedOp::kMultiply: set(a * b); break;
      case ExtendedOp::kDivide: set(divide(a, b)); break;
      case ExtendedOp::kNegate: set(-a); break;
      case ExtendedOp::kCompare:
        out.comparisons =
            (a == b ? 1u : 0u) | (a < b ? 2u : 0u) | (a <= b ? 4u : 0u) | (a > b ? 8u : 0u) | (a >= b ? 16u : 0u);
        break;
      case ExtendedOp::kScaled: set(T::scaled(c.raw, c.exponent)); break;
      case ExtendedOp::kFromFloat: {
        float f = 0;
        const auto bits = static_cast<std::uint32_t>(c.raw);
        std::memcpy(&f, &bits, sizeof f);
        set(T(f));
        break;
      }
      case ExtendedOp::kFromDouble: {
        double d = 0;
        std::memcpy(&d, &c.raw, sizeof d);
        set(T(d));
        break;
      }
      case ExtendedOp::kFromInt: set(T(static_cast<int>(static_cast<std::int32_t>(c.raw)))); break;
      case ExtendedOp::kFromInt64: set(T(static_cast<std::int64_t>(c.raw))); break;
      case ExtendedOp::kStoreSingle: {
        const float f = store_single(a);
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, sizeof bits);
        out.stored = bits;
        out.stored_is_nan = f != f;
        break;
      }
      case ExtendedOp::kStoreDouble: {
        const double d = store_double(a);
        std::memcpy(&out.stored, &d, sizeof d);
        out.stored_is_nan = d != d;
        break;
      }
      case ExtendedOp::kStoreInt16: out.stored = static_cast<std::uint16_t>(store_int16(a)); break;
      case ExtendedOp::kApprox: {
        const double d = a.approx();
        std::memcpy(&out.stored, &d, sizeof d);
        out.stored_is_nan = d != d;
        break;
      }
      case ExtendedOp::kCount: break;
    }
  } catch (const ErrorStop& e) {
    out.error = e.number;
  }
  return out;
}

inline const char* op_name(ExtendedOp op) {
  static const char* const kNames[] = {
      "+",           "-",        "*",          "divide",       "negate",       "compare",     "scaled", "from float",
      "from double", "from int", "from int64", "store_single", "store_double", "store_int16", "approx"};
  return kNames[static_cast<int>(op)];
}

inline std::string describe(ExtendedBits b) {
  char text[40];
  std::snprintf(text, sizeof text, "%04x:%016llx", b.sign_exponent, static_cast<unsigned long long>(b.significand));
  return text;
}

// Operands drawn so that the hard cases come often: exponents near the ends of the range,
// near each other, near the stores' limits; significands of long runs of ones or zeros.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t bits() { return rng_(); }

  std::uint64_t significand() {
    constexpr std::uint64_t kOnes = ~std::uint64_t{0};
    constexpr std::uint64_t kTop = std::uint64_t{1} << 63;
    switch (rng_() % 6) {
      case 0: return kOnes << (rng_() % 64);
      case 1: return kTop | (rng_() % 4);
      case 2: return kOnes >> (rng_() % 64);
      case 3: return kTop | (std::uint64_t{1} << (rng_() % 63));
      default: return rng_();
    }
  }

  int exponent_near(int centre, int spread) { return centre + static_cast<int>(rng_() % (2 * spread + 1)) - spread; }

  ExtendedBits operand(const ExtendedBits* other) {
    constexpr int kBias = 16383;
    int e = 0;
    switch (rng_() % 8) {
      case 0: e = exponent_near(-kBias + 70, 70); break;  // subnormals and the lowest normals
      case 1: e = exponent_near(kBias - 70, 70); break;   // near the top
      case 2: e = exponent_near(0, 80); break;            // everyday sizes
      case 3: e = exponent_near(127, 3); break;           // the single limit
      case 4: e = exponent_near(1023, 3); break;          // the double limit
      case 5:
        if (other != nullptr) {
          e = (other->sign_exponent & 0x7FFF) - kBias + exponent_near(0, 66);
          break;
        }
        [[fallthrough]];
      default: e = static_cast<int>(rng_() % 0x7FFF) - kBias; break;
    }
    if (e < -kBias) e = -kBias;
    if (e > kBias + 1) e = kBias + 1;  // the top field: infinity or NaN
    std::uint64_t s = significand();
    if (e == kBias + 1 && rng_() % 2 == 0) s = std::uint64_t{1} << 63;  // infinity as often as NaN
    const int sign = static_cast<int>(rng_() % 2);
    return canonical(static_cast<std::uint16_t>((sign != 0 ? 0x8000 : 0) | (e + kBias)), s);
  }

  // The i-th case of a random run: the operations in turn.
  ExtendedCase next_case(int i) {
    ExtendedCase c;
    c.op = static_cast<ExtendedOp>(i % static_cast<int>(ExtendedOp::kCount));
    c.a = operand(nullptr);
    c.b = operand(&c.a);
    c.raw = bits();
    if (c.op == ExtendedOp::kScaled) {
      c.raw = significand() >> (bits() % 64);
      c.exponent = exponent_near(0, 16500);
    }
    return c;
  }

 private:
  std::mt19937_64 rng_;
};

// Folds an outcome into a running 64-bit digest (FNV-1a), a NaN as just "NaN".
inline std::uint64_t digest(std::uint64_t h, const ExtendedOutcome& o) {
  const auto mix = [&h](std::uint64_t v) {
    for (int i = 0; i < 8; ++i) {
      h = (h ^ ((v >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
    }
  };
  mix(static_cast<std::uint64_t>(o.error));
  mix(o.comparisons);
  if (o.value_is_nan) {
    mix(0x7FFF);
  } else {
    mix(o.value.sign_exponent);
    mix(o.value.significand);
  }
  mix(o.stored_is_nan ? 0x7FF8000000000000ull : o.stored);
  return h;
}

#if COURSE_HAVE_X87_EXTENDED
// Empty when both types agree (two NaNs agree whatever their payload, which no answer
// check can see); else what differs.
inline std::string extended_difference(const ExtendedCase& c) {
  const ExtendedOutcome hw = run_case<HardwareExtended>(c);
  const ExtendedOutcome sw = run_case<SoftwareExtended>(c);
  const bool same = hw.error == sw.error && hw.comparisons == sw.comparisons &&
                    (hw.value_is_nan ? sw.value_is_nan : !sw.value_is_nan && hw.value == sw.value) &&
                    (hw.stored_is_nan ? sw.stored_is_nan : !sw.stored_is_nan && hw.stored == sw.stored);
  if (same) return {};
  char text[400];
  std::snprintf(text, sizeof text,
                "%s a=%s b=%s raw=%016llx exp=%d: hardware value %s stored %016llx cmp %u error %d; "
                "software value %s stored %016llx cmp %u error %d",
                op_name(c.op), describe(c.a).c_str(), describe(c.b).c_str(), static_cast<unsigned long long>(c.raw),
                c.exponent, describe(hw.value).c_str(), static_cast<unsigned long long>(hw.stored), hw.comparisons,
                hw.error, describe(sw.value).c_str(), static_cast<unsigned long long>(sw.stored), sw.comparisons,
                sw.error);
  return text;
}
#endif

}  // namespace course::test
