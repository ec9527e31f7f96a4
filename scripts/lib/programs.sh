# shellcheck shell=sh
# Sourced by the scripts that loop over the programs (sh and bash alike). The list is CMake's
# COURSE_PROGRAMS in cmake/programs.cmake, the only one; the scripts ask it, so that adding a
# program touches that file alone.
#   course_programs SOURCE_DIR     prints the names, one a line, in the course's order
# In a command substitution the caller's `set -e` does not reach a failing cmake: the function
# fails itself when cmake does or names nothing, so `names="$(course_programs .)"` stops the script.
course_programs() {
  course_programs_names=$(cmake -P "$1/cmake/programs.cmake") || return 1
  if [ -z "$course_programs_names" ]; then
    echo "$1/cmake/programs.cmake names no programs" >&2
    return 1
  fi
  printf '%s\n' "$course_programs_names"
}
