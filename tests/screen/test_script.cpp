/*
 * Checks how a key script is split into key presses and breaks, and that a token it cannot read
 * raises a ScriptError quoting that token.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless.hpp"

namespace course::headless {
namespace {

TEST(KeyScript, TokensBecomeKeys) {
  // The comment runs from # to the end of its line and takes the second <Esc> with it. Angle
  // brackets that enclose no name are plain characters, and a bare word gives one key per letter,
  // Cyrillic ones by their code page 866 byte.
  const auto script = parse_script(
      "<Enter> <Esc># comment <Esc>\n <Left> <F10> <Byte:0> <Byte:255> <Scan:133> < > <> ab Жж <Break> <Space>");
  struct Want {
    std::string text;
    KeyString key;
    bool is_break = false;
  };
  const std::vector<Want> want = {
      {"<Enter>", KeyString::byte(13)},     {"<Esc>", KeyString::byte(27)},
      {"<Left>", KeyString::scan(75)},      {"<F10>", KeyString::scan(68)},
      {"<Byte:0>", KeyString::byte(0)},     {"<Byte:255>", KeyString::byte(255)},
      {"<Scan:133>", KeyString::scan(133)}, {"<", KeyString::byte('<')},
      {">", KeyString::byte('>')},          {"<", KeyString::byte('<')},
      {">", KeyString::byte('>')},          {"a", KeyString::byte('a')},
      {"b", KeyString::byte('b')},          {"Ж", KeyString::byte(0x86)},
      {"ж", KeyString::byte(0xA6)},         {"<Break>", {}, true},
      {"<Space>", KeyString::byte(32)},
  };
  // Stops here on a wrong count, since the loop indexes both lists.
  ASSERT_EQ(script.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(script[i].text, want[i].text) << i;
    EXPECT_EQ(script[i].is_break, want[i].is_break) << i;
    if (!want[i].is_break) {
      EXPECT_EQ(script[i].key, want[i].key) << i;
    }
  }
}

TEST(KeyScript, BadTokensAreNamed) {
  // Names are case-sensitive, a byte ends at 255, and a bad character condemns its whole word: the
  // message must contain "ab" too.
  for (const char* bad : {"<enter>", "<Byte:256>", "<Scan:1000>", "<Byte:>", "<Byte:-1>", "<Foo>", "€", "ab\xff"}) {
    try {
      parse_script(std::string("<Enter> ") + bad);
      ADD_FAILURE() << bad;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace course::headless
