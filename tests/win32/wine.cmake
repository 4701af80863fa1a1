# How the tests of the Windows build are built and run: GoogleTest compiled with the cross
# compiler, and every test executable run under wine in a prefix of its own, which a fixture
# creates fresh for each test run and ends after it.

# Debian's googletest package ships GoogleTest's sources, which the cross compiler builds like
# the project's own libraries. Their warnings are GoogleTest's business, not the project's.
set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest's sources, built for Windows")
if(NOT EXISTS ${GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
    message(FATAL_ERROR "No GoogleTest sources in ${GOOGLETEST_SOURCE_DIR}: install googletest "
                        "(scripts/install-deps test) or set GOOGLETEST_SOURCE_DIR")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "Install GoogleTest with the program")
add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
# It names its libraries GTest::gtest and so on, as the installed package does.
foreach(library gtest gtest_main gmock gmock_main)
    target_compile_options(${library} PRIVATE -w)
endforeach()

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
    message(FATAL_ERROR "The Windows tests run under wine, which was not found")
endif()

# The prefix lies in the build tree, beside the X display number and the process id of the Xvfb
# started for the tests that show windows (see wine_prefix.sh).
set(wine_state ${CMAKE_CURRENT_BINARY_DIR}/wine)
set(wine_prefix_script ${CMAKE_CURRENT_LIST_DIR}/wine_prefix.sh)
add_test(NAME wine_prefix_setup COMMAND sh ${wine_prefix_script} setup ${wine_state})
add_test(NAME wine_prefix_cleanup COMMAND sh ${wine_prefix_script} cleanup ${wine_state})
set_tests_properties(wine_prefix_setup PROPERTIES FIXTURES_SETUP wine_prefix TIMEOUT 120)
set_tests_properties(wine_prefix_cleanup PROPERTIES FIXTURES_CLEANUP wine_prefix TIMEOUT 60)

# Every test executable created from here on runs through the script, which puts it on the
# fixture's X display and hands it to wine.
set(CMAKE_CROSSCOMPILING_EMULATOR sh ${wine_prefix_script} run ${wine_state}
                                  ${CMAKE_CROSSCOMPILING_EMULATOR})
set(wine_test_environment "WINEPREFIX=${wine_state}/prefix" "WINEDEBUG=-all"
                          "WINEDLLOVERRIDES=mscoree,mshtml=\;winemenubuilder.exe=d")

# run_in_wine_prefix(test...): the tests run in the fixture's prefix, with its environment.
function(run_in_wine_prefix)
    set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine_prefix
                                            ENVIRONMENT "${wine_test_environment}")
endfunction()
