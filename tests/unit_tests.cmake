# The container's unit tests: its GoogleTest programs (once more without copy
# elision), its differential test against a model, its compile-time tests and
# its fuzz target's corpus; and the version the header says.

# Whether this standard library's std::vector is constexpr, as the compile-time
# tests need: its feature-test macro says so. Asked before GoogleTest's own
# project is added: after it, CMake 3.25 dropped the language standard from
# these checks in cross builds.
check_cxx_symbol_exists(__cpp_lib_constexpr_vector vector STACK_HAS_CONSTEXPR_VECTOR)
# clang++ 14 rejects libstdc++ 12's std::vector<bool> in a constant expression.
check_cxx_source_compiles([[
  #include <vector>
  constexpr bool f() { std::vector<bool> v{}; v.push_back(true); return v.back(); }
  static_assert(f());
  int main() {}
]] STACK_HAS_CONSTEXPR_VECTOR_OF_BOOL)

# GoogleTest. The packaged libraries are built for this machine against
# libstdc++, so libc++ and cross builds compile the packaged sources with their
# own toolchain instead.
set(STACK_GOOGLETEST_SOURCE_DIR /usr/src/googletest/googletest CACHE PATH
    "GoogleTest's sources, for the builds that compile it themselves")
if(STACK_LIBCXX OR CMAKE_CROSSCOMPILING)
  add_subdirectory(${STACK_GOOGLETEST_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  target_link_libraries(gtest PUBLIC stack_toolchain)
  set_target_properties(gtest gtest_main PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
else()
  find_package(GTest REQUIRED)
endif()

# The container's unit tests and its differential test against a model.
set(stack_test_sources construction_test.cpp element_access_test.cpp modifiers_test.cpp
                       comparisons_test.cpp exception_safety_test.cpp element_types_test.cpp)
add_executable(stack_test ${stack_test_sources})
target_link_libraries(stack_test PRIVATE free_store)
if(STACK_COVERAGE)
  # The death test's child stops in abort(); this keeps what it covered.
  target_sources(stack_test PRIVATE coverage_on_abort.cpp)
endif()
add_executable(stack_differential_test stack_differential_test.cpp)
set(unit_tests stack_test stack_differential_test)
# The unit tests once more without copy elision, which the standard allows but
# does not require of a named return value: pop's guarantees must not rest on it.
# What elision changes is the same on every processor, so a cross build leaves
# it out, as do the builds beside test, coverage and sanitize-clang.
if(NOT STACK_TEST_WITHOUT_ELISION)
  message(STATUS "Left out: stack_test_without_elision, because STACK_TEST_WITHOUT_ELISION is OFF")
elseif(CMAKE_CROSSCOMPILING OR NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  message(STATUS "Left out: stack_test_without_elision, in a cross build or with a compiler other than g++ or clang++")
else()
  add_executable(stack_test_without_elision ${stack_test_sources})
  target_link_libraries(stack_test_without_elision PRIVATE free_store)
  target_compile_options(stack_test_without_elision PRIVATE -fno-elide-constructors)
  list(APPEND unit_tests stack_test_without_elision)
endif()
# The death test checks an assertion, which NDEBUG turns off.
string(TOUPPER "${CMAKE_BUILD_TYPE}" build_type)
if(CMAKE_CXX_FLAGS_${build_type} MATCHES "-DNDEBUG")
  message(STATUS "Left out: ElementAccessDeathTest, because this build type defines NDEBUG, which turns off the assertion it checks")
endif()
# Each of their tests is a CTest test of its own, found when CTest starts by
# listing the program's tests. Under an emulator, where each start costs up to
# seconds, each program is one CTest test that runs all of its own.
foreach(name IN LISTS unit_tests)
  target_link_libraries(${name} PRIVATE stack::stack stack_warnings stack_toolchain GTest::gtest_main)
  if(emulator)
    add_test(NAME ${name} COMMAND ${emulator} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
    continue()
  endif()
  file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake CONTENT "\
set(program [==[$<TARGET_FILE:${name}>]==])
set(prefix ${name}.)
set(timeout ${test_timeout})
include([==[${CMAKE_CURRENT_SOURCE_DIR}/gtest_tests.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
endforeach()

# Whether this standard library's std::vector is constexpr, by its feature-test
# macro (libstdc++ 12 and libc++ 15 on), decides the constant-evaluation tests.
if(STACK_HAS_CONSTEXPR_VECTOR)
  add_compile_test(stack_constexpr_test stack_constexpr_test.cpp)
  if(STACK_HAS_CONSTEXPR_VECTOR_OF_BOOL)
    target_compile_definitions(compile_stack_constexpr_test PRIVATE STACK_HAS_CONSTEXPR_VECTOR_OF_BOOL)
  else()
    message(STATUS "Left out: the compile-time test of Stack<bool>, because this standard library's std::vector<bool> is not constexpr with this compiler")
  endif()
  add_compile_test(top_of_stack_constexpr top_of_empty_constexpr.cpp)
  # g++ and the versions of clang++ word it differently
  add_compile_test(top_of_empty_stack_constexpr top_of_empty_constexpr.cpp FAILS_WITH
                   "non-constant condition for static assertion|static.assert(ion)? expression is not an integral constant expression")
  target_compile_definitions(compile_top_of_empty_stack_constexpr PRIVATE READ_TOP_OF_EMPTY_STACK)
  # The top bound and never read, where assert() is off, as in a release build.
  add_compile_test(top_of_empty_stack_constexpr_ndebug top_of_empty_constexpr.cpp FAILS_WITH
                   "non-constant condition for static assertion|static.assert(ion)? expression is not an integral constant expression")
  target_compile_definitions(compile_top_of_empty_stack_constexpr_ndebug PRIVATE BIND_TOP_OF_EMPTY_STACK NDEBUG)
else()
  message(STATUS "Left out: compile-time tests, because this standard library does not define __cpp_lib_constexpr_vector: its std::vector is not constexpr")
endif()

# Concepts asked of a stack inside its element type's own definition, in a
# translation unit of their own, since a compiler keeps each concept's first
# answer: they must compile.
add_compile_test(concept_inside_element concept_inside_element.cpp)

# The version: the header's first lines and macros say the version that
# CMakeLists.txt sets (cmake/check_version.cmake, which cmake/release.sh runs
# too), and code reads the macros as numbers that order versions.
if(STACK_TEST_PROJECT_FILES)
  add_test(NAME version COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
                                -P ${PROJECT_SOURCE_DIR}/cmake/check_version.cmake)
  set_tests_properties(version PROPERTIES TIMEOUT ${test_timeout})
  add_compile_test(version_macros version_macros.cpp)
  target_compile_definitions(compile_version_macros PRIVATE EXPECTED_MAJOR=${PROJECT_VERSION_MAJOR}
                             EXPECTED_MINOR=${PROJECT_VERSION_MINOR} EXPECTED_PATCH=${PROJECT_VERSION_PATCH})
else()
  message(STATUS "Left out: version and compile.version_macros, because STACK_TEST_PROJECT_FILES is OFF")
endif()

# The fuzz target, where the compiler has libFuzzer. Its corpus is replayed as a
# test; .ci/run fuzzes for a bounded time.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT STACK_LIBCXX AND NOT CMAKE_CROSSCOMPILING)
  include(CMakePushCheckState)  # the flag is this check's alone
  cmake_push_check_state()
  set(CMAKE_REQUIRED_FLAGS -fsanitize=fuzzer)
  check_cxx_source_compiles([[
    #include <cstddef>
    #include <cstdint>
    extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }
  ]] STACK_HAS_LIBFUZZER)
  cmake_pop_check_state()
  if(STACK_HAS_LIBFUZZER)
    set(fuzz_flags -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all)
    add_executable(stack_fuzz stack_fuzz.cpp)
    target_link_libraries(stack_fuzz PRIVATE stack::stack stack_warnings)
    target_compile_options(stack_fuzz PRIVATE ${fuzz_flags})
    target_link_options(stack_fuzz PRIVATE ${fuzz_flags})
    add_test(NAME fuzz.corpus COMMAND stack_fuzz -runs=0 ${CMAKE_CURRENT_SOURCE_DIR}/fuzz_corpus)
    set_tests_properties(fuzz.corpus PROPERTIES TIMEOUT ${test_timeout})
  else()
    message(STATUS "Left out: fuzz.corpus, because ${CMAKE_CXX_COMPILER} has no libFuzzer (libclang-rt-dev)")
  endif()
endif()
