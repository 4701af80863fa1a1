# Fails unless the zip ZIP holds exactly one file, at its top, named as PROGRAM is and with the
# same bytes. WORK is an empty folder to unpack it in.
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${CMAKE_COMMAND} -E tar tf ${ZIP}
    OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ZIP} cannot be read as a zip")
endif()
string(STRIP "${listing}" listing)
string(REPLACE "\n" ";" entries "${listing}")
get_filename_component(name ${PROGRAM} NAME)
if(NOT entries STREQUAL name)
    message(FATAL_ERROR "${ZIP} holds [${entries}] instead of just ${name}")
endif()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE rc)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${PROGRAM}
    RESULT_VARIABLE different)
file(REMOVE_RECURSE ${WORK})
if(NOT rc EQUAL 0 OR NOT different EQUAL 0)
    message(FATAL_ERROR "${name} in ${ZIP} is not the shipped program ${PROGRAM}")
endif()
