// What a storm knows of each program: the way through it (its prompts and the right answers
// of its tasks, in the order the flow asks them), what it may log, and the pages worth
// reaching. The generator follows the route so that storms get past page 1.
#pragma once

#include <string_view>
#include <vector>

namespace course::storm {

// One typed entry: forms the task accepts, and forms it refuses for sure.
struct Entry {
  std::vector<std::string_view> right;
  std::vector<std::string_view> wrong;  // besides the generic wrong forms, which every entry refuses
};

enum class StepKind {
  kContinue,   // continue prompt: ENTER next page, ESC ends
  kBack,       // back prompt: ENTER on, ESC to the restart point
  kAnswers,    // entries judged together as one attempt
  kEndScreen,  // only ESC ends
};

// What a task does when its attempts are used up.
enum class OnExhaust { kMoveOn, kFailureNotice };

struct Step {
  StepKind kind = StepKind::kContinue;
  std::vector<Entry> entries;
  int attempts = 0;  // 0: asked again until right
  OnExhaust on_exhaust = OnExhaust::kMoveOn;
};

// A text that shows that a run got somewhere (the task pages, the end screen ...).
struct Landmark {
  std::string_view name;
  int row;
  int col;
  std::string_view text;  // UTF-8
};

struct Route {
  std::string_view program;
  std::vector<Step> steps;
  // The page frame's corners: its lines are the only thing rows 24 and 25 may show.
  int frame_right = 638;
  int frame_bottom = 348;
  // The only tone and pause events the program may log (empty: none at all).
  std::vector<std::string_view> tones;
  std::vector<std::string_view> pauses;
  // How often a guided run goes back from the back prompt (firstlaw has little else).
  double back_escape = 0.05;
  std::vector<Landmark> landmarks;
};

const Route* find_route(std::string_view program);

// Entries no task accepts, and entries that overflow single precision when stored (error 6).
const std::vector<std::string_view>& generic_wrong_forms();
const std::vector<std::string_view>& overflowing_forms();

}  // namespace course::storm
