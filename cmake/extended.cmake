# Which arithmetic the answer checks use. The hardware type is the x87 80-bit long double and
# is exact only where that format runs at 64-bit precision: x86 and x86-64 Linux. Everywhere
# else (ARM, WebAssembly, Windows, whose threads may run at 53 bits) the software type gives
# the same results to the bit.
set(COURSE_EXTENDED "auto" CACHE STRING "Arithmetic of the answer checks: auto, hardware or software")
set_property(CACHE COURSE_EXTENDED PROPERTY STRINGS auto hardware software)
option(COURSE_EXTENDED_NO_INT128
       "Software arithmetic: the 64 x 64 product without a 128-bit type, as compilers without one build it" OFF)

include(CheckCXXSourceCompiles)
check_cxx_source_compiles([=[
#include <cfloat>
#if !((defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384)
#error no x87 extended format
#endif
int main() { return 0; }
]=] COURSE_TARGET_HAS_X87_FORMAT)
check_cxx_source_compiles([=[
#if !defined(__linux__)
#error precision control not known to be 64 bits
#endif
int main() { return 0; }
]=] COURSE_TARGET_IS_LINUX)

if(COURSE_TARGET_HAS_X87_FORMAT AND COURSE_TARGET_IS_LINUX)
  set(course_hardware_exact TRUE)
else()
  set(course_hardware_exact FALSE)
endif()

if(COURSE_EXTENDED STREQUAL "auto")
  if(course_hardware_exact)
    set(course_extended_type hardware)
  else()
    set(course_extended_type software)
  endif()
elseif(COURSE_EXTENDED STREQUAL "hardware")
  if(NOT COURSE_TARGET_HAS_X87_FORMAT)
    message(FATAL_ERROR
      "COURSE_EXTENDED=hardware needs long double in the x87 80-bit format, which this target "
      "does not have; use COURSE_EXTENDED=software (or auto).")
  endif()
  if(NOT course_hardware_exact)
    message(WARNING "COURSE_EXTENDED=hardware: this target's x87 precision control is not known "
                    "to be 64 bits; answer checks may differ. auto would pick software.")
  endif()
  set(course_extended_type hardware)
elseif(COURSE_EXTENDED STREQUAL "software")
  set(course_extended_type software)
else()
  message(FATAL_ERROR "COURSE_EXTENDED must be auto, hardware or software, not '${COURSE_EXTENDED}'")
endif()
message(STATUS "Answer checks use the ${course_extended_type} Extended")

# The hardware type is compiled wherever its format exists, so that tests can hold the
# software type against it; COURSE_EXTENDED_SOFTWARE picks which one is `Extended`. The
# screen library carries these to everything built on it (screen/CMakeLists.txt).
set(COURSE_EXTENDED_DEFINITIONS "")
if(COURSE_TARGET_HAS_X87_FORMAT)
  list(APPEND COURSE_EXTENDED_DEFINITIONS COURSE_HAVE_X87_EXTENDED=1)
endif()
if(course_extended_type STREQUAL "software")
  list(APPEND COURSE_EXTENDED_DEFINITIONS COURSE_EXTENDED_SOFTWARE=1)
endif()
if(COURSE_EXTENDED_NO_INT128)
  list(APPEND COURSE_EXTENDED_DEFINITIONS COURSE_EXTENDED_NO_INT128=1)
endif()
