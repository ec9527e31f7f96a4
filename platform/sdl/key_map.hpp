// How the keyboard reaches the course: a pressed key becomes a key string, the break
// request, the full-screen toggle or nothing; typed text becomes code-page-866 keys.
#pragma once

#include <SDL.h>

#include <string_view>

#include "screen/keys.hpp"

namespace course::sdl {

struct KeyAction {
  enum class Kind { kNone, kKey, kBreak, kToggleFullScreen };
  Kind kind = Kind::kNone;
  KeyString key;
  // The key's own text event, if it brings one, must not add a second character.
  bool swallows_text = false;
};

// A key press (auto-repeated ones included). Keys with a character arrive as text instead,
// except the keypad decimal key, which is "." whatever the layout's separator.
KeyAction map_key_down(const SDL_Keysym& key, bool repeat);

// Typed text (UTF-8): one key per character that code page 866 has; others are dropped.
void push_text_keys(std::string_view utf8, KeyQueue& keys);

}  // namespace course::sdl
