// Page 7: choose the mass heat capacities of three gases; the six answers of a pass are
// judged together, three passes at most.
#pragma once

#include <iterator>
#include <string_view>

#include "screen/page.hpp"

namespace course {
class Screen;
}

namespace course::heatcap {

// The page's table: its texts, the gases and their right answers, read by the teacher's key too.
namespace mass_heat {

inline constexpr int kPassLimit = 3;
inline constexpr int kLabelRow = 15;
inline constexpr int kIsochoricRow = 16;
inline constexpr int kIsobaricRow = 17;

inline constexpr TextItem kOptions[] = {
    {14, 3, 15, "Укажите массовую изохорную и изобарную теплоемкость, используя данные таблици"_cp},
    {15, 50, 15, "1) - 858.8  Дж/(кг·K)"_cp},
    {16, 50, 15, "2) - 220.5  Дж/(кг·K)"_cp},
    {17, 50, 15, "3) - 171.7  Дж/(кг·K)"_cp},
    {18, 50, 15, "4) - 1102.9 Дж/(кг·K)"_cp},
    {19, 50, 15, "5) - 653.1  Дж/(кг·K)"_cp},
    {20, 50, 15, "6) - 912.5  Дж/(кг·K)"_cp},
};

struct Gas {
  Text label;
  int isochoric;
  int isobaric;
  bool cleared_after;                 // the last gas's entries stay for the verdict
  std::string_view isochoric_answer;  // the answers' ids in reports
  std::string_view isobaric_answer;
};

inline constexpr Gas kGases[] = {
    {"Для кислорода,"_cp, 5, 6, true, "heatcap-3-1", "heatcap-3-2"},
    {"Для аммиака,  "_cp, 3, 2, true, "heatcap-3-3", "heatcap-3-4"},
    {"Для сероводорода,  "_cp, 1, 4, false, "heatcap-3-5", "heatcap-3-6"},
};
inline constexpr int kAnswersPerPass = 2 * static_cast<int>(std::size(kGases));

inline constexpr TextItem kIsochoricLabel{kIsochoricRow, 10, 15, "mмCv:"_cp};
inline constexpr TextItem kIsobaricLabel{kIsobaricRow, 10, 15, "mмCp:"_cp};

}  // namespace mass_heat

enum class MassTaskResult { kPassed, kFailed };

// Under the table. Passed: the success line is on the page. Failed: the entry labels are
// blanked and the page is ready for the failure notice.
MassTaskResult mass_heat_capacity_task(Screen& screen, int& passes);

}  // namespace course::heatcap
