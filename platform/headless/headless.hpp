// The platform without a window: keys come from a script, one at a time and only when the
// program waits with an empty queue; frames, tones, pauses and the end go to a Recorder.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/furniture.hpp"
#include "screen/platform.hpp"

namespace course::headless {

struct ScriptToken {
  std::string text;       // as written in the script (the event log repeats it)
  bool is_break = false;  // <Break>: sets the break request instead of queuing a key
  KeyString key;
};

struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Parses a key script (UTF-8). Throws ScriptError naming the bad token.
std::vector<ScriptToken> parse_script(std::string_view script);

// Thrown out of wait_for_key when the script has no token left: the run stops there.
struct ScriptExhausted {};

class Recorder {
 public:
  virtual ~Recorder() = default;
  // One line of the event log, without its line end.
  virtual void event(std::string_view line) = 0;
  // The frame numbered `number` (from 1), as shown when the program waits. Not const: a
  // recorder may take the screen's changes (ScreenText::take_changes) at this wait, as a
  // platform that announces them does.
  virtual void frame(int number, Frame& frame) = 0;
  // What the program reported of the student's work; no line of the event log.
  virtual void report(const Outcome&) {}
};

class HeadlessPlatform final : public Platform {
 public:
  HeadlessPlatform(std::vector<ScriptToken> script, Recorder& recorder);

  void wait_for_key(Frame& frame, KeyQueue& keys) override;
  void queue_tone(const Tone& tone) override;
  void silence_tone(int frequency) override;
  void count_pause(long steps, Frame& frame, KeyQueue& keys) override;
  void end(int error_number, std::string_view error_line) override;
  void report(const Outcome& outcome) override { recorder_.report(outcome); }

  std::size_t tokens_left() const { return script_.size() - next_; }

 private:
  void save_frame(Frame& frame);

  std::vector<ScriptToken> script_;
  std::size_t next_ = 0;
  int frames_ = 0;
  Recorder& recorder_;
};

// Runs a course on a script to its end or to the script's end. Returns false if the
// script ran out while the program waited.
bool replay(const Course& course, std::vector<ScriptToken> script, Recorder& recorder);

}  // namespace course::headless
