// Every screen of the plain way through, at its closing prompt, compared cell by cell with
// its tables and figures.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "gaslaws/cylinder_task.hpp"
#include "gaslaws/end_screen.hpp"
#include "gaslaws/formula_choice.hpp"
#include "gaslaws/gas_constant_task.hpp"
#include "gaslaws/gas_law_pages.hpp"
#include "gaslaws/headings.hpp"
#include "gaslaws/specific_constant_task.hpp"
#include "gaslaws/state_equation_pages.hpp"
#include "gaslaws/system_pages.hpp"
#include "tests/gaslaws/page_picture.hpp"
#include "tests/gaslaws/scripts.hpp"

namespace course::gaslaws::testing {
namespace {

// The line as it stands after the answer is typed: the prompt "n = " with "1" gives "n = ? 1".
std::string entry(Text prompt, std::string_view typed) { return std::string(prompt) + "? " + std::string(typed); }

// Each box counts as crossing the body, so unwritten cells within its rectangle are not checked
// for blankness, while the text written there still is.
PagePicture boxed(const Heading& heading, std::span<const TextItem> items, std::span<const BoxedRow> boxes,
                  Prompt prompt = Prompt::kContinue) {
  PagePicture page = furnished_page(heading, prompt);
  page.items(items);
  for (const BoxedRow& b : boxes) page.figure(b.box);
  return page;
}

// The typed values repeat the keys of kRightChoice and kRightSet, so a change to those scripts
// must be made here too.
PagePicture gas_constant_page() {
  PagePicture page = furnished_page(kTaskHeading, Prompt::kContinue);
  // The answer's colour 10 stays in force afterwards, so a later item marked kCurrentColour would
  // take it until another colour is given.
  page.items({&kGasConstantQuestion, 1}).items(kFormulaList).text(6, 51, 10, "? 2");
  page.items({&kParametersRequest, 1});
  const std::string_view typed[] = {"101325", "273.16", "0.0224", "1", "0.029"};
  // Pairs each typed value with the parameter at the same index, so the order must be that of
  // kParameters.
  for (std::size_t i = 0; i < kParameters.size(); ++i) {
    page.text(kParameters[i].row, 7, 15, entry(kParameters[i].prompt, typed[i]));
  }
  return page.items(kGasConstantConfirmation);
}

PagePicture specific_constant_page() {
  PagePicture page = furnished_page(kTaskHeading, Prompt::kContinue);
  // 8.314 / mм rounded half to even: 259.81 -> 260, 188.95 -> 189, 489.06 -> 489, and
  // 2078.4999... -> 2078 for the fourth gas (0.004 in single precision lies above 0.004).
  const std::string_view typed[] = {"0.032", "0.044", "0.017", "0.004"};
  // The spaces around each number are written cells as well, so the comparison requires them to be
  // empty.
  const std::string_view shown[] = {" 260 ", " 189 ", " 489 ", " 2078 "};
  for (std::size_t i = 0; i < kMolarMassQuestions.size(); ++i) {
    const MolarMassQuestion& q = kMolarMassQuestions[i];
    // Label, number and unit form one string, so a number of another length shifts the unit: "
    // 2078 " pushes it one column further than " 260 ".
    std::string result = std::string(kResultLabel) + std::string(shown[i]);
    for (const Text piece : kResultUnit) result += piece;
    page.text(q.question_row, 4, 15, q.question)
        .text(q.entry_row, 6, 15, entry(kMolarMassPrompt, typed[i]))
        .text(q.result_row, 6, 15, result);
  }
  return page;
}

// The pressures follow from the typed values held in single precision. In exact decimals 18 *
// 259.8 * 343.16 / 0.1 is 16047534.24, but the nearest singles give about 16047533.4, hence
// 16047533. The first pressure, 13709334, comes out the same either way. The figures 137 and 160
// match division by 100000 (137.09 and 160.48); dividing by 101325 would give 135 and 158.
PagePicture cylinder_page() {
  PagePicture page = furnished_page(kTaskHeading, Prompt::kContinue);
  page.items({&kCylinderQuestion, 1}).items(kCylinderGivens).items(kFormulaList).text(6, 51, 10, "? 1");
  page.items({&kGivensRequest, 1});
  const std::string_view typed[] = {"18", "0.1", "259.8", "293.16", "343.16"};
  for (std::size_t i = 0; i < kGivenValues.size(); ++i) {
    page.text(kGivenValues[i].row, 6, 15, entry(kGivenValues[i].prompt, typed[i]));
  }
  page.items({&kPressureLimit, 1});
  page.text(17, 4, 15, std::string(kPressureAt20) + " 13709334 " + std::string(kPascalsComma))
      .text(17, 26, 15, std::string(kWhichIs) + std::string(kLatinPressure) + " 137 " + std::string(kLatinAtmospheres))
      .text(18, 4, 15, std::string(kPressureAt70) + " 16047533 " + std::string(kPascals))
      .text(18, 26, 15,
            std::string(kWhichIs) + std::string(kCyrillicPressure) + " 160 " + std::string(kCyrillicAtmospheres));
  // Added after the pressure lines, whose colour 15 is the one in force for a conclusion item that
  // names none.
  return page.items(kCylinderConclusion);
}

// The picture is a function, so it is built only when its own case runs.
struct ScreenCase {
  const char* name;
  std::string script;  // the keys that lead to the screen's closing prompt
  std::function<PagePicture()> picture;
};

// Each ENTER passes one continue prompt, so n of them lead to theory screen n + 1, and 0 gives an
// empty script that stays on the first.
std::string enters(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += "<Enter> ";
  return out;
}

// Each script stops just short of the key that would answer the closing prompt, so the last frame
// is the finished screen. The self-check page closes with the back prompt and the end screen with
// none; the others use the continue prompt.
std::vector<ScreenCase> screens() {
  return {
      {"thermodynamics", "",
       [] { return furnished_page(kCourseHeading, Prompt::kContinue).items(kThermodynamicsPage); }},
      {"system_kinds", enters(1),
       [] { return furnished_page(kCourseHeading, Prompt::kContinue).items(kSystemKindsPage); }},
      {"state_parameters", enters(2),
       [] { return furnished_page(kParametersHeading, Prompt::kContinue).items(kStateParametersPage); }},
      {"boyle_mariotte", enters(3),
       [] {
         // Only the order of the items calls affects the picture, because figures touch neither
         // the cell grid nor the colour in force.
         return furnished_page(kLawsHeading, Prompt::kContinue)
             .items(kBoyleMariotteText)
             .figures(kBoyleMariotteCurve)
             .items(kBoyleMariotteAxisLabels)
             .figures(kBoyleMariotteStates)
             .items(kBoyleMariottePointLabels);
       }},
      {"gay_lussac", enters(4),
       [] {
         return furnished_page(kLawsHeading, Prompt::kContinue)
             .items(kGayLussacText)
             .figures(kLinearLawDiagram)
             .items(kGayLussacLabels);
       }},
      {"charles", enters(5),
       [] {
         // The same diagram as on the Gay-Lussac page with other labels, so a change to
         // kLinearLawDiagram alters both expected pictures.
         return furnished_page(kLawsHeading, Prompt::kContinue)
             .items(kCharlesText)
             .figures(kLinearLawDiagram)
             .items(kCharlesLabels);
       }},
      {"clapeyron", enters(6), [] { return boxed(kLawsHeading, kClapeyronPage, kClapeyronBoxes); }},
      {"mendeleev", enters(7), [] { return boxed(kLawsHeading, kMendeleevPage, kMendeleevBoxes); }},
      {"mendeleev_clapeyron", enters(8),
       [] { return boxed(kLawsHeading, kMendeleevClapeyronPage, kMendeleevClapeyronBoxes); }},
      {"self_check", enters(9), [] { return boxed(kLawsHeading, kSelfCheckPage, kSelfCheckBoxes, Prompt::kBack); }},
      {"gas_constant_task", join({kThroughTheory, kRightChoice, kRightSet}), gas_constant_page},
      {"specific_constant_task", join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses}),
       specific_constant_page},
      {"cylinder_task",
       join({kThroughTheory, kRightChoice, kRightSet, kNext, kRightMolarMasses, kNext, kCylinderChoice,
             kCylinderValues}),
       cylinder_page},
      {"end_screen", to_end_screen(), [] { return furnished_page(kCourseHeading, Prompt::kNone).items(kEndScreen); }},
  };
}

