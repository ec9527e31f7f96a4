// The end screen: names the next section and waits for ESC.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

[[noreturn]] void show_end_screen(Screen& screen);

}  // namespace course::heatcap
