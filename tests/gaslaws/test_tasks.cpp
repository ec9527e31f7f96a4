// The answer checks of the three task pages: which entries each accepts and refuses, with
// the tones, the blanking and what the page shows for the accepted ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "gaslaws/cylinder_task.hpp"
#include "gaslaws/gas_constant_task.hpp"
#include "gaslaws/specific_constant_task.hpp"
#include "tests/gaslaws/page_picture.hpp"
#include "tests/gaslaws/probes.hpp"
#include "tests/gaslaws/scripts.hpp"

namespace course::gaslaws::testing {
namespace {

using course::testing::cell_colour;
using Scenario = course::testing::Run;
using course::testing::shows_text;

// --- Task page 1: the formula choice (one attempt) ---

struct ChoiceCase {
  std::string typed;  // the keys before ENTER
  bool right;
  std::size_t tones;
};
// GoogleTest finds this overload by its argument and uses it to print the case in a failure
// message; the quotes keep the empty entry visible.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << '"' << c.typed << '"'; }

class GasConstantChoice : public ::testing::TestWithParam<ChoiceCase> {};

// The accepted range runs from 2 to 3 with both ends, and 2.5 shows that a value between them
// passes too. Among the refused entries only 1 sounds a tone: 0, 4 and ENTER alone fail silently,
// so the tone count alone does not tell a refusal from a pass.
TEST_P(GasConstantChoice, RightFromTwoToThreeAndOneBeeps) {
  const ChoiceCase& c = GetParam();
  const Scenario r = run({kThroughTheory, c.typed, "<Enter>"});
  // The script has to run out with the page still waiting for keys; only then is the last frame
  // the page's answer to this entry.
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(r.events_of("tone").size(), c.tones);
  if (c.right) {
    EXPECT_FALSE(shows_failure_notice(r.last_frame()));
    EXPECT_EQ(cell_colour(r.last_frame(), 10, 4), 15) << "the values are asked for";
  } else {
    EXPECT_TRUE(shows_failure_notice(r.last_frame()));
    EXPECT_TRUE(blank(r.last_frame(), 6, 51, 70)) << "the field is blanked";
  }
}

INSTANTIATE_TEST_SUITE_P(Gaslaws, GasConstantChoice,
                         ::testing::Values(ChoiceCase{"2", true, 0}, ChoiceCase{"3", true, 0},
                                           ChoiceCase{"2.5", true, 0}, ChoiceCase{"1", false, 1},
                                           ChoiceCase{"0", false, 0}, ChoiceCase{"4", false, 0},
                                           ChoiceCase{"", false, 0}));

// --- Task page 1: the weighted sum of the normal-conditions values ---

struct SetCase {
  // Becomes the last part of the test's name, so it must be unique in the list and hold only
  // letters, digits and underscores.
  const char* name;
  std::string values;  // P T Vmм n mм
  bool right;
};
void PrintTo(const SetCase& c, std::ostream* os) { *os << c.name; }

// Turns a list of values into a key script by putting ENTER after each one: "0 0 0 128895 0"
// becomes five entries. Exactly one blank may stand between two values, since a second one would
// add an entry with ENTER alone.
std::string typed_set(std::string_view values) {
  std::string out;
  std::size_t start = 0;
  while (start < values.size()) {
    // After the last value find returns npos; min brings it down to the string's size, and start =
    // end + 1 then passes the size and ends the loop.
    const std::size_t end = std::min(values.find(' ', start), values.size());
    out += std::string(values.substr(start, end - start)) + " <Enter> ";
    start = end + 1;
  }
  return out;
}

class WeightedSum : public ::testing::TestWithParam<SetCase> {};

// The accepted sets fit the weights 1, 100, 10000, 1 and 1000 in the order the values are typed:
// 101325 + 27316 + 224 + 1 + 29 = 128895. One more in the fourth value makes up for 0.01 less in
// the second, and 128895 in the fourth alone does for all five. With 29 as the last value the sum
// is 157866 and the set is refused.
TEST_P(WeightedSum, OnlyTheSumRoundedOnceToSinglePrecisionIsCompared) {
  const SetCase& c = GetParam();
  const Scenario r = run({kThroughTheory, kRightChoice, typed_set(c.values)});
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(r.events_of("tone").size(), c.right ? 0u : 1u);
  const int confirmation = kGasConstantConfirmation.front().row;
  // Both outcomes are checked at the same cell: a refused set must leave it at colour 0, so a
  // confirmation written too early fails as well.
  EXPECT_EQ(cell_colour(r.last_frame(), confirmation, 4), c.right ? 15 : 0);
}

// A blank separates the values in typed_set, so a case that types blanks as its values has to
// write each as the token <Byte:32>.
INSTANTIATE_TEST_SUITE_P(
    Gaslaws, WeightedSum,
    ::testing::Values(SetCase{"expected", "101325 273.16 0.0224 1 0.029", true},
                      SetCase{"other_temperature_and_amount", "101325 273.15 0.0224 2 0.029", true},
                      SetCase{"all_in_the_amount", "0 0 0 128895 0", true},
                      // 101325.003 is 101325 in single precision; 101325.01 is 101325.0078125.
                      SetCase{"pressure_within_single_precision", "101325.003 273.16 0.0224 1 0.029", true},
                      SetCase{"pressure_beyond_single_precision", "101325.01 273.16 0.0224 1 0.029", false},
                      SetCase{"molar_mass_in_grams", "101325 273.16 0.0224 1 29", false},
                      SetCase{"nothing_typed", "<Byte:32> <Byte:32> <Byte:32> <Byte:32> <Byte:32>", false}),
    [](const ::testing::TestParamInfo<SetCase>& info) { return info.param.name; });

// Two refusals must leave the third attempt open. The last line of the confirmation is checked
// here, where the cases above check the first, so a text that breaks off half-way fails.
TEST(WeightedSum, ARightSetAtTheThirdAttemptIsConfirmed) {
  const Scenario r = run({kThroughTheory, kRightChoice, kWrongSet, kWrongSet, kRightSet});
  EXPECT_EQ(r.events_of("tone").size(), 2u);
  EXPECT_FALSE(shows_failure_notice(r.last_frame()));
  EXPECT_EQ(cell_colour(r.last_frame(), kGasConstantConfirmation.back().row, kGasConstantConfirmation.back().col), 15);
}

// The other tests only count tones. Comparing the whole event list fixes both numbers of the tone
// and shows that one refused set sounds it once.
TEST(WeightedSum, EveryRefusedSetSoundsTheShortTone) {
  const Scenario r = run({kThroughTheory, kRightChoice, kWrongSet});
  EXPECT_EQ(r.events_of("tone"), std::vector<std::string>{"tone 1000 5"});
}

// --- Task page 2: the molar masses ---

struct MolarMassCase {
  std::size_t question;  // 0..3
  std::string typed;
  const char* shown;  // R as print_number writes it; nullptr: refused
};
// The index counts from 0, the message from 1.
void PrintTo(const MolarMassCase& c, std::ostream* os) { *os << "question " << c.question + 1 << ": " << c.typed; }

class MolarMass : public ::testing::TestWithParam<MolarMassCase> {};

// Each case answers the questions before its own correctly, then types one entry. An entry in
// grams such as 32 is refused because a thousand times it is 32000, while 0.032 gives 32.
TEST_P(MolarMass, TheThousandfoldEntryInSinglePrecisionDecides) {
  const MolarMassCase& c = GetParam();
  // Element i holds the right answers to the first i questions, so the script stops just before
  // question i. These must remain entries the page accepts, or the later cases would test the
  // wrong question.
  const char* earlier[] = {"", "0.032 <Enter>", "0.032 <Enter> 0.044 <Enter>",
                           "0.032 <Enter> 0.044 <Enter> 0.017 <Enter>"};
  const Scenario r = run({kThroughTheory, kRightChoice, kRightSet, kNext, earlier[c.question], c.typed, "<Enter>"});
  ASSERT_TRUE(r.exhausted);
  const MolarMassQuestion& q = kMolarMassQuestions[c.question];
  const Frame& f = r.last_frame();
  if (c.shown != nullptr) {
    // The blanks around the number in the expected text are compared too, so a longer number that
    // merely contains the right digits does not pass.
    EXPECT_TRUE(shows_text(f, q.result_row, 10, c.shown, 15)) << course::testing::row_text(f, q.result_row);
  } else {
    EXPECT_TRUE(blank(f, q.result_row, 2, 79)) << "no result for a refused entry";
    // Blanked from column 12 and asked again: the prompt and question mark stay, and the
    // editor's cursor stands in column 13.
    EXPECT_TRUE(shows_text(f, q.entry_row, 6, utf8_from_cp866(kMolarMassPrompt) + "?", 15));
    EXPECT_TRUE(blank(f, q.entry_row, 14, 26));
  }
  // Unlike a refused set on the page before, a refused molar mass makes no sound.
  EXPECT_TRUE(r.events_of("tone").empty());
}

INSTANTIATE_TEST_SUITE_P(Gaslaws, MolarMass,
                         ::testing::Values(MolarMassCase{0, "0.032", " 260 "}, MolarMassCase{0, ".032", " 260 "},
                                           MolarMassCase{0, "0.032 <Space> кг/моль", " 260 "},
                                           MolarMassCase{0, "32", nullptr}, MolarMassCase{1, "0.044", " 189 "},
                                           MolarMassCase{2, "0.017", " 489 "}, MolarMassCase{2, "0.0171", nullptr},
                                           MolarMassCase{3, "0.001", " 8314 "}, MolarMassCase{3, "0.1", " 83 "},
                                           MolarMassCase{3, "0.0009", nullptr}, MolarMassCase{3, "0.1001", nullptr},
                                           MolarMassCase{3, "0", nullptr}, MolarMassCase{3, "-0.05", nullptr},
                                           // 8.314 / 0.004 in single precision is 2078.4999..., just below the half.
                                           MolarMassCase{3, "0.004", " 2078 "}, MolarMassCase{3, "0.016", " 520 "}));

// --- Task page 3: the formula choice (two attempts) ---

struct CylinderChoiceCase {
  std::string answers;
  bool passes;
  std::size_t tones;
};
void PrintTo(const CylinderChoiceCase& c, std::ostream* os) { *os << c.answers; }

class CylinderChoice : public ::testing::TestWithParam<CylinderChoiceCase> {};

// Solves the first two task pages; kNext after each leaves it for the next page, so the script
// ends where the third page asks for its formula.
std::string to_cylinder_task() {
  return join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses, kNext});
}

