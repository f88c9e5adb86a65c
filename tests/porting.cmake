# Each program in porting/, written for std::stack, is ported to lifo::Stack
# by the porting tool lifo-port where this build has it (port/), and else by
# port.cmake, which makes README.md's checklist edits word for word and no
# other; both are built with this build's compiler, and the test porting.NAME
# runs both and compares what they print. Both are built as C++23 where the compiler has it, so that std::stack's
# constructor from two iterators is there to be ported.
# What the port makes of a program is the compiler's and its library's to
# check, so a build with the compiler and library of another leaves it to that one.
if(NOT STACK_TEST_COMPILER_CHECKS)
  message(STATUS "Left out: the porting tests, because STACK_TEST_COMPILER_CHECKS is OFF")
  return()
endif()
set(porting_standard 20)
if(cxx_std_23 IN_LIST CMAKE_CXX_COMPILE_FEATURES)
  set(porting_standard 23)
endif()
# The programs compare std::stacks, whose own comparisons clang++ 16 finds
# ambiguous with libstdc++ 12: where they do not compile, the tests are left out.
set(CMAKE_CXX_STANDARD ${porting_standard})
check_cxx_source_compiles([[
  #include <stack>
  #include <vector>
  int main()
  {
      const std::stack<int> deque{};
      const std::stack<int, std::vector<int>> vector{};
      return (deque < deque) + (vector < vector);
  }
]] STACK_STD_STACK_COMPARES_IN_CXX${porting_standard})
set(CMAKE_CXX_STANDARD 20)
# std_stack_deque compares none: a std::stack built from a std::deque, a
# std::queue's pop(), stack under using namespace std, and braces that matter.
set(porting_programs std_stack_deque)
if(STACK_STD_STACK_COMPARES_IN_CXX${porting_standard})
  list(APPEND porting_programs std_stack std_stack_vector)
else()
  message(STATUS "Left out: porting.std_stack and porting.std_stack_vector, because std::stack's own comparisons do not compile here")
endif()
string(REPLACE ";" "|" porting_emulator "${emulator}")
# lifo-port's clang-tidy 16 finds libstdc++ 12's std::stack comparisons
# ambiguous, as clang++ 16 does, so it reads the programs with libc++'s
# headers, where there are some: the edits are the same.
set(porting_tool_library)
if(STACK_PORT_TOOL)
  file(GLOB porting_libcxx LIST_DIRECTORIES true /usr/lib/llvm-*/include/c++/v1)
  if(porting_libcxx)
    list(GET porting_libcxx 0 porting_libcxx)
    set(porting_tool_library -nostdinc++ -isystem ${porting_libcxx})
  endif()
endif()
foreach(name IN LISTS porting_programs)
  set(original ${CMAKE_CURRENT_SOURCE_DIR}/porting/${name}_program.cpp)
  set(ported ${CMAKE_CURRENT_BINARY_DIR}/porting/${name}_ported.cpp)
  if(STACK_PORT_TOOL)
    add_custom_command(OUTPUT ${ported}
                       COMMAND ${CMAKE_COMMAND} -E copy ${original} ${ported}
                       COMMAND ${STACK_PORT_TOOL} ${ported} -- -std=c++2b ${porting_tool_library}
                       DEPENDS ${original} lifo_port
                       COMMENT "Porting ${name}_program.cpp to lifo::Stack with lifo-port")
  else()
    add_custom_command(OUTPUT ${ported}
                       COMMAND ${CMAKE_COMMAND} -D SOURCE=${original} -D OUTPUT=${ported}
                               -P ${CMAKE_CURRENT_SOURCE_DIR}/porting/port.cmake
                       DEPENDS ${original} ${CMAKE_CURRENT_SOURCE_DIR}/porting/port.cmake
                       COMMENT "Porting ${name}_program.cpp to lifo::Stack by the README's edits")
  endif()
  add_executable(porting_${name}_original ${original})
  target_link_libraries(porting_${name}_original PRIVATE stack_warnings stack_toolchain)
  add_executable(porting_${name}_ported ${ported})
  target_link_libraries(porting_${name}_ported PRIVATE stack::stack stack_warnings stack_toolchain)
  # clang-tidy 14 crashes on them as C++2b (in readability-braces-around-statements);
  # the header it would check is checked in every other target.
  set_target_properties(porting_${name}_original porting_${name}_ported PROPERTIES
                        CXX_STANDARD ${porting_standard} CXX_STANDARD_REQUIRED ON CXX_CLANG_TIDY "")
  add_test(NAME porting.${name}
           COMMAND ${CMAKE_COMMAND} -D ORIGINAL=$<TARGET_FILE:porting_${name}_original>
                   -D PORTED=$<TARGET_FILE:porting_${name}_ported> "-DEMULATOR=${porting_emulator}"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/porting/compare.cmake)
  # Under Wine each program takes some 15 seconds to start.
  set_tests_properties(porting.${name} PROPERTIES TIMEOUT 240)
endforeach()
