// The syntax of a typed number: the text of the line editor turned into a value with a
// 64-bit significand. Never fails: what is not a number reads as 0.
#pragma once

#include <string_view>

#include "screen/arithmetic.hpp"

namespace course {

// `entry` holds code-page-866 bytes as typed. Decimal numbers (sign, digits, point, exponent
// letter E e D d) are rounded once from their exact value; &H &O &Q &B and & followed by a
// digit read a 16-bit two's-complement whole number.
Extended parse_number(std::string_view entry);

}  // namespace course
