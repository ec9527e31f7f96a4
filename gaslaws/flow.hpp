// The order of the fourteen screens of the gas laws section.
#pragma once

#include "screen/furniture.hpp"

namespace course::gaslaws {

// The screens from the first on, which the start sequence has already framed and titled.
// Every pass through the restart point runs this anew, with fresh attempt counters.
void show_pages(Screen& screen);

}  // namespace course::gaslaws
