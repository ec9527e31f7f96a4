/*
 * Turns the text of a key script into the ordered tokens that the headless platform plays.
 * parse_script cuts the text at white space and drops comments; add_token makes a piece in angle
 * brackets one key or break, and any other piece one key per character. The first bad piece
 * throws, so the caller never gets a partial list.
 */
#include <array>
#include <charconv>
#include <utility>

#include "platform/headless/headless.hpp"
#include "screen/cp866.hpp"

namespace course::headless {

namespace {

// Names are compared whole and with their case, so <enter> does not match <Enter>.
struct NamedKey {
  std::string_view name;
  KeyString key;
};

// clang-format off
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"<Enter>", KeyString::byte(kEnter)},         {"<Esc>", KeyString::byte(kEscape)},
    {"<Backspace>", KeyString::byte(kBackspace)}, {"<Tab>", KeyString::byte(kTab)},
    {"<Space>", KeyString::byte(' ')},            {"<Left>", KeyString::scan(kScanLeft)},
    {"<Right>", KeyString::scan(kScanRight)},     {"<Up>", KeyString::scan(kScanUp)},
    {"<Down>", KeyString::scan(kScanDown)},       {"<Home>", KeyString::scan(kScanHome)},
    {"<End>", KeyString::scan(kScanEnd)},         {"<PageUp>", KeyString::scan(kScanPageUp)},
    {"<PageDown>", KeyString::scan(kScanPageDown)}, {"<Insert>", KeyString::scan(kScanInsert)},
    {"<Delete>", KeyString::scan(kScanDelete)},   {"<F1>", KeyString::scan(scan_f(1))},
    {"<F2>", KeyString::scan(scan_f(2))},         {"<F3>", KeyString::scan(scan_f(3))},
    {"<F4>", KeyString::scan(scan_f(4))},         {"<F5>", KeyString::scan(scan_f(5))},
    {"<F6>", KeyString::scan(scan_f(6))},         {"<F7>", KeyString::scan(scan_f(7))},
    {"<F8>", KeyString::scan(scan_f(8))},         {"<F9>", KeyString::scan(scan_f(9))},
    {"<F10>", KeyString::scan(scan_f(10))},
}};
// clang-format on

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// <Byte:N> and <Scan:N>: N in 0..255, decimal digits only.
bool numbered_key(std::string_view token, std::string_view prefix, int& n) {
  // The 1 is the closing bracket: <Byte:> has 7 characters, not more than 6 + 1, and is refused
  // for want of a digit.
  if (token.size() <= prefix.size() + 1 || token.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = token.substr(prefix.size(), token.size() - prefix.size() - 1);
  // Three digits hold the value to 999, well within int; the last check then refuses 256 and up,
  // while 007 passes as 7.
  if (digits.size() > 3) return false;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  return ec == std::errc{} && end == digits.data() + digits.size() && n <= 255;
}

void add_token(std::string_view token, std::vector<ScriptToken>& out) {
  // A lone < or the pair <> is too short for a name and is typed as plain characters. Longer
  // bracketed pieces must be known names, so a misspelt one throws instead of being typed letter
  // by letter.
  if (token.size() >= 3 && token.front() == '<' && token.back() == '>') {
    if (token == "<Break>") {
      out.push_back({std::string(token), true, {}});
      return;
    }
    for (const NamedKey& named : kNamedKeys) {
      if (named.name == token) {
        out.push_back({std::string(token), false, named.key});
        return;
      }
    }
    int n = 0;
    if (numbered_key(token, "<Byte:", n)) {
      out.push_back({std::string(token), false, KeyString::byte(static_cast<std::uint8_t>(n))});
      return;
    }
    if (numbered_key(token, "<Scan:", n)) {
      out.push_back({std::string(token), false, KeyString::scan(static_cast<std::uint8_t>(n))});
      return;
    }
    throw ScriptError("unknown key name: " + std::string(token));
  }
  // Any other token: each character is one key.
  std::size_t i = 0;
  while (i < token.size()) {
    const std::size_t from = i;
    // next_utf8 moves i past the character, so the bytes between from and i are exactly that
    // character, and they become the token's text.
    const int code = cp866_code(next_utf8(token, i));
    if (code < 0) {
      throw ScriptError("character without a code-page-866 code in token: " + std::string(token));
    }
    out.push_back({std::string(token.substr(from, i - from)), false, KeyString::byte(static_cast<std::uint8_t>(code))});
  }
}

}  // namespace

std::vector<ScriptToken> parse_script(std::string_view script) {
  std::vector<ScriptToken> out;
  std::size_t i = 0;
  while (i < script.size()) {
    const char c = script[i];
    // A # also ends a piece in the middle: ab#c types a and b, and the rest of the line is a
    // comment. To press # itself, the script needs <Byte:35>, just as a blank needs <Space>.
    if (c == '#') {
      while (i < script.size() && script[i] != '\n') ++i;
      continue;
    }
    if (is_space(c)) {
      ++i;
      continue;
    }
    const std::size_t from = i;
    while (i < script.size() && !is_space(script[i]) && script[i] != '#') ++i;
    add_token(script.substr(from, i - from), out);
  }
  return out;
}

}  // namespace course::headless
