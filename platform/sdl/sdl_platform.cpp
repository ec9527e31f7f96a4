#include "platform/sdl/sdl_platform.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/sdl/key_map.hpp"
#include "platform/sdl/x11_errors.hpp"
#include "screen/control.hpp"
#include "screen/cp866.hpp"

namespace course::sdl {

namespace {

constexpr double kPauseStepSeconds = 50e-6;

std::uint32_t register_event() {
  const Uint32 type = SDL_RegisterEvents(1);
  if (type == static_cast<Uint32>(-1)) throw WindowError("no room for a user event");
  return type;
}

}  // namespace

SdlSession::SdlSession(std::string_view program_name) {
  const std::string name(program_name);
  // No GPU context: the software path onto the window surface is enough for this picture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_APP_NAME, name.c_str());
  // The window class is the program's name, so that window managers and tools find it.
  // SDL reads it from the environment when video starts; a class the user set wins.
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", name.c_str(), 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", name.c_str(), 0);
  // A course is read at leisure: let the screen saver and the compositor work as usual.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  tolerate_late_wakeup_errors();
#if defined(SDL_MAIN_HANDLED)
  // main() is the program's own, not SDL's replacement; SDL is told it may start.
  SDL_SetMainReady();
#endif
  // Video and events only: joysticks and the like can cost seconds at start, and sound is
  // opened on its own when a tone needs it.
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    const std::string message = SDL_GetError();  // SDL_Quit frees SDL's copy
    SDL_Quit();
    throw WindowError(message);
  }
  // Without a display SDL falls back to drivers that draw nowhere; the program would then
  // wait unseen for keys that can never come. Only a user who asks for them gets them.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
                         std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "evdev") == 0;
  if (invisible && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
    SDL_Quit();
    throw WindowError("no display to show it on (DISPLAY and WAYLAND_DISPLAY are not usable)");
  }
}

SdlSession::~SdlSession() { SDL_Quit(); }

SdlPlatform::SdlPlatform(std::string_view program_name, std::string_view title)
    : session_(program_name),
      played_out_event_(register_event()),
      window_(title),
      tones_(played_out_event_),
      title_(title) {}

SdlPlatform::EventResult SdlPlatform::handle(const SDL_Event& e, KeyQueue* keys) {
  if (e.type == played_out_event_) {
    tones_.on_played_out();
    return EventResult::kHandled;
  }
  switch (e.type) {
    case SDL_QUIT: return EventResult::kClose;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return EventResult::kClose;
      window_.handle(e.window);
      break;
    case SDL_KEYDOWN: {
      const KeyAction action = map_key_down(e.key.keysym, e.key.repeat != 0);
      if (action.swallows_text) drop_text_of_last_key();
      if (keys == nullptr) break;
      if (action.kind == KeyAction::Kind::kKey) keys->push(action.key);
      if (action.kind == KeyAction::Kind::kBreak) keys->request_break();
      if (action.kind == KeyAction::Kind::kToggleFullScreen) window_.toggle_full_screen();
      break;
    }
    case SDL_TEXTINPUT:
      if (keys != nullptr) push_text_keys(e.text.text, *keys);
      break;
    default: break;
  }
  return EventResult::kHandled;
}

// The text event of a key press comes right behind its key event.
void SdlPlatform::drop_text_of_last_key() {
  SDL_Event next;
  if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
    SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT);
  }
}

void SdlPlatform::handle_or_end(const SDL_Event& e, Frame& frame, KeyQueue& keys) {
  if (handle(e, &keys) == EventResult::kClose) {
    // Closing the window ends the program at once, without waiting for a tone.
    tones_.stop();
    throw ProgramEnd{};
  }
  present(frame);
}

void SdlPlatform::present(Frame& frame) {
  shown_ = &frame;
  window_.present(frame);
}

void SdlPlatform::wait_for_key(Frame& frame, KeyQueue& keys) {
  present(frame);
  SDL_Event e;
  keys.wait_for_key_or_break([&] {
    if (SDL_WaitEvent(&e) == 0) throw ProgramEnd{};  // the event queue itself has failed
    handle_or_end(e, frame, keys);
  });
  // Keys typed ahead are queued together, so the program works through them before the
  // next frame is shown.
  while (SDL_PollEvent(&e) != 0) handle_or_end(e, frame, keys);
}

void SdlPlatform::queue_tone(const Tone& tone) { tones_.queue(tone); }

void SdlPlatform::silence_tone(int) { tones_.silence(); }

void SdlPlatform::count_pause(long steps, Frame& frame, KeyQueue& keys) {
  using Clock = std::chrono::steady_clock;
  present(frame);
  if (steps <= 0) return;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(
                                           static_cast<double>(steps) * kPauseStepSeconds));
  for (;;) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return;
    const double ms = std::ceil(std::chrono::duration<double, std::milli>(left).count());
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms > 1e9 ? 1000000000 : static_cast<int>(ms)) != 0) handle_or_end(e, frame, keys);
  }
}

void SdlPlatform::end(int error_number, std::string_view error_line) {
  if (ended_) return;
  ended_ = true;
  // A sounding tone is let finish; the window stays responsive meanwhile, and closing it
  // cuts the tone short.
  SDL_Event e;
  while (tones_.sounding()) {
    if (SDL_WaitEvent(&e) == 0 || handle(e, nullptr) == EventResult::kClose) {
      tones_.stop();
    } else if (shown_ != nullptr) {
      window_.present(*shown_);
    }
  }
  // The window that shows the error line closes at once, so the line goes to standard error too.
  if (error_number == 0) {
    window_.close();
    return;
  }
  const std::string line = utf8_from_cp866(error_line);
  window_.close();
  tell_why_it_stopped(title_, line);
}

void tell_why_it_stopped(const std::string& title, const std::string& text) {
  std::fprintf(stderr, "%s\n", text.c_str());
#if defined(_WIN32)
  // A program started from Explorer has no console to show standard error: the student
  // learns why it ended from a message box, once its window is gone.
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
#else
  (void)title;
#endif
}

}  // namespace course::sdl
