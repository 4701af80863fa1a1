# Fails when the Windows executable BINARY imports a DLL other than those every Windows system
# has: the compiler's runtime (libstdc++, libgcc, winpthread) and every other library must be
# linked into it, so that the executable runs on its own. OBJDUMP is the cross toolchain's.
cmake_minimum_required(VERSION 3.25)
set(system_dlls advapi32 comctl32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi
                user32 uxtheme version)

execute_process(COMMAND ${OBJDUMP} -p ${BINARY} OUTPUT_VARIABLE headers RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${BINARY}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${headers}")
if(NOT imports)
    message(FATAL_ERROR "${BINARY} imports no DLL: not a Windows executable")
endif()
set(foreign)
foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" name "${import}")
    string(TOLOWER "${name}" name)
    if(NOT name IN_LIST system_dlls)
        list(APPEND foreign "${import}")
    endif()
endforeach()
if(foreign)
    list(TRANSFORM foreign REPLACE "^DLL Name: " "")
    message(FATAL_ERROR "${BINARY} needs DLLs that are not part of Windows: ${foreign}")
endif()
