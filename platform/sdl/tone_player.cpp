#include "platform/sdl/tone_player.hpp"

#include <cmath>

namespace course::sdl {

namespace {

constexpr int kWantedRate = 48000;
constexpr std::int16_t kAmplitude = 6000;  // a plain beep, well below full scale

}  // namespace

TonePlayer::TonePlayer(std::uint32_t played_out_event) : played_out_event_(played_out_event) {}

TonePlayer::~TonePlayer() { close(); }

bool TonePlayer::open() {
  if (device_ != 0) return true;
  if (no_device_) return false;
  // Started only now, and stopped again with the device: a machine without sound still
  // gets its window, and between tones no sound driver thread wakes up (ALSA's looks for
  // new devices ten times a second).
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    no_device_ = true;
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kWantedRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &TonePlayer::fill;
  want.userdata = this;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(
      nullptr, 0, &want, &have,
      SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0) {
    // Silent from now on, rather than trying (and failing, noisily) at every tone.
    no_device_ = true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = have.freq;
  channels_ = have.channels;
  buffer_frames_ = have.samples;
  tones_.clear();
  phase_ = 0;
  silent_frames_ = 0;
  reported_ = false;
  return true;
}

void TonePlayer::close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  tones_.clear();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TonePlayer::queue(const Tone& tone) {
  if (!open()) return;
  Playing p;
  p.half_period = rate_ / (2.0 * tone.pitch_hz());
  p.samples = std::llround(tone.seconds() * rate_);
  if (p.samples < 1) p.samples = 1;
  SDL_LockAudioDevice(device_);
  if (tones_.empty()) phase_ = 0;
  tones_.push_back(p);
  reported_ = false;
  SDL_UnlockAudioDevice(device_);
  SDL_PauseAudioDevice(device_, 0);
}

void TonePlayer::silence() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  if (!tones_.empty()) tones_.pop_front();
  phase_ = 0;
  SDL_UnlockAudioDevice(device_);
}

void TonePlayer::stop() { close(); }

void TonePlayer::on_played_out() {
  if (device_ == 0) return;
  SDL_LockAudioDevice(device_);
  const bool idle = tones_.empty();
  SDL_UnlockAudioDevice(device_);
  if (idle) close();
}

void SDLCALL TonePlayer::fill(void* self, Uint8* stream, int len) {
  auto* player = static_cast<TonePlayer*>(self);
  const int frame_bytes = static_cast<int>(sizeof(std::int16_t)) * player->channels_;
  player->fill(reinterpret_cast<std::int16_t*>(stream), len / frame_bytes);
}

void TonePlayer::fill(std::int16_t* out, int frames) {
  for (int f = 0; f < frames; ++f) {
    std::int16_t v = 0;
    if (!tones_.empty()) {
      Playing& t = tones_.front();
      v = std::fmod(phase_, 2 * t.half_period) < t.half_period ? kAmplitude : static_cast<std::int16_t>(-kAmplitude);
      phase_ += 1;
      if (--t.samples == 0) {
        tones_.pop_front();
        phase_ = 0;
      }
      silent_frames_ = 0;
    } else {
      ++silent_frames_;
    }
    for (int c = 0; c < channels_; ++c) *out++ = v;
  }
  // A buffer of silence after the last tone: by then its end has left the device, so
  // closing it cuts nothing off.
  if (tones_.empty() && !reported_ && silent_frames_ >= buffer_frames_) {
    reported_ = true;
    SDL_Event e{};
    e.type = played_out_event_;
    SDL_PushEvent(&e);
  }
}

}  // namespace course::sdl
