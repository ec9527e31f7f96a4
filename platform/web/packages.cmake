# What the web build hands out beside its pages: the handouts the index links, the site as
# one zip, and the learning platforms' packages (NAME-scorm12.zip, NAME-scorm2004.zip: the page
# marked with its package's version and its imsmanifest.xml). Included by CMakeLists.txt here,
# after the pages and the index are declared: the zips take them from site/ of the build.
#   site/NAME.pdf, site/NAME-key.pdf     site.zip     scorm/NAME-scorm12.zip, NAME-scorm2004.zip
find_program(COURSE_XMLLINT xmllint REQUIRED)
set(course_site "${CMAKE_BINARY_DIR}/site")
set(course_scorm "${CMAKE_BINARY_DIR}/scorm")
set(course_assemble "${CMAKE_CURRENT_LIST_DIR}/assemble.mjs")
# The handouts are drawn with cairo, which has no browser build: the build machine's
# course-handout writes them, as its course-icon draws the index's icons.
course_host_tool(course-handout)

# The command that packs FILES (names in its working folder, in this order) into ZIP so that
# the same files give the same bytes: zip -X leaves out the owner and the access and change
# times, and the files are first dated to one fixed time, in UTC (a zip's dates are local
# times). cmake -E tar cannot do it: it writes each file's access and change times, and the
# change time cannot be set. The files are dated anew, so they must be the zip's own copies,
# not outputs that the build compares with their sources. (The working folder of a zip's
# command is where its byproducts are: Ninja makes it before the command runs.)
#   course_zip(ZIP FILES...) sets course_zip_command.
find_program(COURSE_ZIP zip REQUIRED)
function(course_zip zip)
  set(course_zip_command
      COMMAND touch -d "2000-01-01 00:00:00 UTC" ${ARGN}
      COMMAND ${CMAKE_COMMAND} -E rm -f "${zip}"
      COMMAND ${CMAKE_COMMAND} -E env TZ=UTC ${COURSE_ZIP} -q -X "${zip}" ${ARGN}
      PARENT_SCOPE)
endfunction()

set(site_files index.html)
set(site_pdfs "")
set(scorm_zips "")
foreach(p IN LISTS COURSE_PROGRAMS)
  list(APPEND site_files ${p}.html)
  add_custom_command(
    OUTPUT "${course_site}/${p}.pdf" "${course_site}/${p}-key.pdf"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${course_site}"
    COMMAND course-handout ${p} "${course_site}"
    DEPENDS course-handout
    COMMENT "Writing the handout and the key of ${p}"
    VERBATIM)
  list(APPEND site_pdfs ${p}.pdf ${p}-key.pdf)

  # The manifest is checked to be well-formed before it is packed.
  foreach(version 1.2 2004)
    string(REPLACE "." "" v "${version}")
    set(dir "${course_scorm}/${p}-${version}")
    set(zip "${course_scorm}/${p}-scorm${v}.zip")
    course_zip("${zip}" imsmanifest.xml ${p}.html)
    add_custom_command(
      OUTPUT "${zip}"
      BYPRODUCTS "${dir}/${p}.html" "${dir}/imsmanifest.xml"
      COMMAND ${COURSE_NODE} "${course_assemble}" scorm-page ${version} "${course_site}/${p}.html" "${dir}/${p}.html"
      COMMAND ${COURSE_NODE} "${course_assemble}" manifest "${CMAKE_CURRENT_SOURCE_DIR}/manifest-${version}.xml"
              "${PROJECT_SOURCE_DIR}/packaging/${p}.desktop" ${p}.html "${dir}/imsmanifest.xml"
      COMMAND ${COURSE_XMLLINT} --noout "${dir}/imsmanifest.xml"
      ${course_zip_command}
      WORKING_DIRECTORY "${dir}"
      DEPENDS "${course_site}/${p}.html" "${course_assemble}" "${CMAKE_CURRENT_SOURCE_DIR}/manifest-${version}.xml"
              "${PROJECT_SOURCE_DIR}/packaging/${p}.desktop"
      COMMENT "Packing ${p} for SCORM ${version}"
      VERBATIM)
    list(APPEND scorm_zips "${zip}")
  endforeach()
endforeach()

# The site: the index, the pages, then the handouts, as the index lists them; packed from
# copies, since the zip dates its files.
list(APPEND site_files ${site_pdfs})
list(TRANSFORM site_files PREPEND "${course_site}/" OUTPUT_VARIABLE site_paths)
set(site_copy "${CMAKE_BINARY_DIR}/site-zip")
list(TRANSFORM site_files PREPEND "${site_copy}/" OUTPUT_VARIABLE site_copies)
course_zip("${CMAKE_BINARY_DIR}/site.zip" ${site_files})
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/site.zip"
  BYPRODUCTS ${site_copies}
  COMMAND ${CMAKE_COMMAND} -E copy ${site_paths} "${site_copy}"
  ${course_zip_command}
  WORKING_DIRECTORY "${site_copy}"
  DEPENDS ${site_paths}
  COMMENT "Packing the site"
  VERBATIM)
add_custom_target(course_packages ALL DEPENDS "${CMAKE_BINARY_DIR}/site.zip" ${scorm_zips})
