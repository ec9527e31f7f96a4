// The order of the section's eight pages.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

// Everything after the start sequence, which has framed the first page and written its
// heading. Entered afresh at every restart.
void show_pages(Screen& screen);

}  // namespace course::heatcap
