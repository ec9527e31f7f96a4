// The text print_number writes: sign position, digits of the exact stored value (at most 16
// significant), fixed or E+016 notation, trailing zeros dropped, one blank at the end.
#pragma once

#include <string>

namespace course {

// `x` is the stored value (a single-precision value converts exactly).
std::string format_number(double x);

}  // namespace course
