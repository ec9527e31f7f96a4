# The Debian package of the course: cpack -G DEB in the build folder.
set(CPACK_PACKAGE_NAME "thermo-course")
set(CPACK_PACKAGE_VENDOR "Thermodynamics course team")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Course on the thermodynamics of ideal gases (in Russian)")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Thermodynamics course team <course@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link, found by dpkg-shlibdeps (package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Three interactive programs, one per section of a Russian-language course on the\n thermodynamics of ideal gases: gaslaws, heatcap and firstlaw.")
include(CPack)
