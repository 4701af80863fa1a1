# The Debian package, built from the install rules with `cpack -G DEB` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ravoz-heart-attack-risk-calculator)
set(CPACK_PACKAGE_VENDOR Ravoz)
set(CPACK_PACKAGE_CONTACT "Ravoz <packages@ravoz.example>")
set(CPACK_PACKAGE_HOMEPAGE_URL https://www.ravoz.example)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ten-year heart attack risk calculator")
# The long description, in lines short enough for a package manager's window.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Ravoz Heart Attack Risk Calculator estimates the chance of suffering a\n"
    "heart attack within the next ten years. Enter your age and sex, answer six\n"
    "questions (smoking, diabetes, systolic blood pressure, total and HDL\n"
    "cholesterol, left ventricular hypertrophy) and read your ten-year risk in\n"
    "percent, scored with the Framingham point worksheet.")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The library dependencies come from dpkg-shlibdeps (dpkg-dev, and `file` for CPack to find the
# binaries): it reads the libraries the executable actually links and the minimum versions their
# symbols need, under the package names of the distribution it is built on. A hand-written list
# goes stale when a library package is renamed or a newer Qt symbol gets used. The platform plugin
# for X11 (libqxcb) ships in libqt6gui6, which the executable links anyway.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every web page opens through xdg-open. Without it the links do nothing, and the calculator itself
# still works, so it is recommended rather than required. The same goes for qt6-wayland, Qt's
# platform plugin for Wayland: with it the program runs natively on a Wayland desktop, without it
# through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")

# The package's own documents in /usr/share/doc/<package>: the copyright file in the
# machine-readable format, and the changelog of the package's version with the release date from
# the metainfo. The changelog is compressed as Debian's tools do it; gzip -n leaves out the file
# name and time, so that every build gives the same bytes. They and the lintian overrides belong to
# the component `debian`, which only the package installs: `cmake --install` leaves them out.
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)
execute_process(COMMAND date --utc --rfc-email --date "${RELEASE_DATE} 12:00"
    OUTPUT_VARIABLE release_time OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(debian_docs ${PROJECT_BINARY_DIR}/debian)
configure_file(cmake/debian/copyright.in ${debian_docs}/copyright @ONLY)
configure_file(cmake/debian/changelog.in ${debian_docs}/changelog.Debian @ONLY)
add_custom_command(OUTPUT ${debian_docs}/changelog.Debian.gz
    COMMAND ${GZIP} -9 -n -k -f ${debian_docs}/changelog.Debian
    DEPENDS ${debian_docs}/changelog.Debian
    COMMENT "Compressing the package's changelog"
    VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_docs}/changelog.Debian.gz)
install(FILES ${debian_docs}/copyright ${debian_docs}/changelog.Debian.gz
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}
    COMPONENT debian EXCLUDE_FROM_ALL)
# The lintian tags the package overrides, each with the reason.
install(FILES cmake/debian/lintian-overrides
    DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${CPACK_PACKAGE_NAME}
    COMPONENT debian EXCLUDE_FROM_ALL)
# CPack installs the components one by one, which is what brings in the excluded one, and puts
# them all in the one package.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)

include(CPack)
