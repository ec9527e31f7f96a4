/*
 * Replays one key script and checks the run while it happens, stopping at the first broken rule.
 * run_checked hands a CheckingRecorder to headless::replay, which reports event lines and frames
 * to it. The event lines drive a small state machine in expect_, which says what may come next,
 * and each frame is matched against the count its event line has just raised. A failure is written
 * into the shared Outcome and thrown out of the replay as StopRun. If nothing fails, finish
 * compares how the log closed with what replay returned.
 */
#include "tests/storm/checker.hpp"

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>

#include "screen/display.hpp"
#include "tests/support/scenario.hpp"

namespace course::storm {

namespace {

// More events than this without a key taken: the program runs on by itself.
constexpr int kMaxEventsWithoutKey = 500;
// The only fault a typed entry can cause: a value too large for single precision.
constexpr int kOverflowError = 6;
// Rows count from 1 and pixel lines from 0, hence the minus one: (24 - 1) * 14 = 322.
constexpr int kFirstBottomRow = 24;
constexpr int kBottomTop = (kFirstBottomRow - 1) * kCellHeight;  // pixel line 322

// Thrown out of the recorder to abandon a run at its first failure.
struct StopRun {};

// substr cuts at the end of s, so a line shorter than the prefix compares unequal and does not
// throw.
bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The empty case needs its own test, since all_of is true for an empty range and std::stoi throws
// when it finds no digits.
bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A whole number as the log writes it: digits, no leading zero (0 itself excepted).
bool plain_number(std::string_view s) { return all_digits(s) && (s.size() == 1 || s[0] != '0'); }

std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Serves a single run: the state and the counters are not reset. It keeps references to the route,
// the script and the Outcome, so these must outlive it.
class CheckingRecorder final : public headless::Recorder {
 public:
  // Works out the bottom band once, line by line in the order of frame.pixels, so that each frame
  // can be compared with one memcmp.
  CheckingRecorder(const Route& route, const std::vector<headless::ScriptToken>& script, Outcome& out, KeyHook hook)
      : route_(route), script_(script), out_(out), hook_(hook) {
    for (int y = kBottomTop; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) bottom_band_.push_back(expected_bottom(x, y));
    }
  }

  // Takes one log line and moves expect_ on. In the plain cycle a frame line leads to kKey and a
  // key line back to kAny; a pause line leads to kPauseFrame, and its frame back to kAny without a
  // key.
  void event(std::string_view line) override {
    // Counts every line, and only an accepted key line sets it back to 0. The 501st line since
    // then fails, even if it is itself a key line.
    if (++events_since_key_ > kMaxEventsWithoutKey) {
      fail(FailureKind::kRunsOn,
           std::to_string(kMaxEventsWithoutKey) +
               " events without taking a key: the program runs on by itself (last: " + quoted(line) + ")");
    }
    if (expect_ == Expect::kNothing) fail(FailureKind::kEvents, "event after the run ended: " + quoted(line));

    if (starts_with(line, "frame ")) {
      const std::string_view number = line.substr(6);
      // The number must be six digits and follow on without a gap: after frame 000007 only 000008
      // passes. The shape is tested first, so stoi sees nothing but six digits.
      if (number.size() != 6 || !all_digits(number) || std::stoi(std::string(number)) != out_.frames + 1) {
        fail(FailureKind::kEvents, "frame line out of sequence or malformed: " + quoted(line) + " after frame " +
                                       std::to_string(out_.frames));
      }
      // A second frame while a key is awaited is refused here, as is a frame after an error line.
      if (expect_ != Expect::kAny && expect_ != Expect::kPauseFrame) fail_out_of_place(line);
      // Must be raised by the event line, since frame() compares its number with this count.
      ++out_.frames;
      // A pause's frame is shown while the program goes on; any other frame waits for a key.
      expect_ = expect_ == Expect::kPauseFrame ? Expect::kAny : Expect::kKey;
      return;
    }
    if (starts_with(line, "key ")) {
      if (expect_ != Expect::kKey) fail_out_of_place(line);
      // Guards the index into the script on the next line.
      if (out_.keys_delivered >= script_.size()) fail(FailureKind::kEvents, "key beyond the script: " + quoted(line));
      const headless::ScriptToken& token = script_[out_.keys_delivered];
      if (line.substr(4) != token.text) {
        fail(FailureKind::kEvents, "key line " + quoted(line) + " for the script's token " + quoted(token.text));
      }
      out_.break_sent = out_.break_sent || token.is_break;
      ++out_.keys_delivered;
      events_since_key_ = 0;
      // Called after the count is raised, so the hook's number already includes this key.
      if (hook_ != nullptr) hook_(out_.keys_delivered);
      expect_ = Expect::kAny;
      return;
    }
    if (line == "exhausted") {
      if (expect_ != Expect::kKey) fail_out_of_place(line);
      if (out_.keys_delivered != script_.size()) {
        fail(FailureKind::kEvents,
             "exhausted with " + std::to_string(script_.size() - out_.keys_delivered) + " keys of the script left");
      }
      expect_ = Expect::kNothing;
      return;
    }
    if (line == "end") {
      if (expect_ != Expect::kAny && expect_ != Expect::kEnd) fail_out_of_place(line);
      out_.ended = true;
      expect_ = Expect::kNothing;
      return;
    }
    if (expect_ != Expect::kAny) fail_out_of_place(line);
    if (starts_with(line, "error ")) {
      const std::string_view number = line.substr(6);
      if (!plain_number(number)) fail(FailureKind::kEvents, "malformed error line: " + quoted(line));
      // Stored before the check below, so the Outcome keeps the number even when the error fails
      // the run.
      out_.error = std::stoi(std::string(number));
      if (out_.error != kOverflowError) {
        fail(FailureKind::kEvents,
             "the program stopped on " + quoted(line) + "; typed entries can only overflow (error 6)");
      }
      expect_ = Expect::kEnd;
      return;
    }
    if (starts_with(line, "tone ") || starts_with(line, "pause ")) {
      const bool tone = starts_with(line, "tone ");
      // The route lists whole event lines, prefix included, so a tone or pause with any other
      // values is a failure.
      const auto& allowed = tone ? route_.tones : route_.pauses;
      if (std::find(allowed.begin(), allowed.end(), line) == allowed.end()) {
        fail(FailureKind::kEvents, "unexpected " + quoted(line) + " from " + std::string(route_.program));
      }
      if (!tone) expect_ = Expect::kPauseFrame;
      return;
    }
    fail(FailureKind::kEvents, "unknown event line: " + quoted(line));
  }

