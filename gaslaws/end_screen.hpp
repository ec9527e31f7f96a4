// Screen 14: the congratulation, naming the second section, under the section's heading.
#pragma once

#include <array>

#include "screen/page.hpp"

namespace course::gaslaws {

// The apostrophes of the second line belong to the title.
inline constexpr auto kEndScreen = std::to_array<TextItem>({
    {10, 4, 10, "ВЫ СВОИЛИ МАТЕРИАЛ 1 РАЗДЕЛА. УСПЕХА ВАМ ПРИ ИЗУЧЕНИИ МАТЕРИАЛА 2 РАЗДЕЛА"_cp},
    {12, 19, 14, "'ТЕПЛОЕМКОСТЬ ИДЕАЛЬНЫХ ГАЗОВЫХ СМЕСЕЙ.'"_cp},
    {14, 30, 10, "НАЖМИТЕ КЛАВИШУ - ESC."_cp},
});

}  // namespace course::gaslaws
