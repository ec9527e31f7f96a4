// Runs one key script through the headless platform in this process and checks, as the
// frames and events come: the event log's grammar, every frame's colour numbers, nothing on
// rows 24 and 25 but the page frame, and that the program never runs on without taking a key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.hpp"
#include "screen/furniture.hpp"
#include "tests/storm/routes.hpp"

namespace course::storm {

enum class FailureKind { kNone, kEvents, kPixelRange, kBottomRows, kRunsOn, kOffRoute };

struct Failure {
  FailureKind kind = FailureKind::kNone;
  std::string message;
  int frame = 0;                // the frame it was seen on (0: not on a frame)
  std::size_t keys_before = 0;  // keys delivered before that moment: the script prefix that shows it
};

struct Outcome {
  Failure failure;
  std::size_t keys_delivered = 0;
  int frames = 0;
  bool ended = false;           // `end` (else `exhausted`)
  int error = 0;                // the error number, if the program stopped on one
  bool break_sent = false;      // a <Break> was delivered
  std::uint32_t landmarks = 0;  // bit i: route.landmarks[i] was shown

  bool ok() const { return failure.kind == FailureKind::kNone; }
};

// Called on every key as it is delivered (the crash report needs the count).
using KeyHook = void (*)(std::size_t delivered);

Outcome run_checked(const Course& course, const Route& route, const std::vector<headless::ScriptToken>& script,
                    KeyHook on_key = nullptr);

}  // namespace course::storm
