# The Win32 views under wine: each window built from its design, its controls' events reaching
# their handlers. Included from tests/win32/CMakeLists.txt after wine.cmake, which provides the
# wine prefix fixture (run_in_wine_prefix).
add_executable(win32_views_test ${CMAKE_CURRENT_LIST_DIR}/Win32Views_test.cpp)
# oleacc and COM: what a screen reader asks the system for.
target_link_libraries(win32_views_test PRIVATE ui_win32 fakes GTest::gtest GTest::gtest_main
    oleacc oleaut32 ole32 uuid)
add_test(NAME win32_views_test COMMAND win32_views_test)
# Shows windows and moves the focus on the fixture's X server: nothing else may use it meanwhile.
set_tests_properties(win32_views_test PROPERTIES TIMEOUT 120 RUN_SERIAL ON)
run_in_wine_prefix(win32_views_test)
