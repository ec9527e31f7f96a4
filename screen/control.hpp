// The two non-local exits of a program (back to the restart point, and the end) and the
// numeric faults that end it through error_stop. Caught by the program loop (run_course).
#pragma once

namespace course {

// Go to the restart point: abandons the current page and everything that called it.
struct Restart {};

// The program ends (ESC, the end screen, the break key, a closed window).
struct ProgramEnd {};

// A fault the program cannot continue after: error 5 (call out of range), 6 (overflow) or
// 11 (division by zero). `location` is the number the error line names.
struct ErrorStop {
  int number = 0;
  int location = 0;
};

inline constexpr int kErrorOutOfRange = 5;
inline constexpr int kErrorOverflow = 6;
inline constexpr int kErrorDivisionByZero = 11;

}  // namespace course
