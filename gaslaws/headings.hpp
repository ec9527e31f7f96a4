// The four headings of the section, each at its own fixed column (not centred).
#pragma once

#include "screen/furniture.hpp"

namespace course::gaslaws {

// The section's own heading: the first page and the end screen.
inline constexpr Heading kCourseHeading{"ТЕРМОДИНАМИКА ИДЕАЛЬНЫХ ГАЗОВ"_cp, 25};
// The page of the state parameters.
inline constexpr Heading kParametersHeading{"ПАРАМЕТРЫ СОСТОЯНИЯ ТЕРМОДИНАМИЧЕСКОЙ СИСТЕМЫ"_cp, 17};
// The pages of the gas laws and the equations of state.
inline constexpr Heading kLawsHeading{"ЗАКОНЫ ИДЕАЛЬНЫХ ГАЗОВ"_cp, 30};
// The three task pages.
inline constexpr Heading kTaskHeading{"ЗАДАНИЕ ДЛЯ ПЕРВОГО РАЗДЕЛА"_cp, 27};

// The window title: the section's heading as a reader would write it.
inline constexpr std::string_view kSectionTitle = "Термодинамика идеальных газов";

}  // namespace course::gaslaws
