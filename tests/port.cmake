# The porting tool lifo-port (port/), where this build has it: each case in
# port/ is ported as clang-tidy's own check tests are, its warnings and the
# files it makes compared with what the case expects (check_case.sh).
if(NOT STACK_PORT_TOOL)
  return()  # port/CMakeLists.txt says why
endif()
# What the port preset builds: the tool, and the programs porting.cmake ports with it.
add_custom_target(port_tests)
add_dependencies(port_tests lifo_port)
foreach(name IN LISTS porting_programs)
  add_dependencies(port_tests porting_${name}_original porting_${name}_ported)
endforeach()
file(GLOB port_cases RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/port ${CMAKE_CURRENT_SOURCE_DIR}/port/*.cpp)
list(FILTER port_cases EXCLUDE REGEX "\\.fixed\\.cpp$")
foreach(case IN LISTS port_cases)
  string(REGEX REPLACE "\\.cpp$" "" name ${case})
  add_test(NAME port.${name}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/port/check_case.sh ${STACK_PORT_TOOL}
                   ${PROJECT_SOURCE_DIR}/include ${CMAKE_CURRENT_SOURCE_DIR}/port ${name}
                   ${CMAKE_CXX_COMPILER})
  # Two runs of clang-tidy and a compile: a case with <bits/stdc++.h> takes 30 seconds alone.
  math(EXPR port_timeout "${test_timeout} * 3")
  set_tests_properties(port.${name} PROPERTIES TIMEOUT ${port_timeout})
endforeach()
