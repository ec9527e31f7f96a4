// The storms' checks, each shown to fire on a page that does what it forbids, and to stay
// quiet on pages that keep the rules: a checker gone blind would pass every storm.
#include <gtest/gtest.h>

#include <string>

#include "screen/display.hpp"
#include "screen/furniture.hpp"
#include "screen/input.hpp"
#include "tests/storm/checker.hpp"

namespace course::storm {
namespace {

// Wraps small page functions, mostly lambdas drawing on a Screen, as one-off courses and plays
// scripted keys through them. run() pairs the course's furniture with a Route listing what the
// checker may accept, and run_checked returns an Outcome holding the verdict, the frame and key
// counts and the landmarks. The tests differ mainly in which part of that Outcome they pin down.
constexpr Furniture kGasLawsFrame{638, 348, BackPromptLayout::kEnterFirst, 17};
constexpr Furniture kHeatCapFrame{639, 349, BackPromptLayout::kEscapeFirst, 21};

Route probe_route(const Furniture& f) {
  Route r;
  r.program = "probe";
  r.frame_right = f.frame_right;
  r.frame_bottom = f.frame_bottom;
  // The only tone the route allows: 1000 for 5 passes in the entry case, while 440 for 5 is
  // reported as an event.
  r.tones = {"tone 1000 5"};
  r.pauses = {"pause 10"};
  return r;
}

// Without a route of its own, a run is judged by one built from the same furniture, so the frame
// drawn and the frame expected agree. Passing a route lets the two disagree, or adds landmarks.
Outcome run(void (*pages)(Screen&), std::string_view script, const Furniture& furniture = kGasLawsFrame,
            const Route* route = nullptr) {
  const Course probe{"probe", "probe", furniture, {"ПРОБА"_cp, 38}, pages};
  const Route own = probe_route(furniture);
  return run_checked(probe, route != nullptr ? *route : own, headless::parse_script(script));
}

// The landmark test depends on this text starting at row 4, column 2.
void body_text(Screen& s) {
  s.locate(4, 2);
  s.set_color(15, 9);
  s.print_text("Текст страницы"_cp);
  s.end_line();
}

TEST(StormChecker, PagesThatKeepTheRulesPass) {
  const struct {
    const char* name;
    void (*pages)(Screen&);
    const char* script;
    Furniture furniture;
  } cases[] = {
      {"text and prompt",
       [](Screen& s) {
         body_text(s);
         continue_prompt(s);
       },
       "x <F1> <Enter>", kGasLawsFrame},
      {"frame to 639 x 349",
       [](Screen& s) {
         body_text(s);
         continue_prompt(s);
       },
       "<Enter>", kHeatCapFrame},
      {"entry and tone",
       [](Screen& s) {
         // The "? " takes columns 70 and 71, so seven digits end at column 78 and the cursor stays
         // on row 21.
         s.locate(21, 70);
         read_single(s, ""_cp);
         beep_tone(s, 1000, 5);
         continue_prompt(s);
       },
       "1 2 3 4 5 6 7 <Backspace> <Enter> <Enter>", kGasLawsFrame},
      {"overflow ends with error 6",
       [](Screen& s) {
         s.locate(10, 2);
         // 1e39 is above the largest single, about 3.4e38, so the entry stops the program with an
         // error the checker accepts.
         read_single(s, ""_cp);
       },
       "1 e 3 9 <Enter>", kGasLawsFrame},
      {"break key",
       [](Screen& s) {
         continue_prompt(s);
         body_text(s);
         wait_for_escape(s);
       },
       "<Break> <Enter> x", kGasLawsFrame},
  };
  for (const auto& c : cases) {
    const Outcome out = run(c.pages, c.script, c.furniture);
    EXPECT_TRUE(out.ok()) << c.name << ": " << out.failure.message;
    // A run that checked no frame at all would also report no failure, so at least one is
    // demanded.
    EXPECT_GT(out.frames, 0) << c.name;
  }
  // These cases are picked by position: a row inserted above them in the table must move the
  // indices 3 and 4 too.
  const Outcome overflow = run(cases[3].pages, cases[3].script);
  EXPECT_TRUE(overflow.ended);
  EXPECT_EQ(overflow.error, 6);
  const Outcome broken = run(cases[4].pages, cases[4].script);
  EXPECT_TRUE(broken.ended);
  EXPECT_TRUE(broken.break_sent);
  EXPECT_EQ(broken.keys_delivered, 2u);  // the program ended before it took x
}

TEST(StormChecker, EachForbiddenThingIsCaughtOnTheFrameThatShowsIt) {
  const struct {
    const char* name;
    void (*pages)(Screen&);
    const char* script;
    FailureKind kind;
    // A piece of the message, needed because four cases share kBottomRows and the kind alone would
    // not tell which check fired.
    const char* says;
    int frame;  // 0: seen in the event log
    std::size_t keys_before;
  } cases[] = {
      {"text on row 24",
       [](Screen& s) {
         body_text(s);
         continue_prompt(s);
         // The fault comes only after the first prompt has taken "a" and <Enter>, so it must be
         // reported on frame 3 with 2 keys before it. A checker that blamed the first or last
         // frame would fail here.
         s.locate(24, 10);
         s.print_text("x"_cp);
         continue_prompt(s);
       },
       "a <Enter> b", FailureKind::kBottomRows, "(text)", 3, 2},
      {"blanks on row 25",
       [](Screen& s) {
         s.locate(25, 1);
         s.print_spaces(3);
         continue_prompt(s);
       },
       "<Enter>", FailureKind::kBottomRows, "the frame line is gone", 1, 0},
      {"scrolled picture",
       [](Screen& s) {
         s.locate(24, 1);
         s.end_line();
         continue_prompt(s);
       },
       "<Enter>", FailureKind::kBottomRows, "rows 24 and 25", 1, 0},
      // "? " in columns 70 and 71: the ninth digit fills column 80 and the cursor wraps.
      {"entry wrapping onto row 24",
       [](Screen& s) {
         s.locate(23, 70);
         read_single(s, ""_cp);
       },
       "1 2 3 4 5 6 7 8 9 0 <Enter>", FailureKind::kBottomRows, "the line editor's cursor", 10, 9},
      {"colour number 16",
       [](Screen& s) {
         // Written straight into the pixels; 16 is the first number past the sixteen colours 0 to
         // 15.
         s.frame().pixels[5] = 16;
         continue_prompt(s);
       },
       "<Enter>", FailureKind::kPixelRange, "colour number 16", 1, 0},
      {"a tone the program never sounds",
       [](Screen& s) {
         beep_tone(s, 440, 5);
         continue_prompt(s);
       },
       "<Enter>", FailureKind::kEvents, "tone 440 5", 0, 0},
      {"error other than overflow", [](Screen& s) { s.locate(26, 1); }, "", FailureKind::kEvents, "error 5", 0, 0},
      {"pauses without end",
       [](Screen& s) {
         // The loop never takes a key, so only the checker's own limit can end this run.
         for (;;) s.platform().count_pause(10, s.frame(), s.keys());
       },
       "", FailureKind::kRunsOn, "without taking a key", 0, 0},
  };
  for (const auto& c : cases) {
    const Outcome out = run(c.pages, c.script);
    EXPECT_EQ(out.failure.kind, c.kind) << c.name << ": " << out.failure.message;
    EXPECT_NE(out.failure.message.find(c.says), std::string::npos) << c.name << ": " << out.failure.message;
    if (c.frame > 0) {
      EXPECT_EQ(out.failure.frame, c.frame) << c.name;
    }
    EXPECT_EQ(out.failure.keys_before, c.keys_before) << c.name;
  }
}

TEST(StormChecker, FrameEdgesAreThoseOfTheProgram) {
  // The 639 x 349 frame is wrong for a program whose frame ends at 638 x 348.
  const Route narrow = probe_route(kGasLawsFrame);
  // The course draws its frame to 639 x 349 while the route expects 638 x 348, one pixel less each
  // way.
  const Outcome out = run([](Screen& s) { continue_prompt(s); }, "<Enter>", kHeatCapFrame, &narrow);
  EXPECT_EQ(out.failure.kind, FailureKind::kBottomRows) << out.failure.message;
}

TEST(StormChecker, LandmarksAreSeen) {
  Route r = probe_route(kGasLawsFrame);
  // The first landmark asks for the text on row 5, where it never appears; the second gives its
  // real place.
  r.landmarks = {{"absent", 5, 2, "Текст страницы"}, {"text", 4, 2, "Текст страницы"}};
  const Outcome out = run(
      [](Screen& s) {
        body_text(s);
        continue_prompt(s);
      },
      "<Enter>", kGasLawsFrame, &r);
  EXPECT_TRUE(out.ok()) << out.failure.message;
  // The value is a mask, not a count: 2 is binary 10, with bit 1 set for the second landmark and
  // bit 0 clear for the absent one. A landmark not seen does not fail the run by itself.
  EXPECT_EQ(out.landmarks, 2u);
}

}  // namespace
}  // namespace course::storm
