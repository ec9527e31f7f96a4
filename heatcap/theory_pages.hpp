// The four theory pages: each writes its body under the heading that the flow has written.
#pragma once

namespace course {
class Screen;
}

namespace course::heatcap {

// Page 1: the heat capacity of a unit quantity of gas, its three kinds, mean and true heat capacity.
void show_heat_capacity_kinds(Screen& screen);
// Page 2: isochoric and isobaric heat capacity.
void show_isochoric_and_isobaric(Screen& screen);
// Page 3: the scheme of the six heat capacities with their units.
void show_heat_capacity_scheme(Screen& screen);
// Page 4: the molar heat capacity from the degrees of freedom.
void show_degrees_of_freedom(Screen& screen);

}  // namespace course::heatcap
