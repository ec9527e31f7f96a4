// The end screen: it names the next section of the course.
#pragma once

#include <array>

#include "screen/page.hpp"

namespace course::firstlaw {

// Row 9 sets no colour of its own, so it shows in the yellow of row 7.
inline constexpr auto kEndScreen = std::to_array<TextItem>({
    {4, 4, 15, "Вы познакомились с основными понятиями термодинамики идеальных газов и"_cp},
    {5, 2, 15, "можете приступить к изучению и исследованию"_cp},
    {7, 18, 14, "ТЕРМОДИНАМИЧЕСКИХ ПРОЦЕССОВ ИДЕАЛЬНЫХ ГАЗОВ"_cp},
    {9, 17, kCurrentColour, "УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ, НАЖМИТЕ КЛАВИШУ - ESC"_cp},
});

}  // namespace course::firstlaw
