# Builds a target that must not compile, and checks what the compiler says of
# it: the build fails, its first error matches FIRST_ERROR, if MAX_ERRORS is
# given it reports no more errors than that, and if MENTIONS is given one of
# its lines matches that.
#
#   cmake -D BUILD_DIR=DIR -D TARGET=NAME -D FIRST_ERROR=REGEX [-D MAX_ERRORS=N]
#         [-D MENTIONS=REGEX] -P check_build_fails.cmake
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} --target ${TARGET}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(status EQUAL 0)
  message(FATAL_ERROR "${TARGET} compiled, and it must not")
endif()
string(REPLACE ";" "," output "${output}")  # one list element a line below
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
list(LENGTH errors count)
if(count EQUAL 0)
  message(FATAL_ERROR "${TARGET} failed without a compiler error:\n${output}")
endif()
list(GET errors 0 first)
if(NOT first MATCHES "${FIRST_ERROR}")
  message(FATAL_ERROR "The first error does not match '${FIRST_ERROR}':\n${output}")
endif()
if(DEFINED MAX_ERRORS AND count GREATER MAX_ERRORS)
  message(FATAL_ERROR "${count} errors, more than ${MAX_ERRORS}:\n${output}")
endif()
if(DEFINED MENTIONS AND NOT output MATCHES "${MENTIONS}")
  message(FATAL_ERROR "The compiler's output does not mention '${MENTIONS}':\n${output}")
endif()
message(STATUS "${count} error(s), the first as expected: ${first}")
