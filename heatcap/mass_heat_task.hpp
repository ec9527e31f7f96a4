// Page 7: choose the mass heat capacities of three gases; the six answers of a pass are
// judged together, three passes at most.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

enum class MassTaskResult { kPassed, kFailed };

// Under the table. Passed: the success line is on the page. Failed: the entry labels are
// blanked and the page is ready for the failure notice.
MassTaskResult mass_heat_capacity_task(Screen& screen, int& passes);

}  // namespace course::heatcap