  void frame(int number, Frame& frame) override {
    if (number != out_.frames) {
      fail(FailureKind::kEvents,
           "frame " + std::to_string(number) + " saved for event line frame " + std::to_string(out_.frames));
    }
    check_colour_numbers(frame);
    // After error_stop its line may stand on row 24 or 25; the platform shows no frame then.
    if (out_.error == 0) check_bottom_rows(frame);
    for (std::size_t i = 0; i < route_.landmarks.size(); ++i) {
      const Landmark& l = route_.landmarks[i];
      // The mask has 32 bits, so a route may hold at most 32 landmarks. A bit once set stays set,
      // and that text is not looked for again.
      const std::uint32_t bit = 1u << i;
      if ((out_.landmarks & bit) == 0 && testing::shows_text(frame, l.row, l.col, l.text)) out_.landmarks |= bit;
    }
  }

  // Runs only when replay returned normally; after a StopRun it is skipped, so the first failure
  // stands.
  void finish(bool replay_ended) {
    if (expect_ != Expect::kNothing) fail(FailureKind::kEvents, "the log stops without end or exhausted");
    if (replay_ended != out_.ended) {
      fail(FailureKind::kEvents, replay_ended ? "replay ended the run but the log says exhausted"
                                              : "replay ran out of keys but the log says end");
    }
  }

 private:
  // The order matters: fail_out_of_place uses the value as an index into kExpected.
  enum class Expect { kAny, kKey, kPauseFrame, kEnd, kNothing };

  // Callers rely on this not returning. An event failure is stored with frame 0, as it belongs to
  // the log and not to a picture.
  [[noreturn]] void fail(FailureKind kind, std::string message) {
    out_.failure = {kind, std::move(message), kind == FailureKind::kEvents ? 0 : out_.frames, out_.keys_delivered};
    throw StopRun{};
  }

  [[noreturn]] void fail_out_of_place(std::string_view line) {
    static constexpr const char* kExpected[] = {"any event", "key or exhausted", "the pause's frame", "end", "nothing"};
    fail(FailureKind::kEvents,
         "event " + quoted(line) + " where the log needs " + kExpected[static_cast<int>(expect_)]);
  }

