/*
 * Describes the section in one constant that ties its title, furniture and heading to show_pages,
 * which runs its screens.
 */
#include "firstlaw/course.hpp"

#include "firstlaw/flow.hpp"

namespace course::firstlaw {

const Course kCourse{"firstlaw",
                     "Первый закон термодинамики",
                     Furniture{638, 348, BackPromptLayout::kEnterFirst, 17},
                     kHeading,
                     show_pages,
                     0};

}  // namespace course::firstlaw
