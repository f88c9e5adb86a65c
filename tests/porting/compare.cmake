# Runs a program written for std::stack and its port to lifo::Stack, and fails
# unless both succeed and print the same, which must be something.
#
#   cmake -D ORIGINAL=program -D PORTED=program -D EMULATOR=runner|arguments -P compare.cmake
#
# EMULATOR, which may be empty, runs the programs of a cross build; its
# arguments are separated by | instead of ;.
string(REPLACE "|" ";" emulator "${EMULATOR}")
foreach(program IN ITEMS ORIGINAL PORTED)
  execute_process(COMMAND ${emulator} ${${program}} OUTPUT_VARIABLE output_${program}
                  RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 110)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${${program}} failed (${status}): ${errors}")
  endif()
endforeach()
if(output_ORIGINAL STREQUAL "")
  message(FATAL_ERROR "${ORIGINAL} printed nothing")
endif()
if(NOT output_ORIGINAL STREQUAL output_PORTED)
  message(FATAL_ERROR "The port prints otherwise.\nWith std::stack:\n${output_ORIGINAL}\nWith lifo::Stack:\n${output_PORTED}")
endif()
message("Both print:\n${output_ORIGINAL}")