// A wrong first answer costs only an attempt. With 3 and then 2.5 both answers beep and the page
// is failed; 1.5 and 4 fail it without a sound, since they lie outside 2 to 3.
TEST_P(CylinderChoice, OnlyOneIsRightAndTwoToThreeBeep) {
  const CylinderChoiceCase& c = GetParam();
  const Scenario r = run({to_cylinder_task(), c.answers});
  ASSERT_TRUE(r.exhausted);
  EXPECT_EQ(r.events_of("tone").size(), c.tones);
  EXPECT_EQ(shows_failure_notice(r.last_frame()), !c.passes);
  // The request for the given values doubles as the sign that the choice was passed; after a
  // failure its cell must still have colour 0.
  EXPECT_EQ(cell_colour(r.last_frame(), kGivensRequest.row, kGivensRequest.col), c.passes ? 15 : 0);
}

INSTANTIATE_TEST_SUITE_P(Gaslaws, CylinderChoice,
                         ::testing::Values(CylinderChoiceCase{"1 <Enter>", true, 0},
                                           CylinderChoiceCase{"2 <Enter> 1 <Enter>", true, 1},
                                           CylinderChoiceCase{"0 <Enter> 1 <Enter>", true, 0},
                                           CylinderChoiceCase{"3 <Enter> 2.5 <Enter>", false, 2},
                                           CylinderChoiceCase{"1.5 <Enter> 4 <Enter>", false, 0}));

