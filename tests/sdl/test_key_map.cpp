// The keyboard as the course sees it in the window: which key press gives which key string,
// and what typed text becomes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/key_map.hpp"

namespace course::sdl {
namespace {

using Kind = KeyAction::Kind;

#if defined(_WIN32)
// The expected kind for the Ctrl+Cancel and Ctrl+Num Lock rows is chosen at compile time, so one
// table serves every platform. map_key_down has to draw the same line between Windows and the
// rest, or those two rows fail.
constexpr Kind kWindowsBreak = Kind::kBreak;
#else
constexpr Kind kWindowsBreak = Kind::kNone;
#endif

// Builds the key event by hand, so no window or keyboard is needed. The struct starts zeroed,
// which leaves any field not set here at zero, and a row names modifiers only where they matter.
SDL_Keysym keysym(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Keysym k{};
  k.scancode = scancode;
  k.sym = sym;
  k.mod = mod;
  return k;
}

// One row of the table: key and repeat go into map_key_down, and kind, expected and swallows_text
// are what must come out. The text in what only labels a failure.
struct PressCase {
  const char* what;
  SDL_Keysym key;
  bool repeat;
  Kind kind;
  KeyString expected;
  // True in the keypad decimal and Ctrl+letter rows. SDL reports a press and the text it types as
  // separate events, so this flag marks presses whose text must not count as a second key.
  bool swallows_text;
};

// Each row is mapped on its own, with no state carried from one to the next, so rows can be added
// or moved freely. Ctrl with a letter gives the letter's place in the alphabet: A is 1 and Z is
// 26. A plain letter gives kNone here because it arrives through push_text_keys instead.
TEST(KeyMap, KeyPresses) {
  // Fills the expected column of rows that yield no key; the loop does not compare it there.
  const KeyString none{};
  const PressCase cases[] = {
      {"Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN), false, Kind::kKey, KeyString::byte(13), false},
      {"keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER), false, Kind::kKey, KeyString::byte(13), false},
      {"Esc", keysym(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE), false, Kind::kKey, KeyString::byte(27), false},
      {"Backspace", keysym(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), false, Kind::kKey, KeyString::byte(8), false},
      {"Tab", keysym(SDL_SCANCODE_TAB, SDLK_TAB), false, Kind::kKey, KeyString::byte(9), false},
      {"Left", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), false, Kind::kKey, KeyString::scan(75), false},
      {"Left, auto-repeated", keysym(SDL_SCANCODE_LEFT, SDLK_LEFT), true, Kind::kKey, KeyString::scan(75), false},
      {"Right", keysym(SDL_SCANCODE_RIGHT, SDLK_RIGHT), false, Kind::kKey, KeyString::scan(77), false},
      {"Up", keysym(SDL_SCANCODE_UP, SDLK_UP), false, Kind::kKey, KeyString::scan(72), false},
      {"Down", keysym(SDL_SCANCODE_DOWN, SDLK_DOWN), false, Kind::kKey, KeyString::scan(80), false},
      {"Home", keysym(SDL_SCANCODE_HOME, SDLK_HOME), false, Kind::kKey, KeyString::scan(71), false},
      {"End", keysym(SDL_SCANCODE_END, SDLK_END), false, Kind::kKey, KeyString::scan(79), false},
      {"PgUp", keysym(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), false, Kind::kKey, KeyString::scan(73), false},
      {"PgDn", keysym(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN), false, Kind::kKey, KeyString::scan(81), false},
      {"Ins", keysym(SDL_SCANCODE_INSERT, SDLK_INSERT), false, Kind::kKey, KeyString::scan(82), false},
      {"Del", keysym(SDL_SCANCODE_DELETE, SDLK_DELETE), false, Kind::kKey, KeyString::scan(83), false},
      {"F1", keysym(SDL_SCANCODE_F1, SDLK_F1), false, Kind::kKey, KeyString::scan(59), false},
      {"F10", keysym(SDL_SCANCODE_F10, SDLK_F10), false, Kind::kKey, KeyString::scan(68), false},
      {"F12: nothing", keysym(SDL_SCANCODE_F12, SDLK_F12), false, Kind::kNone, none, false},
      {"a letter comes as text", keysym(SDL_SCANCODE_A, SDLK_a), false, Kind::kNone, none, false},
      {"keypad 4 with Num Lock comes as text", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4, KMOD_NUM), false, Kind::kNone, none,
       false},
      {"keypad 4 without Num Lock", keysym(SDL_SCANCODE_KP_4, SDLK_KP_4), false, Kind::kKey, KeyString::scan(75),
       false},
      {"keypad decimal", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM), false, Kind::kKey,
       KeyString::byte('.'), true},
      {"keypad decimal, comma layout", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_COMMA, KMOD_NUM), false, Kind::kKey,
       KeyString::byte('.'), true},
      {"keypad decimal without Num Lock", keysym(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD), false, Kind::kKey,
       KeyString::byte('.'), true},
      {"Ctrl+A", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL), false, Kind::kKey, KeyString::byte(1), true},
      {"Ctrl+Z", keysym(SDL_SCANCODE_Z, SDLK_z, KMOD_RCTRL), false, Kind::kKey, KeyString::byte(26), true},
      {"Ctrl+Alt+A types a character instead", keysym(SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL | KMOD_RALT), false,
       Kind::kNone, none, false},
      {"Ctrl+Pause", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL), false, Kind::kBreak, none, false},
      {"Ctrl+Scroll Lock", keysym(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL), false, Kind::kBreak, none,
       false},
      {"Pause alone: nothing", keysym(SDL_SCANCODE_PAUSE, SDLK_PAUSE), false, Kind::kNone, none, false},
      // How Windows and Wine report Ctrl+Pause; elsewhere these are no keys of the course.
      {"Ctrl+Cancel", keysym(SDL_SCANCODE_CANCEL, SDLK_CANCEL, KMOD_LCTRL), false, kWindowsBreak, none, false},
      {"Ctrl+Num Lock", keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_LCTRL), false, kWindowsBreak, none,
       false},
      {"Num Lock alone: nothing", keysym(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR), false, Kind::kNone, none,
       false},
      {"F11", keysym(SDL_SCANCODE_F11, SDLK_F11), false, Kind::kToggleFullScreen, none, false},
      {"F11 held down toggles once", keysym(SDL_SCANCODE_F11, SDLK_F11), true, Kind::kNone, none, false},
      {"Alt+Enter", keysym(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT), false, Kind::kToggleFullScreen, none, false},
      {"Alt+keypad Enter", keysym(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT), false, Kind::kToggleFullScreen,
       none, false},
  };
  for (const PressCase& c : cases) {
    // Names the row in every failure below. The checks are EXPECT, not ASSERT, so one run reports
    // all the bad rows.
    SCOPED_TRACE(c.what);
    const KeyAction a = map_key_down(c.key, c.repeat);
    EXPECT_EQ(a.kind, c.kind);
    // The key string counts only for kKey; for the other kinds its content is left open.
    if (c.kind == Kind::kKey) {
      EXPECT_TRUE(a.key == c.expected);
    }
    // Checked for kNone rows too: a plain letter must report false, or its text would be lost as
    // well and the letter would give nothing.
    EXPECT_EQ(a.swallows_text, c.swallows_text);
  }
}

