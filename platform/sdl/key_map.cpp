#include "platform/sdl/key_map.hpp"

#include <cstdint>

#include "screen/cp866.hpp"

namespace course::sdl {

namespace {

using Kind = KeyAction::Kind;

#if defined(_WIN32)
constexpr bool kBreakKeysOfWindows = true;
#else
constexpr bool kBreakKeysOfWindows = false;
#endif

constexpr KeyAction key(KeyString k) { return {Kind::kKey, k, false}; }

// The PC scan codes of the keys without a character.
struct ScanKey {
  SDL_Scancode scancode;
  std::uint8_t code;
};

// clang-format off
constexpr ScanKey kScanKeys[] = {
    {SDL_SCANCODE_LEFT, kScanLeft},       {SDL_SCANCODE_RIGHT, kScanRight},
    {SDL_SCANCODE_UP, kScanUp},           {SDL_SCANCODE_DOWN, kScanDown},
    {SDL_SCANCODE_HOME, kScanHome},       {SDL_SCANCODE_END, kScanEnd},
    {SDL_SCANCODE_PAGEUP, kScanPageUp},   {SDL_SCANCODE_PAGEDOWN, kScanPageDown},
    {SDL_SCANCODE_INSERT, kScanInsert},   {SDL_SCANCODE_DELETE, kScanDelete},
    {SDL_SCANCODE_F1, scan_f(1)},         {SDL_SCANCODE_F2, scan_f(2)},
    {SDL_SCANCODE_F3, scan_f(3)},         {SDL_SCANCODE_F4, scan_f(4)},
    {SDL_SCANCODE_F5, scan_f(5)},         {SDL_SCANCODE_F6, scan_f(6)},
    {SDL_SCANCODE_F7, scan_f(7)},         {SDL_SCANCODE_F8, scan_f(8)},
    {SDL_SCANCODE_F9, scan_f(9)},         {SDL_SCANCODE_F10, scan_f(10)},
};
// clang-format on

// With Num Lock off the keypad is a second set of cursor keys, as on the PC.
// clang-format off
constexpr ScanKey kKeypadScanKeys[] = {
    {SDL_SCANCODE_KP_4, kScanLeft}, {SDL_SCANCODE_KP_6, kScanRight},  {SDL_SCANCODE_KP_8, kScanUp},
    {SDL_SCANCODE_KP_2, kScanDown}, {SDL_SCANCODE_KP_7, kScanHome},   {SDL_SCANCODE_KP_1, kScanEnd},
    {SDL_SCANCODE_KP_9, kScanPageUp}, {SDL_SCANCODE_KP_3, kScanPageDown}, {SDL_SCANCODE_KP_0, kScanInsert},
};
// clang-format on

// The letter of a Ctrl+letter chord, 1..26, or 0. The layout's letter where it is a Latin
// one, else the key's place on the keyboard.
int control_letter(const SDL_Keysym& k) {
  if (k.sym >= SDLK_a && k.sym <= SDLK_z) return k.sym - SDLK_a + 1;
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) return k.scancode - SDL_SCANCODE_A + 1;
  return 0;
}

// The key that, with Ctrl, breaks off the program. Windows reports Ctrl+Pause as the
// Cancel key, which SDL gives as Scroll Lock's scan code or as Cancel, and some systems
// (Wine among them) as Ctrl+Num Lock; there Num Lock with Ctrl breaks too.
bool is_break_key(const SDL_Keysym& k) {
  if (k.scancode == SDL_SCANCODE_PAUSE || k.scancode == SDL_SCANCODE_SCROLLLOCK || k.sym == SDLK_PAUSE) return true;
  if (kBreakKeysOfWindows) {
    return k.scancode == SDL_SCANCODE_CANCEL || k.sym == SDLK_CANCEL || k.scancode == SDL_SCANCODE_NUMLOCKCLEAR;
  }
  return false;
}

}  // namespace

KeyAction map_key_down(const SDL_Keysym& k, bool repeat) {
  const bool ctrl = (k.mod & KMOD_CTRL) != 0;
  const bool alt = (k.mod & KMOD_ALT) != 0;
  const bool enter =
      k.scancode == SDL_SCANCODE_RETURN || k.scancode == SDL_SCANCODE_KP_ENTER || k.scancode == SDL_SCANCODE_RETURN2;

  if (k.scancode == SDL_SCANCODE_F11 || (alt && enter)) {
    return repeat ? KeyAction{} : KeyAction{Kind::kToggleFullScreen, {}, false};
  }
  if (ctrl && is_break_key(k)) return {Kind::kBreak, {}, false};
  if (enter) return key(KeyString::byte(kEnter));
  switch (k.scancode) {
    case SDL_SCANCODE_ESCAPE: return key(KeyString::byte(kEscape));
    case SDL_SCANCODE_BACKSPACE: return key(KeyString::byte(kBackspace));
    case SDL_SCANCODE_TAB: return key(KeyString::byte(kTab));
    case SDL_SCANCODE_KP_PERIOD:
    case SDL_SCANCODE_KP_DECIMAL: return {Kind::kKey, KeyString::byte('.'), true};
    default: break;
  }
  // Ctrl with AltGr (reported as Ctrl+Alt on some systems) types characters instead.
  if (ctrl && !alt) {
    if (const int letter = control_letter(k); letter != 0) {
      return {Kind::kKey, KeyString::byte(static_cast<std::uint8_t>(letter)), true};
    }
  }
  for (const ScanKey& s : kScanKeys) {
    if (k.scancode == s.scancode) return key(KeyString::scan(s.code));
  }
  if ((k.mod & KMOD_NUM) == 0) {
    for (const ScanKey& s : kKeypadScanKeys) {
      if (k.scancode == s.scancode) return key(KeyString::scan(s.code));
    }
  }
  return {};
}

void push_text_keys(std::string_view utf8, KeyQueue& keys) {
  std::size_t i = 0;
  while (i < utf8.size()) {
    const int code = cp866_code(next_utf8(utf8, i));
    if (code >= 32) keys.push(KeyString::byte(static_cast<std::uint8_t>(code)));
  }
}

}  // namespace course::sdl
