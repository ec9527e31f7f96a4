// Key scripts of the heat capacity section and ways to find the screens they lead to.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "screen/frame.hpp"
#include "tests/heatcap/keys.hpp"  // kTheoryPages, kMolarHeatRight ...: made from tests/heatcap/keys/*.keys
#include "tests/support/scenario.hpp"

namespace course::heatcap::testing {

// "Run" would name the test's own member inside a TEST body.
using Scenario = course::testing::Run;

// Texts as the pages show them (UTF-8).
inline constexpr std::string_view kSectionHeading = "ТЕПЛОЕМКОСТЬ ИДЕАЛЬНЫХ ГАЗОВ";
inline constexpr std::string_view kTaskHeading = "ЗАДАНИЕ ДЛЯ ВТОРОГО РАЗДЕЛА";
inline constexpr std::string_view kFirstLine =
    "Нагревание или охлождение идеальных газов сопровождается подводом к нему или";
inline constexpr std::string_view kIsochoricLabel = "mмCv:";
inline constexpr std::string_view kIsobaricLabel = "mмCp:";
inline constexpr std::string_view kContinueLabel = "Продолжить -";

// Up to the first question of page 6, and of page 7.
std::string to_molar_mass_task();
std::string to_mass_heat_task();

Scenario run_heatcap(std::string_view script);

// The number of keys in a script: the index of the key that follows it.
std::size_t keys_in(std::string_view script);

// The screen shown while the program waited for key `index` (0-based, in script order).
const Frame& frame_at_key(const Scenario& run, std::size_t index);
// The screens shown during the counting pauses, in order.
std::vector<Frame> pause_frames(const Scenario& run);

// The program ended (and did not stop for want of keys).
bool ended(const Scenario& run);

// Every cell from (row, first) to (row, last) is blank.
bool blank_cells(const Frame& frame, int row, int first, int last);

}  // namespace course::heatcap::testing
