/*
 * Makes the gas laws course constant available to other source files.
 */
#pragma once

#include "screen/furniture.hpp"

namespace course::gaslaws {

extern const Course kCourse;

}  // namespace course::gaslaws
