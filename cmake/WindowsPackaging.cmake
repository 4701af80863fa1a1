# What a Windows user downloads, made by every Windows build (target windows_downloads, part of
# `all`), in <build>/downloads:
#   ravoz-heart-attack-risk-calculator-<version>-setup.exe     per-user installer (NSIS), which
#                                                              carries uninstaller/Uninstall.exe
#   ravoz-heart-attack-risk-calculator-<version>-portable.zip  the program alone, to run anywhere
# Both carry the program stripped of its debug information, which only the executable in the
# build tree keeps. Included from the top-level CMakeLists.txt once the program's target exists.
find_program(MAKENSIS makensis)
if(NOT MAKENSIS)
    message(FATAL_ERROR "makensis, which makes the Windows installer, was not found: install nsis "
                        "(scripts/install-deps test)")
endif()

set(program_target DuridOrurOviriViruvoVivaZuradevodi)
set(PROGRAM_FILE_NAME ${PROJECT_NAME}.exe)
# The Debian package's name, so that both systems' downloads are called alike.
set(download_name ravoz-heart-attack-risk-calculator-${PROJECT_VERSION})
set(downloads ${PROJECT_BINARY_DIR}/downloads)
set(SHIPPED_PROGRAM ${downloads}/program/${PROGRAM_FILE_NAME})
set(INSTALLER_FILE_NAME ${download_name}-setup.exe)
set(INSTALLER_FILE ${downloads}/${INSTALLER_FILE_NAME})
set(PORTABLE_ZIP ${downloads}/${download_name}-portable.zip)

add_custom_command(OUTPUT ${SHIPPED_PROGRAM}
    COMMAND ${CMAKE_STRIP} --strip-all -o ${SHIPPED_PROGRAM} $<TARGET_FILE:${program_target}>
    DEPENDS ${program_target}
    COMMENT "Stripping the program for the downloads"
    VERBATIM)

# The uninstaller first, which the installer carries. -WX: a warning (a missing file, an unused
# variable) fails the build; -V2 keeps only them.
set(nsis_sources ${CMAKE_CURRENT_LIST_DIR}/windows)
set(PRODUCT_NSH ${downloads}/product.nsh)
set(UNINSTALLER_FILE ${downloads}/uninstaller/Uninstall.exe)
configure_file(${nsis_sources}/product.nsh.in ${PRODUCT_NSH} @ONLY)
configure_file(${nsis_sources}/uninstaller.nsi.in ${downloads}/uninstaller.nsi @ONLY)
configure_file(${nsis_sources}/installer.nsi.in ${downloads}/installer.nsi @ONLY)
add_custom_command(OUTPUT ${UNINSTALLER_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${downloads}/uninstaller
    COMMAND ${MAKENSIS} -V2 -WX -NOCD ${downloads}/uninstaller.nsi
    DEPENDS ${downloads}/uninstaller.nsi ${PRODUCT_NSH} ${WINDOWS_ICON_FILE}
            ${nsis_sources}/uninstaller.nsi.in ${nsis_sources}/product.nsh.in
    WORKING_DIRECTORY ${downloads}
    COMMENT "Making the uninstaller"
    VERBATIM)
add_custom_command(OUTPUT ${INSTALLER_FILE}
    COMMAND ${MAKENSIS} -V2 -WX -NOCD ${downloads}/installer.nsi
    DEPENDS ${downloads}/installer.nsi ${PRODUCT_NSH} ${SHIPPED_PROGRAM} ${UNINSTALLER_FILE}
            ${WINDOWS_ICON_FILE} ${nsis_sources}/installer.nsi.in ${nsis_sources}/product.nsh.in
    WORKING_DIRECTORY ${downloads}
    COMMENT "Making the installer ${INSTALLER_FILE_NAME}"
    VERBATIM)

# The zip holds the executable at its top, under the program's own name; its files carry the time
# of the release day instead of the build's.
add_custom_command(OUTPUT ${PORTABLE_ZIP}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${PORTABLE_ZIP} --format=zip --mtime=${RELEASE_DATE}
            ${PROGRAM_FILE_NAME}
    DEPENDS ${SHIPPED_PROGRAM}
    WORKING_DIRECTORY ${downloads}/program
    COMMENT "Making the portable zip ${download_name}-portable.zip"
    VERBATIM)

add_custom_target(windows_downloads ALL DEPENDS ${INSTALLER_FILE} ${PORTABLE_ZIP})
# The icon is made by the resources' folder.
add_dependencies(windows_downloads win32_resources)
set_target_properties(windows_downloads PROPERTIES
    SHIPPED_PROGRAM ${SHIPPED_PROGRAM}
    INSTALLER_FILE ${INSTALLER_FILE}
    UNINSTALLER_FILE ${UNINSTALLER_FILE}
    PORTABLE_ZIP ${PORTABLE_ZIP})
