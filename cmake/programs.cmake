# The programs of the course, in its order: every build, package, script and test of them
# loops over this list. The build includes it; anything else asks for it with
#   cmake -P cmake/programs.cmake          (one name a line)
set(COURSE_PROGRAMS gaslaws heatcap firstlaw)
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  list(JOIN COURSE_PROGRAMS "\n" lines)
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${lines}")
endif()