// --- Task page 3: the given values ---

struct GivenCase {
  std::size_t value;  // 0..4: m, V, R, T1, T2
  std::string typed;
  bool accepted;
};
void PrintTo(const GivenCase& c, std::ostream* os) { *os << "value " << c.value + 1 << ": " << c.typed; }

class GivenValues : public ::testing::TestWithParam<GivenCase> {};

// The comparison is made in single precision, so 18.0000001 is accepted: singles near 18 lie about
// 0.0000019 apart, and the nearest one is 18 itself. 18.00001 is several steps away and is
// refused.
TEST_P(GivenValues, TheScaledEntryRoundedToSinglePrecisionDecides) {
  const GivenCase& c = GetParam();
  const char* right[] = {"18", "0.1", "259.8", "293.16", "343.16"};
  std::string earlier;
  // The values are asked one after another, so the right ones before the tested value are typed
  // first; for value 0 the string stays empty.
  for (std::size_t i = 0; i < c.value; ++i) earlier += std::string(right[i]) + " <Enter> ";
  const Scenario r = run({to_cylinder_task(), kCylinderChoice, earlier, c.typed, "<Enter>"});
  ASSERT_TRUE(r.exhausted);
  const Frame& f = r.last_frame();
  const int row = kGivenValues[c.value].row;
  // What comes next: the next value's prompt, or after T2 the results.
  const bool next_written = c.value + 1 < kGivenValues.size() ? cell_colour(f, row + 1, 6) == 15
                                                              : cell_colour(f, kPressureLimit.row, 4) == 15;
  EXPECT_EQ(next_written, c.accepted);
  if (!c.accepted) {
    EXPECT_TRUE(blank(f, row, 14, 25)) << "the refused entry is blanked";
  }
  EXPECT_TRUE(r.events_of("tone").empty());
}

// The refused 20 and 70 are the two temperatures in degrees Celsius: 293.16 - 273.16 and 343.16 -
// 273.16. The 293.15 and 343.15 cases show that the hundredths count too.
INSTANTIATE_TEST_SUITE_P(
    Gaslaws, GivenValues,
    ::testing::Values(GivenCase{0, "18", true}, GivenCase{0, "18.0000001", true}, GivenCase{0, "18.00001", false},
                      GivenCase{1, "0.1", true}, GivenCase{1, "100", false}, GivenCase{1, "0.10000001", false},
                      // 10 x 259.8f is 2597.9998779296875, halfway between two singles: even 2598.
                      GivenCase{2, "259.8", true}, GivenCase{2, "259.80002", false}, GivenCase{2, "259.7999", false},
                      GivenCase{3, "293.16", true}, GivenCase{3, "20", false}, GivenCase{3, "293.15", false},
                      GivenCase{4, "343.16", true}, GivenCase{4, "70", false}, GivenCase{4, "343.15", false}));

}  // namespace
}  // namespace course::gaslaws::testing
