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
# still works, so it is recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xdg-utils)

include(CPack)