// Feeds the text to a fresh queue and pops it until empty, so the result holds the keys in the
// order the program would take them.
std::vector<int> text_keys(const std::string& utf8) {
  KeyQueue q;
  push_text_keys(utf8, q);
  std::vector<int> out;
  while (!q.empty()) {
    const KeyString k = q.pop();
    // Only bytes[0] is copied below, so a longer key would lose its tail unnoticed without this
    // check.
    EXPECT_EQ(k.size, 1);
    out.push_back(k.bytes[0]);
  }
  return out;
}

TEST(KeyMap, TypedTextBecomesCodePage866Keys) {
  EXPECT_EQ(text_keys("0.032"), (std::vector<int>{'0', '.', '0', '3', '2'}));
  // Each of these letters is two bytes in UTF-8 but must give one key, so a byte-by-byte copy
  // would fail here with four.
  EXPECT_EQ(text_keys("Яя"), (std::vector<int>{0x9F, 0xEF}));
  EXPECT_EQ(text_keys("Ёё°·"), (std::vector<int>{0xF0, 0xF1, 248, 250}));
  // Two different characters share code 127, so a key cannot always be turned back into the
  // character typed.
  EXPECT_EQ(text_keys("Δ⌂"), (std::vector<int>{127, 127}));
  // Characters the screen cannot show are dropped, the rest kept in order.
  EXPECT_EQ(text_keys("a€b😀c"), (std::vector<int>{'a', 'b', 'c'}));
  // Text with nothing to map leaves the queue empty; no substitute key is put in.
  EXPECT_EQ(text_keys("☺"), std::vector<int>{});
}

}  // namespace
}  // namespace course::sdl
