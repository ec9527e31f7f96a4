/*
 * Gathers the heat capacity section's identifier, titles, furniture settings and page flow into
 * one constant.
 */
#include "heatcap/course.hpp"

#include "heatcap/flow.hpp"
#include "heatcap/headings.hpp"

namespace course::heatcap {

// The values are given by position, so their order must follow the members of Course.
const Course kCourse{"heatcap",
                     "Теплоемкость идеальных газов",
                     Furniture{639, 349, BackPromptLayout::kEscapeFirst, 21},
                     kSectionHeading,
                     show_pages,
                     3};

}  // namespace course::heatcap
