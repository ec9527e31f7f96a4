# The programs' icons, drawn from their own pages at build time by course-icon:
# DIR/PROGRAM.png, 256 x 256, for each program of COURSE_PROGRAMS. Sets OUT_VAR to their paths.
function(course_draw_icons dir out_var)
  set(icons "")
  foreach(p IN LISTS COURSE_PROGRAMS)
    list(APPEND icons "${dir}/${p}.png")
  endforeach()
  add_custom_command(
    OUTPUT ${icons}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${dir}"
    COMMAND course-icon "${dir}"
    DEPENDS course-icon
    COMMENT "Drawing the program icons from the course pages"
    VERBATIM)
  set(${out_var} ${icons} PARENT_SCOPE)
endfunction()
