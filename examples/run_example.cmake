# Runs an example on its input and fails unless it succeeds and prints exactly
# the expected output (a line end of CR LF, as a Windows program writes it,
# counts as LF).
#
#   cmake -DPROGRAM=program -DINPUT=file -DEXPECTED=file -DEMULATOR=runner|arguments -P run_example.cmake
#
# EMULATOR, which may be empty, runs the program of a cross build; its
# arguments are separated by | instead of ;.
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PROGRAM} INPUT_FILE ${INPUT} OUTPUT_VARIABLE output
                RESULT_VARIABLE status ERROR_VARIABLE errors TIMEOUT 110)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed (${status}): ${errors}")
endif()
string(REPLACE "\r\n" "\n" output "${output}")
file(READ ${EXPECTED} expected)
if(NOT output STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} printed:\n${output}\nwhere ${EXPECTED} holds:\n${expected}")
endif()
message("${output}")
