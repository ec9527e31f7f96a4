// Fuzz target for the number reader: every input is read by parse_number and stored in
// single and double precision, and the results must agree with a slow reference written
// directly from the rules (exact rational value, one rounding to a 64-bit significand found
// by bisection on exact products, then a second rounding to the variable, ties to even).
//
// Build and run (clang with libFuzzer), from the top of the repository:
//   clang++ -std=c++20 -O1 -g -ffp-contract=off -fsanitize=fuzzer,address,undefined \
//     -fno-sanitize-recover=all -DCOURSE_HAVE_X87_EXTENDED=1 -I. tests/fuzz/fuzz_number_reader.cpp \
//     screen/number_syntax.cpp screen/extended_hardware.cpp screen/extended_software.cpp \
//     screen/number_format.cpp -o fuzz_number_reader
// (or scripts/fuzz.sh, which builds both fuzz targets through CMake).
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
#include "tests/support/number_reference.hpp"

namespace {

using course::Extended;

using course::test::is_dec;
using course::test::reference_decimal;
using course::test::Rounded64;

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
bool round_to_format(const Rounded64& r, int precision, int min_quantum, int max_exp, std::uint64_t& kept,
                     int& quantum) {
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
  const Extended want_value = want.is_zero    ? Extended(0)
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
       [](Extended x, double& out) { return stores([](Extended y) { return course::store_single(y); }, x, out); }},
      {"double", 53, -1074, 1024,
       [](Extended x, double& out) { return stores([](Extended y) { return course::store_double(y); }, x, out); }},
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