// GoogleTest finds this by argument-dependent lookup and prints the case's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

class Screens : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(Screens, ShowExactlyTheirTablesAndFigures) {
  const ScreenCase& c = GetParam();
  const course::testing::Run run = course::testing::run_script(kCourse, c.script);
  // Exhausted means that the program was still waiting when the keys ran out. Without it the last
  // frame may belong to another screen, so the comparison is not made.
  ASSERT_TRUE(run.exhausted) << "the run ended before the screen's prompt";
  const std::vector<std::string> wrong = c.picture().mismatches(run.last_frame());
  // The frame is saved only on a mismatch, under the case's name, for example gaslaws_charles.png.
  if (!wrong.empty()) course::testing::save_png(run.last_frame(), std::string("gaslaws_") + c.name + ".png");
  std::string report;
  // The mismatches are joined so that one failure lists each wrong cell and figure point at once.
  for (const std::string& line : wrong) report += line + "\n";
  EXPECT_TRUE(wrong.empty()) << report;
  // Refused answers sound a tone, so a tone here would mean that a script on the plain way holds a
  // wrong answer.
  EXPECT_TRUE(run.events_of("tone").empty());
}

// The white text of rows 6 and 9 starts inside the red term before it and covers its end.
TEST(SystemKindsPage, WhiteTextCoversTheEndOfTheRedTerm) {
  // One ENTER leads from the first screen to the page of system kinds.
  const course::testing::Run run = course::testing::run_script(kCourse, "<Enter>");
  for (const int row : {6, 9}) {
    for (int col = 4; col <= 37; ++col) {
      if (course::testing::cell_colour(run.last_frame(), row, col) == 0) continue;  // a blank
      // Column 29 is the last that must still be red (12); from column 30 on the white text (15)
      // has to win, which fails if the two items are written in the opposite order.
      EXPECT_EQ(course::testing::cell_colour(run.last_frame(), row, col), col < 30 ? 12 : 15)
          << "row " << row << ", column " << col;
    }
  }
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Gaslaws, Screens, ::testing::ValuesIn(screens()),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) { return info.param.name; });

}  // namespace
}  // namespace course::gaslaws::testing
