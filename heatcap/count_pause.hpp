// The counting pause that holds a task page still before its fields are blanked.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

// Counts `steps` steps, writing nothing and taking no key; keys typed meanwhile stay queued.
// The platform gives a step its length (in the window about 50 microseconds).
void count_pause(Screen& screen, long steps);

}  // namespace course::heatcap