  void check_colour_numbers(const Frame& frame) {
    // Eight pixels at a time: a colour number above 15 sets one of the high four bits.
    std::uint64_t any = 0;
    const std::uint8_t* p = frame.pixels.data();
    for (std::size_t i = 0; i < frame.pixels.size(); i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, p + i, sizeof word);
      any |= word;
    }
    // The mask is the same in every byte, so byte order does not matter: a pixel of 0x12 leaves
    // 0x10. Only then is the slower scan run, to find the pixel's place.
    if ((any & 0xF0F0F0F0F0F0F0F0ull) != 0) {
      for (int y = 0; y < Frame::kHeight; ++y) {
        for (int x = 0; x < Frame::kWidth; ++x) {
          if (frame.at(x, y) > 15) {
            fail(FailureKind::kPixelRange, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                               ") holds colour number " + std::to_string(frame.at(x, y)));
          }
        }
      }
    }
    if (frame.background < 0 || frame.background > 63) {
      fail(FailureKind::kPixelRange, "background display colour " + std::to_string(frame.background));
    }
  }

  // What rows 24 and 25 may show: blue, and the page frame's bottom line and side edges.
  std::uint8_t expected_bottom(int x, int y) const {
    const int right = route_.frame_right;
    const int bottom = route_.frame_bottom;
    const bool on_frame = (y == bottom && x >= 1 && x <= right) || ((x == 1 || x == right) && y <= bottom);
    return on_frame ? 15 : 0;
  }

  void check_bottom_rows(const Frame& frame) {
    const std::uint8_t* band = frame.pixels.data() + static_cast<std::size_t>(kBottomTop) * Frame::kWidth;
    if (std::memcmp(band, bottom_band_.data(), bottom_band_.size()) == 0) return;
    // The set folds the many differing pixels of a cell into one entry and sorts by row, then
    // column.
    std::set<std::pair<int, int>> cells;  // (row, column) of cells that differ
    for (int y = kBottomTop; y < Frame::kHeight; ++y) {
      for (int x = 0; x < Frame::kWidth; ++x) {
        if (frame.at(x, y) != expected_bottom(x, y)) cells.insert({y / kCellHeight + 1, x / kCellWidth + 1});
      }
    }
    if (cells.empty()) return;
    std::string message = "rows 24 and 25 hold more than the page frame:";
    int described = 0;
    std::set<int> rows;
    for (const auto& [row, col] : cells) {
      rows.insert(row);
      // Details stop after six cells, but the row is noted and the count goes on: 80 cells give
      // six descriptions and "80 cells in all".
      if (++described > 6) continue;
      message +=
          " row " + std::to_string(row) + " col " + std::to_string(col) + " " + describe_cell(frame, row, col) + ";";
    }
    if (described > 6) message += " (" + std::to_string(described) + " cells in all);";
    for (const int row : rows) {
      std::string text = testing::row_text(frame, row);
      while (!text.empty() && text.back() == ' ') text.pop_back();
      message += " row " + std::to_string(row) + " reads " + quoted(text) + ";";
    }
    fail(FailureKind::kBottomRows, message);
  }

  // Guesses the cause for the message. Both flags start true and one contrary pixel clears them;
  // the cell passed in is known to differ, so an intact cell is not reported as erased.
  std::string describe_cell(const Frame& frame, int row, int col) const {
    bool inverted = true;  // every pixel is 15 minus what belongs there
    bool erased = true;    // only frame pixels are missing
    for (int y = (row - 1) * kCellHeight; y < row * kCellHeight; ++y) {
      for (int x = (col - 1) * kCellWidth; x < col * kCellWidth; ++x) {
        const std::uint8_t want = expected_bottom(x, y);
        const std::uint8_t got = frame.at(x, y);
        if (got != 15 - want) inverted = false;
        if (got != want && !(want == 15 && got == 0)) erased = false;
      }
    }
    if (inverted) return "(an inverted cell: the line editor's cursor stands there, so an entry reached this row)";
    if (erased) return "(the frame line is gone: a blank was written there or the picture scrolled)";
    return "(text)";
  }

  const Route& route_;
  const std::vector<headless::ScriptToken>& script_;
  Outcome& out_;
  KeyHook hook_;
  std::vector<std::uint8_t> bottom_band_;  // pixel lines 322..349 as they must be
  Expect expect_ = Expect::kAny;
  int events_since_key_ = 0;
};

}  // namespace

// The handler is empty because fail() has filled in the Outcome before throwing. Other exceptions
// pass through to the caller.
Outcome run_checked(const Course& course, const Route& route, const std::vector<headless::ScriptToken>& script,
                    KeyHook on_key) {
  Outcome out;
  CheckingRecorder recorder(route, script, out, on_key);
  try {
    const bool ended = headless::replay(course, script, recorder);
    recorder.finish(ended);
  } catch (const StopRun&) {
  }
  return out;
}

}  // namespace course::storm
