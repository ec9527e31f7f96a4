/*
 * Hands the wait to the platform together with the screen's frame and keys.
 */
#include "heatcap/count_pause.hpp"

#include "screen/display.hpp"

namespace course::heatcap {

void count_pause(Screen& screen, long steps) { screen.platform().count_pause(steps, screen.frame(), screen.keys()); }

}  // namespace course::heatcap
