// Entries and results too large for their variables end the program with error 6 at the
// moment they are stored, wherever they are typed.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/gaslaws/scripts.hpp"

namespace course::gaslaws::testing {
namespace {

struct FaultCase {
  const char* name;
  std::string keys;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string task_two() { return join({kThroughTheory, kRightChoice, kRightSet, kNext}); }
std::string task_three() { return join({task_two(), kRightMolarMasses, kNext}); }

class NumericFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NumericFault, EndsWithErrorSix) {
  const course::testing::Run r = run({GetParam().keys});
  ASSERT_FALSE(r.exhausted) << "the program still waits for keys";
  ASSERT_GE(r.events.size(), 2u);
  EXPECT_EQ(r.events[r.events.size() - 2], "error 6");
  EXPECT_EQ(r.events.back(), "end");
}

INSTANTIATE_TEST_SUITE_P(
    Gaslaws, NumericFault,
    ::testing::Values(
        FaultCase{"gas_constant_formula", join({kThroughTheory, "1e39 <Enter>"})},
        FaultCase{"pressure", join({kThroughTheory, kRightChoice, "1e39 <Enter>"})},
        // 10000 x 1e35 overflows when the scaled value is stored, after all five are typed.
        FaultCase{"scaled_molar_volume",
                  join({kThroughTheory, kRightChoice, "0 <Enter> 0 <Enter> 1e35 <Enter> 1 <Enter> 0.029 <Enter>"})},
        // Each term fits; their sum does not.
        FaultCase{"weighted_sum",
                  join({kThroughTheory, kRightChoice, "3e38 <Enter> 0 <Enter> 0 <Enter> 3e38 <Enter> 0 <Enter>"})},
        FaultCase{"molar_mass", join({task_two(), "1e39 <Enter>"})},
        FaultCase{"scaled_molar_mass", join({task_two(), "1e36 <Enter>"})},
        FaultCase{"cylinder_formula", join({task_three(), "1e39 <Enter>"})},
        FaultCase{"mass", join({task_three(), kCylinderChoice, "1e39 <Enter>"})},
        FaultCase{"scaled_volume", join({task_three(), kCylinderChoice, "18 <Enter> 1e36 <Enter>"})}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

// The set is read whole before it is scaled: an entry whose scaled value overflows does not
// stop the program until n and mм have been asked for and typed.
TEST(NumericFault, ScaledEntryOverflowsOnlyAfterTheWholeSet) {
  const std::string through_volume = join({kThroughTheory, kRightChoice, "0 <Enter> 0 <Enter> 1e35 <Enter>"});
  const course::testing::Run asked_for_n = run({through_volume});
  EXPECT_TRUE(asked_for_n.exhausted) << "stopped before n was asked for";
  EXPECT_TRUE(asked_for_n.events_of("error").empty());
  EXPECT_TRUE(course::testing::shows_text(asked_for_n.last_frame(), 14, 7, "n = ?"));

  const course::testing::Run asked_for_mm = run({through_volume, "1 <Enter>"});
  EXPECT_TRUE(asked_for_mm.exhausted) << "stopped before mм was asked for";
  EXPECT_TRUE(course::testing::shows_text(asked_for_mm.last_frame(), 15, 7, "mм = ?"));

  const course::testing::Run stopped = run({through_volume, "1 <Enter> 0.029 <Enter>"});
  ASSERT_FALSE(stopped.exhausted);
  EXPECT_EQ(stopped.events_of("error"), std::vector<std::string>{"error 6"});
}

}  // namespace
}  // namespace course::gaslaws::testing
