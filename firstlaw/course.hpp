/*
 * Declares the section's constant; extern gives it external linkage although it is const.
 */
#pragma once

#include "screen/furniture.hpp"

namespace course::firstlaw {

extern const Course kCourse;

}  // namespace course::firstlaw
