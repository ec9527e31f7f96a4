// Fuzz target: the software Extended against the x87 unit on random bit patterns. Each
// input is one operation and its operands; any difference aborts with both results.
// scripts/fuzz.sh builds and runs it for a bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/extended_diff.hpp"

namespace {

// Reads the input front to back; past its end every field is 0.
class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  template <typename T>
  T take() {
    T v{};
    const std::size_t n = size_ - pos_ < sizeof v ? size_ - pos_ : sizeof v;
    std::memcpy(&v, data_ + pos_, n);
    pos_ += n;
    return v;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

course::ExtendedBits operand(Reader& in) {
  const auto sign_exponent = in.take<std::uint16_t>();
  return course::test::canonical(sign_exponent, in.take<std::uint64_t>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using course::test::ExtendedOp;
  Reader in(data, size);
  course::test::ExtendedCase c;
  c.op = static_cast<ExtendedOp>(in.take<std::uint8_t>() % static_cast<unsigned>(ExtendedOp::kCount));
  c.a = operand(in);
  c.b = operand(in);
  c.raw = in.take<std::uint64_t>();
  // scaled's exponent: most of the range of interest, from far below the subnormals to
  // beyond the top.
  c.exponent = static_cast<int>(in.take<std::uint16_t>() % 33000) - 16500;
  const std::string difference = course::test::extended_difference(c);
  if (!difference.empty()) {
    std::fprintf(stderr, "software and hardware differ: %s\n", difference.c_str());
    std::abort();
  }
  return 0;
}
