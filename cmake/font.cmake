# The 8 x 14 glyphs come from Debian's Terminus console font; the generator turns it into a
# code-page-866 table compiled into the programs, so nothing is read at run time.
set(COURSE_FONT_FILE "/usr/share/consolefonts/Uni2-Terminus14.psf.gz" CACHE FILEPATH
    "PSF1 console font with a Unicode table (8 x 14)")
if(NOT EXISTS "${COURSE_FONT_FILE}")
  message(FATAL_ERROR
    "The console font ${COURSE_FONT_FILE} is missing. "
    "Install the Debian package console-setup-linux (apt-get install console-setup-linux).")
endif()
course_host_tool(fontgen)
if(use_own)
  find_package(ZLIB REQUIRED)
  add_executable(fontgen ${PROJECT_SOURCE_DIR}/tools/fontgen/fontgen.cpp)
  target_link_libraries(fontgen PRIVATE ZLIB::ZLIB)
  target_include_directories(fontgen PRIVATE ${PROJECT_SOURCE_DIR})
  course_host_tool_output(fontgen)
endif()

set(COURSE_FONT_CPP "${CMAKE_BINARY_DIR}/generated/font_data.cpp")
add_custom_command(
  OUTPUT "${COURSE_FONT_CPP}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/generated"
  COMMAND fontgen "${COURSE_FONT_FILE}" "${COURSE_FONT_CPP}"
  DEPENDS fontgen "${COURSE_FONT_FILE}"
  COMMENT "Generating the code-page-866 font table"
  VERBATIM)
