#pragma once

#include <string_view>

#include "screen/furniture.hpp"

namespace course {

// The course programs by name, or nullptr.
const Course* find_course(std::string_view name);

}  // namespace course
