// Fuzz target for the number reader: every input is read by parse_number and stored in
// single and double precision, and the results must agree with a slow reference written
// directly from the rules (exact rational value, one rounding to a 64-bit significand found
// by bisection on exact products, then a second rounding to the variable, ties to even).
//
// Build and run (clang with libFuzzer), from the top of the repository:
//   clang++ -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined \
//     -fno-sanitize-recover=all -I. tests/fuzz/fuzz_number_reader.cpp \
//     screen/number_syntax.cpp screen/arithmetic.cpp screen/number_format.cpp \
//     -o fuzz_number_reader
//   mkdir -p corpus && ./fuzz_number_reader -dict=tests/fuzz/number_reader.dict \
//     -max_len=64 -max_total_time=300 corpus
// A disagreement aborts with the entry printed; add it to tests/screen/test_number_syntax.cpp.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "screen/arithmetic.hpp"
#include "screen/control.hpp"
#include "screen/number_format.hpp"
#include "screen/number_syntax.hpp"

namespace {

using course::Extended;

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

Nat mul(const Nat& a, const Nat& b) {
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

Nat pow_nat(std::uint64_t base, int exponent) {
  Nat r = Nat::of(1);
  for (int i = 0; i < exponent; ++i) r = mul(r, Nat::of(base));
  return r;
}

Nat times_pow2(const Nat& a, int exponent) {
  Nat p;
  p.d.assign(static_cast<std::size_t>(exponent / 16) + 1, 0);
  p.d.back() = std::uint32_t{1} << (exponent % 16);
  return mul(a, p);
}

int cmp(const Nat& a, const Nat& b) {
  if (a.d.size() != b.d.size()) return a.d.size() < b.d.size() ? -1 : 1;
  for (std::size_t i = a.d.size(); i-- > 0;) {
    if (a.d[i] != b.d[i]) return a.d[i] < b.d[i] ? -1 : 1;
  }
  return 0;
}

// Compares s * 2^e * den with num, exactly.
int cmp_scaled(const Nat& s, int e, const Nat& den, const Nat& num) {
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
Rounded64 round64(const Nat& num, const Nat& den) {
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

bool is_dec(unsigned char c) { return c >= '0' && c <= '9'; }

// The rules for a decimal entry, read in one pass over the text.
Rounded64 reference_decimal(std::string_view s) {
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

// The rules for an ampersand entry; `s` starts after the ampersand.
int reference_based(std::string_view s) {
  if (s.empty()) return 0;
  int base = 0;
  std::size_t i = 1;
  const char letter = s[0];
  if (letter == 'H' || letter == 'h') {
    base = 16;
  } else if (letter == 'O' || letter == 'o' || letter == 'Q' || letter == 'q') {
    base = 8;
  } else if (letter == 'B' || letter == 'b') {
    base = 2;
  } else if (is_dec(static_cast<unsigned char>(letter))) {
    base = 8;
    i = 0;
  } else {
    return 0;
  }
  const std::string_view alphabet = std::string_view("0123456789ABCDEF").substr(0, static_cast<std::size_t>(base));
  const std::string_view lower = std::string_view("0123456789abcdef").substr(0, static_cast<std::size_t>(base));
  std::string digits;
  for (; i < s.size(); ++i) {
    std::size_t v = alphabet.find(s[i]);
    if (v == std::string_view::npos) v = lower.find(s[i]);
    if (v == std::string_view::npos) break;
    digits += static_cast<char>(v);
  }
  if (digits.empty()) return 0;
  long long value = 0;
  for (const char v : digits) {
    value = value * base + v;
    if (value >= 65536) return 0;  // more than 16 bits
  }
  return value >= 32768 ? static_cast<int>(value - 65536) : static_cast<int>(value);
}

// The 64-bit value rounded to a format with `precision` bits, whose smallest quantum is
// 2^min_quantum and which overflows at 2^max_exp. Returns false on overflow.
bool round_to_format(const Rounded64& r, int precision, int min_quantum, int max_exp,
                     std::uint64_t& kept, int& quantum) {
  kept = 0;
  quantum = min_quantum;
  if (r.is_zero) return true;
  const int top = r.exp + 63;  // the value's highest bit
  quantum = top - (precision - 1) > min_quantum ? top - (precision - 1) : min_quantum;
  const int drop = quantum - r.exp;  // always >= 64 - precision > 0
  bool up = false;
  if (drop >= 65) {
    kept = 0;  // less than half the quantum
    up = false;
  } else if (drop == 64) {
    kept = 0;
    up = r.sig > (std::uint64_t{1} << 63);  // exactly half is a tie, to the even 0
  } else {
    kept = r.sig >> drop;
    const std::uint64_t rest = r.sig & ((std::uint64_t{1} << drop) - 1);
    const std::uint64_t half = std::uint64_t{1} << (drop - 1);
    up = rest > half || (rest == half && (kept & 1) != 0);
  }
  if (up) ++kept;
  if (kept == 0) return true;
  int kept_top = quantum;
  for (std::uint64_t t = kept >> 1; t != 0; t >>= 1) ++kept_top;
  return kept_top < max_exp;
}

[[noreturn]] void disagree(std::string_view entry, const char* what) {
  std::fprintf(stderr, "number reader disagrees with the reference (%s) on entry:\n\"", what);
  for (const char c : entry) {
    const auto u = static_cast<unsigned char>(c);
    if (u >= 32 && u < 127 && u != '"' && u != '\\') {
      std::fputc(u, stderr);
    } else {
      std::fprintf(stderr, "\\x%02X\"\"", u);
    }
  }
  std::fprintf(stderr, "\"\n");
  std::abort();
}

template <typename Store>
bool stores(Store store, Extended x, double& out) {
  try {
    out = static_cast<double>(store(x));
    return true;
  } catch (const course::ErrorStop& e) {
    if (e.number != course::kErrorOverflow) std::abort();
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view entry(reinterpret_cast<const char*>(data), size);
  const Extended got = course::parse_number(entry);

  std::size_t start = 0;
  while (start < entry.size() && entry[start] == ' ') ++start;
  const std::string_view rest = entry.substr(start);

  Rounded64 want;
  if (!rest.empty() && rest[0] == '&') {
    const int v = reference_based(rest.substr(1));
    if (!(got == Extended(v))) disagree(entry, "ampersand value");
    return 0;
  }
  want = reference_decimal(rest);
  const Extended want_value = want.is_zero ? Extended(0)
                              : want.negative ? -Extended::scaled(want.sig, want.exp)
                                              : Extended::scaled(want.sig, want.exp);
  if (!(got == want_value)) disagree(entry, "64-bit value");

  struct Format {
    const char* name;
    int precision, min_quantum, max_exp;
    bool (*store)(Extended, double&);
  };
  const Format formats[] = {
      {"single", 24, -149, 128,
       [](Extended x, double& out) { return stores(course::store_single, x, out); }},
      {"double", 53, -1074, 1024,
       [](Extended x, double& out) { return stores(course::store_double, x, out); }},
  };
  for (const Format& f : formats) {
    std::uint64_t kept = 0;
    int quantum = 0;
    const bool fits = round_to_format(want, f.precision, f.min_quantum, f.max_exp, kept, quantum);
    double stored = 0;
    const bool stored_ok = f.store(got, stored);
    if (fits != stored_ok) disagree(entry, f.name);
    if (!fits) continue;
    const double magnitude = std::ldexp(static_cast<double>(kept), quantum);  // exact
    if (stored != (want.negative ? -magnitude : magnitude)) disagree(entry, f.name);
    // The printed form of every stored value must at least be well defined.
    (void)course::format_number(stored);
  }
  return 0;
}
