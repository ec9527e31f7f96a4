// Extended-precision arithmetic of the answer checks. Expressions are evaluated with a
// 64-bit significand and rounded (to nearest, ties to even) only when stored; every store
// checks its range first, because converting an out-of-range value is undefined behaviour.
//
// For every Extended type T:
//   T divide(T a, T b)          a / b rounded to 64 bits; b == 0 (also 0 / 0) is error 11
//   float store_single(T x)     rounded to single precision; beyond its range error 6
//                               (a value too small becomes the nearest single, possibly 0)
//   double store_double(T x)    the same for double precision
//   std::int16_t store_int16(T) the nearest whole number, ties to even; outside
//                               -32768..32767 error 6
// A NaN can only come from an expression that already overflowed, so it stores as error 6.
#pragma once

#include "screen/extended_software.hpp"
#if COURSE_HAVE_X87_EXTENDED
#include "screen/extended_hardware.hpp"
#endif

namespace course {

#if COURSE_EXTENDED_SOFTWARE
using Extended = SoftwareExtended;
#elif COURSE_HAVE_X87_EXTENDED
using Extended = HardwareExtended;
#else
#error "no Extended for this target: configure with COURSE_EXTENDED=software"
#endif

}  // namespace course
