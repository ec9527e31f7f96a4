// The Extended of the answer checks in plain C++: the x87 80-bit format (sign, 15-bit
// exponent, 64-bit significand with its integer bit) and its arithmetic at 64-bit precision,
// every result rounded once to nearest, ties to even, as the x87 unit rounds it. Targets
// without that unit (ARM, WebAssembly, Windows threads at 53 bits) get the same verdicts.
#pragma once

#include <cstdint>

#include "screen/bit_cast.hpp"
#include "screen/extended_bits.hpp"

namespace course {

class SoftwareExtended {
 public:
  constexpr SoftwareExtended() = default;
  constexpr SoftwareExtended(float v)
      : SoftwareExtended(from_binary(bit_cast<std::uint32_t>(v), 23, 8)) {}  // NOLINT: exact
  constexpr SoftwareExtended(double v)
      : SoftwareExtended(from_binary(bit_cast<std::uint64_t>(v), 52, 11)) {}             // NOLINT: exact
  constexpr SoftwareExtended(int v) : SoftwareExtended(static_cast<std::int64_t>(v)) {}  // NOLINT: exact
  constexpr SoftwareExtended(std::int64_t v)                                             // NOLINT: exact
      : SoftwareExtended(from_whole(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v))) {
  }

  // significand * 2^exponent, rounded once (exact for an exponent in range).
  static SoftwareExtended scaled(std::uint64_t significand, int exponent);

  static constexpr SoftwareExtended from_bits(ExtendedBits b) {
    return SoftwareExtended(b.sign_exponent, b.significand);
  }
  constexpr ExtendedBits bits() const { return {se_, sig_}; }

  friend SoftwareExtended operator+(SoftwareExtended a, SoftwareExtended b);
  friend SoftwareExtended operator-(SoftwareExtended a, SoftwareExtended b) { return a + (-b); }
  friend SoftwareExtended operator*(SoftwareExtended a, SoftwareExtended b);
  friend constexpr SoftwareExtended operator-(SoftwareExtended a) {
    return SoftwareExtended(static_cast<std::uint16_t>(a.se_ ^ kSignBit), a.sig_);
  }
  friend bool operator==(SoftwareExtended a, SoftwareExtended b) { return compare(a, b) == Order::kEqual; }
  friend bool operator<(SoftwareExtended a, SoftwareExtended b) { return compare(a, b) == Order::kLess; }
  friend bool operator<=(SoftwareExtended a, SoftwareExtended b) {
    const Order o = compare(a, b);
    return o == Order::kLess || o == Order::kEqual;
  }
  friend bool operator>(SoftwareExtended a, SoftwareExtended b) { return b < a; }
  friend bool operator>=(SoftwareExtended a, SoftwareExtended b) { return b <= a; }

  constexpr bool is_nan() const { return exponent_field() == kMaxExponentField && (sig_ << 1) != 0; }

  // For printing and tests only: the nearest double (infinite beyond the double range).
  double approx() const;

  static constexpr std::uint16_t kSignBit = 0x8000;
  static constexpr int kMaxExponentField = 0x7FFF;
  static constexpr int kBias = 16383;

 private:
  enum class Order { kLess, kEqual, kGreater, kUnordered };

  constexpr SoftwareExtended(std::uint16_t se, std::uint64_t sig) : se_(se), sig_(sig) {}
  constexpr int exponent_field() const { return se_ & kMaxExponentField; }

  // A whole number of up to 64 bits: exact, with the integer bit on top.
  static constexpr SoftwareExtended from_whole(bool negative, std::uint64_t magnitude) {
    const std::uint16_t sign = negative ? kSignBit : 0;
    if (magnitude == 0) return SoftwareExtended(sign, 0);
    const int shift = std::countl_zero(magnitude);
    return SoftwareExtended(static_cast<std::uint16_t>(sign | (kBias + 63 - shift)), magnitude << shift);
  }

  // A float or double from its bits: `fraction_bits` below the exponent of `exponent_bits`.
  // Every such value is exact in the wider format; a NaN keeps its payload and is made quiet.
  static constexpr SoftwareExtended from_binary(std::uint64_t raw, int fraction_bits, int exponent_bits) {
    const std::uint16_t sign = (raw >> (fraction_bits + exponent_bits)) & 1 ? kSignBit : 0;
    const int max_field = (1 << exponent_bits) - 1;
    const int bias = max_field >> 1;
    const int field = static_cast<int>((raw >> fraction_bits) & static_cast<std::uint64_t>(max_field));
    const std::uint64_t fraction = raw & ((std::uint64_t{1} << fraction_bits) - 1);
    const std::uint64_t top = fraction << (63 - fraction_bits);  // the fraction below bit 63
    if (field == max_field) {
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      return SoftwareExtended(static_cast<std::uint16_t>(sign | kMaxExponentField),
                              (std::uint64_t{1} << 63) | top | quiet);
    }
    if (field == 0) {
      if (fraction == 0) return SoftwareExtended(sign, 0);
      // A subnormal: normal in the wider format.
      const int shift = std::countl_zero(top);
      return SoftwareExtended(static_cast<std::uint16_t>(sign | (kBias - bias + 1 - shift)), top << shift);
    }
    return SoftwareExtended(static_cast<std::uint16_t>(sign | (field - bias + kBias)), (std::uint64_t{1} << 63) | top);
  }

  static Order compare(SoftwareExtended a, SoftwareExtended b);

  friend SoftwareExtended divide(SoftwareExtended, SoftwareExtended);
  friend float store_single(SoftwareExtended);
  friend double store_double(SoftwareExtended);
  friend std::int16_t store_int16(SoftwareExtended);

  std::uint16_t se_ = 0;   // sign and biased exponent
  std::uint64_t sig_ = 0;  // significand, integer bit explicit
};

SoftwareExtended divide(SoftwareExtended a, SoftwareExtended b);
float store_single(SoftwareExtended x);
double store_double(SoftwareExtended x);
std::int16_t store_int16(SoftwareExtended x);

}  // namespace course
