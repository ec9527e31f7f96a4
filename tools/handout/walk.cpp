/*
 * Plays a section from inside the platform's callbacks: run_course asks for a key, and the wait
 * itself queues the reply. Reports set flags between waits, and the next wait reads them to choose
 * an answer, ESC or ENTER. Pages and script go straight into the caller's Walk, while a departure
 * from the expected course is thrown as WalkError.
 */
#include "tools/handout/walk.hpp"

#include "screen/platform.hpp"

namespace course::handout {

namespace {

// Far more waits than any section has: a walk that gets here goes round in circles.
constexpr int kMaxWaits = 100000;

class WalkPlatform final : public Platform {
 public:
  WalkPlatform(const std::vector<std::string>& answers, Walk& walk) : answers_(answers), walk_(walk) {}

  void wait_for_key(Frame& frame, KeyQueue& keys) override {
    if (++waits_ > kMaxWaits) throw WalkError("the walk does not reach the end screen");
    keep(frame);
    // An open entry comes before ESC, and the flag is cleared so that the next wait does not type
    // another answer.
    if (entry_open_) {
      entry_open_ = false;
      if (next_answer_ >= answers_.size()) throw WalkError("the course asks for more answers than the key has");
      const std::string& answer = answers_[next_answer_++];
      // The cast keeps a character above 127 from turning negative where char is signed.
      for (const char c : answer) keys.push(KeyString::byte(static_cast<std::uint8_t>(c)));
      // An answer of 12 is written as "12 <Enter>" on one script line.
      walk_.script += answer + " ";
      walk_.pages.back().asks = true;
      press(keys, KeyString::byte(kEnter), "<Enter>\n");
    } else if (section_passed_) {
      press(keys, KeyString::byte(kEscape), "<Esc>\n");
    } else {
      press(keys, KeyString::byte(kEnter), "<Enter>\n");
    }
  }
  void queue_tone(const Tone&) override {}
  void silence_tone(int) override {}
  void count_pause(long, Frame&, KeyQueue&) override {}
  void end(int error_number, std::string_view error_line) override {
    if (error_number != 0) throw WalkError("the course stopped: " + std::string(error_line));
  }
  void report(const Outcome& outcome) override {
    switch (outcome.kind) {
      case Outcome::Kind::kEntryOpened: entry_open_ = true; break;
      case Outcome::Kind::kAnswer:
        if (!outcome.correct) throw WalkError("the course refused the key's answer " + std::string(outcome.id));
        break;
      case Outcome::Kind::kTaskPassed: ++tasks_passed_; break;
      case Outcome::Kind::kSectionPassed: section_passed_ = true; break;
      case Outcome::Kind::kRunStarted:
        if (++runs_ > 1) throw WalkError("the section started again from its first page");
        break;
    }
  }

  bool finished(const Course& course) const {
    // Comparing the answer count also rejects a key with answers left over.
    return section_passed_ && tasks_passed_ == course.tasks && next_answer_ == answers_.size();
  }

 private:
  void keep(const Frame& frame) {
    // The empty test is needed because page_ starts at 0, which could match the first page's
    // number. Only the latest page is compared, so returning to an earlier one adds a new entry.
    if (walk_.pages.empty() || frame.text.page() != page_) {
      page_ = frame.text.page();
      walk_.pages.push_back({frame, frame, false});
    } else {
      walk_.pages.back().last = frame;
    }
  }
  void press(KeyQueue& keys, KeyString key, const char* token) {
    keys.push(key);
    walk_.script += token;
  }

  // Both references are borrowed and must outlive the platform.
  const std::vector<std::string>& answers_;
  Walk& walk_;
  std::size_t next_answer_ = 0;
  long page_ = 0;
  int waits_ = 0;
  int runs_ = 0;
  int tasks_passed_ = 0;
  bool entry_open_ = false;
  bool section_passed_ = false;
};

}  // namespace

Walk walk_course(const Course& course, const std::vector<std::string>& answers) {
  Walk walk;
  WalkPlatform platform(answers, walk);
  run_course(platform, course);
  if (!platform.finished(course)) {
    throw WalkError("the walk through " + std::string(course.name) + " ended before every task was passed");
  }
  return walk;
}

}  // namespace course::handout
