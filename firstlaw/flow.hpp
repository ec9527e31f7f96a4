// The order of the screens of the first law section.
#pragma once

#include "screen/furniture.hpp"

namespace course::firstlaw {

// Every page of the section carries this heading.
inline constexpr Heading kHeading{"ПЕРВЫЙ ЗАКОН ТЕРМОДИНАМИКИ"_cp, 27};

// The pages from the first on, which the start sequence has already framed and titled.
// ESC at the back prompt of the last theory page goes to the restart point, which runs
// this again from the first page; the section keeps no other state.
void show_pages(Screen& screen);

}  // namespace course::firstlaw
