# Included by CTest when it starts: lists the tests of a GoogleTest program and
# adds each as a CTest test of its own, named PREFIX followed by the name that
# GoogleTest gives it (Modifiers/string.PushedOrEmplacedValueIsOnTop), and run
# alone through --gtest_filter. CMake's own discovery garbles the names of typed
# suites whose instances are named by type. Set before it: program, prefix
# and timeout. A build under an emulator runs each program as one test instead.
execute_process(COMMAND ${program} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE status TIMEOUT 300)
if(NOT status EQUAL 0)
  # Not built, or it cannot list its tests: one test that fails and says so.
  add_test(${prefix}list-tests ${program} --gtest_list_tests)
  return()
endif()
string(REPLACE "\r" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  string(REGEX REPLACE " *#.*" "" line "${line}")  # "# TypeParam = ..." or "# GetParam() = ..."
  if(line MATCHES "^([^ ].*)\\.$")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^ +(.+)$")
    set(test ${suite}.${CMAKE_MATCH_1})
    add_test(${prefix}${test} ${program} --gtest_filter=${test})
    set_tests_properties(${prefix}${test} PROPERTIES TIMEOUT ${timeout})
  endif()
endforeach()
