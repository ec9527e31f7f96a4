// The two headings of the section's pages.
#pragma once

#include "screen/furniture.hpp"

namespace course::heatcap {

inline constexpr Heading kSectionHeading{"ТЕПЛОЕМКОСТЬ ИДЕАЛЬНЫХ ГАЗОВ"_cp, 25};
inline constexpr Heading kTaskHeading{"ЗАДАНИЕ ДЛЯ ВТОРОГО РАЗДЕЛА"_cp, 27};

}  // namespace course::heatcap
