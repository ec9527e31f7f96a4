/*
 * Makes the heat capacity course constant available to other source files.
 */
#pragma once

#include "screen/furniture.hpp"

namespace course::heatcap {

extern const Course kCourse;

}  // namespace course::heatcap
