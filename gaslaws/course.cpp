/*
 * Gathers the gas laws section's identifier, titles, furniture settings and page flow into one
 * constant.
 */
#include "gaslaws/course.hpp"

#include "gaslaws/flow.hpp"
#include "gaslaws/headings.hpp"

namespace course::gaslaws {

const Course kCourse{"gaslaws",      kSectionTitle, Furniture{638, 348, BackPromptLayout::kEnterFirst, 17},
                     kCourseHeading, show_pages,    3};

}  // namespace course::gaslaws
