# Tools that run during the build (the font generator and the icon maker). A native build
# makes them itself and puts them in one folder; a cross build cannot run what it compiles,
# so it takes them from such a folder of a build for this machine, given as
# COURSE_HOST_TOOLS_DIR, and compiles only their output for the target.
#   scripts/host-tools.sh prints that folder, building it first when needed.
set(COURSE_HOST_TOOLS_DIR "" CACHE PATH "Folder with fontgen, course-icon and course-first-page built for the build machine")
set(COURSE_HOST_TOOLS_OUTPUT "${CMAKE_BINARY_DIR}/host-tools")

if(CMAKE_CROSSCOMPILING AND NOT COURSE_HOST_TOOLS_DIR)
  message(FATAL_ERROR
    "A cross build needs the build tools made for this machine: pass "
    "-DCOURSE_HOST_TOOLS_DIR=$(scripts/host-tools.sh)")
endif()

# Declares the build tool `name`: imported from COURSE_HOST_TOOLS_DIR when given (the
# caller then skips its own add_executable), else returns with use_own set to TRUE.
macro(course_host_tool name)
  if(COURSE_HOST_TOOLS_DIR)
    if(NOT EXISTS "${COURSE_HOST_TOOLS_DIR}/${name}")
      message(FATAL_ERROR "${COURSE_HOST_TOOLS_DIR}/${name} is missing; run scripts/host-tools.sh")
    endif()
    add_executable(${name} IMPORTED GLOBAL)
    set_target_properties(${name} PROPERTIES IMPORTED_LOCATION "${COURSE_HOST_TOOLS_DIR}/${name}")
    set(use_own FALSE)
  else()
    set(use_own TRUE)
  endif()
endmacro()

# Puts an own build tool where a cross build of this tree will look for it.
function(course_host_tool_output name)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${COURSE_HOST_TOOLS_OUTPUT}")
endfunction()
