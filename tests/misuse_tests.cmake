# Compile-fail tests, made with add_compile_test (tests/CMakeLists.txt): misuse
# of the container must not compile, and must say why in its first error.
#
# Misuse meets one clear error: an element type a vector cannot hold (a
# reference, or a const type) names the constraint first (g++ then adds one
# error for each later use); == of stacks whose element has no == is an error
# at the user's line that says the elements have none (g++ says it once more,
# as a second error); and a build below C++20 says that C++20 is needed and
# stops there.
# What they check is the compiler's and its library's, so a build with the
# compiler and library of another leaves them to that one.
if(NOT STACK_TEST_COMPILER_CHECKS)
  message(STATUS "Left out: the misuse tests, because STACK_TEST_COMPILER_CHECKS is OFF")
  return()
endif()
add_compile_test(misuse misuse.cpp)
add_compile_test(misuse_reference_element misuse.cpp FAILS_WITH "constraint" AT_MOST_ERRORS 3)
target_compile_definitions(compile_misuse_reference_element PRIVATE ELEMENT_IS_A_REFERENCE)
add_compile_test(misuse_const_element misuse.cpp FAILS_WITH "constraint" AT_MOST_ERRORS 3)
target_compile_definitions(compile_misuse_const_element PRIVATE ELEMENT_IS_CONST)
add_compile_test(misuse_element_without_equality misuse.cpp
                 FAILS_WITH "misuse.cpp:[0-9:]+ error: (no match for .*operator==|invalid operands to binary expression)"
                 AT_MOST_ERRORS 2 MENTIONS "const Element.* and .*const Element")
target_compile_definitions(compile_misuse_element_without_equality PRIVATE ELEMENT_HAS_NO_EQUALITY)
add_compile_test(misuse_cxx17 misuse.cpp FAILS_WITH "needs C\\+\\+20" AT_MOST_ERRORS 2 CXX_STANDARD 17)
