# What a Windows user downloads (cmake/WindowsPackaging.cmake), checked once the build has the
# program: the shipped program's imports, size and resources, the portable zip, and the installer
# and its uninstaller run silently in the wine prefix. Included from tests/win32/CMakeLists.txt.
if(NOT TARGET windows_downloads)
    return()
endif()
set(shipped_program $<TARGET_PROPERTY:windows_downloads,SHIPPED_PROGRAM>)
set(installer $<TARGET_PROPERTY:windows_downloads,INSTALLER_FILE>)
set(uninstaller $<TARGET_PROPERTY:windows_downloads,UNINSTALLER_FILE>)
set(portable_zip $<TARGET_PROPERTY:windows_downloads,PORTABLE_ZIP>)
# Runs on its own beside the DLLs of Windows, and downloads quickly.
add_test(NAME program_imports_system_dlls_only
    COMMAND ${CMAKE_COMMAND} -DBINARY=${shipped_program} -DOBJDUMP=${CMAKE_OBJDUMP}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_system_imports.cmake)
add_test(NAME program_size
    COMMAND ${CMAKE_COMMAND} -DFILE=${shipped_program} -DLIMIT=2097152
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_file_size.cmake)
add_test(NAME portable_zip
    COMMAND ${CMAKE_COMMAND} -DZIP=${portable_zip} -DPROGRAM=${shipped_program}
            -DWORK=${CMAKE_CURRENT_BINARY_DIR}/portable_zip
            -P ${CMAKE_CURRENT_SOURCE_DIR}/check_portable_zip.cmake)
# The files' resources, and the installer and uninstaller run silently in the wine prefix.
add_wine_test(downloads_test SOURCES Downloads_test.cpp
    LIBS platform_win32 win32_resources version ole32 shell32 uuid
    ARGS ${shipped_program} ${installer} ${uninstaller})
