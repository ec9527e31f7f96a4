// The reference table of molar heat capacities under the heading of both choice tasks.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

// Draws the table on a framed page; leaves colour 15 on 9 in force.
void show_heat_capacity_table(Screen& screen);

}  // namespace course::heatcap
