// The tone queue, played as a square wave by the sound card beside the program. The device
// is opened when a tone starts and closed once the queue has played out: an open device
// wakes its thread many times a second even when silent. Without a sound device the
// program runs silently and a tone takes no time.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>

#include "screen/platform.hpp"

namespace course::sdl {

class TonePlayer {
 public:
  // `played_out_event`: the event type the audio thread pushes once the queue has played
  // out; the owner's event loop answers it with on_played_out().
  explicit TonePlayer(std::uint32_t played_out_event);
  ~TonePlayer();
  TonePlayer(const TonePlayer&) = delete;
  TonePlayer& operator=(const TonePlayer&) = delete;

  void queue(const Tone& tone);
  // Stops the sounding tone; the ones queued after it follow.
  void silence();
  // Drops every tone and closes the device.
  void stop();
  // The device is open: a tone is sounding or has only just ended.
  bool sounding() const { return device_ != 0; }
  // Closes the device if nothing has been queued since the queue played out.
  void on_played_out();

 private:
  struct Playing {
    double half_period = 0;    // samples per half wave
    std::int64_t samples = 0;  // samples still to play
  };

  bool open();
  void close();
  static void SDLCALL fill(void* self, Uint8* stream, int len);
  void fill(std::int16_t* out, int frames);

  std::uint32_t played_out_event_;
  SDL_AudioDeviceID device_ = 0;
  bool no_device_ = false;  // opening failed once: stay silent rather than try again
  int rate_ = 0;
  int channels_ = 1;
  int buffer_frames_ = 0;

  // Shared with the audio thread, under SDL_LockAudioDevice.
  std::deque<Playing> tones_;
  double phase_ = 0;                // position in the current wave, in samples
  std::int64_t silent_frames_ = 0;  // played since the queue ran empty
  bool reported_ = false;           // the played-out event has been pushed
};

}  // namespace course::sdl
