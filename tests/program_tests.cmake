# The demonstration program's tests: its transcript and its failures as a
# child process, and the usage example in README.md; with
# STACK_TEST_PROJECT_FILES, its manual page, README.md's table of what is
# supported and its pins of a release.

# The demonstration as a child process: its bytes, stderr and exit status.
# A test copy of it has its free store driven by its environment.
add_executable(stack_demo_with_faults ${PROJECT_SOURCE_DIR}/src/stack_demo.cpp
                                      free_store_from_environment.cpp)
target_link_libraries(stack_demo_with_faults PRIVATE stack::stack stack_warnings stack_toolchain
                                                     stack_program free_store)

set(demo_checks transcript write-failure allocation-failure)
find_program(VALGRIND valgrind)
find_program(STRACE strace)
find_program(READELF readelf)
if(CMAKE_CROSSCOMPILING)
  message(STATUS "Left out: demo memcheck and single-write, because valgrind and strace cannot trace a program under an emulator")
elseif(STACK_SANITIZE)
  message(STATUS "Left out: demo memcheck and single-write, because the sanitizers check memory themselves and their leak check cannot run under strace")
else()
  if(STACK_STATIC_DEMO)
    message(STATUS "Left out: demo memcheck, because valgrind reports false errors in glibc's static start-up; the dynamic builds run it")
  elseif(VALGRIND)
    list(APPEND demo_checks memcheck)
  else()
    message(STATUS "Left out: demo memcheck, because valgrind is not installed")
  endif()
  if(STRACE)
    list(APPEND demo_checks single-write)
  else()
    message(STATUS "Left out: demo single-write, because strace is not installed")
  endif()
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND READELF)
  list(APPEND demo_checks hardening)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  message(STATUS "Left out: demo hardening, because readelf is not installed")
endif()

foreach(check IN LISTS demo_checks)
  if(check STREQUAL "allocation-failure")
    set(program ${emulator} $<TARGET_FILE:stack_demo_with_faults>)
  elseif(check STREQUAL "hardening")
    set(program $<TARGET_FILE:stack_demo>)  # the file is read, not run
  else()
    set(program ${emulator} $<TARGET_FILE:stack_demo>)
  endif()
  add_test(NAME demo.${check}
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/demo_test.sh ${check}
                   ${CMAKE_CURRENT_SOURCE_DIR}/transcript.golden ${program})
  set_tests_properties(demo.${check} PROPERTIES TIMEOUT 240)
  if(check STREQUAL "hardening" AND STACK_LINKER_PACKS_RELATIVE_RELOCATIONS)
    set_tests_properties(demo.${check} PROPERTIES ENVIRONMENT PACKED_RELOCATIONS=1)
  endif()
  if(WIN32)
    # A text stream on Windows writes every line feed as CR LF.
    set_tests_properties(demo.${check} PROPERTIES ENVIRONMENT TRANSCRIPT_LINE_END=crlf)
  endif()
endforeach()

if(STACK_TEST_PROJECT_FILES)
  # The manual page renders without a word on stderr from man or groff.
  find_program(MAN man)
  if(MAN)
    add_test(NAME manual
             COMMAND sh -c [[warnings=$("$0" --warnings -l "$1" 2>&1 >/dev/null) && [ -z "$warnings" ] ||
                             { printf '%s\n' "$warnings"; exit 1; }]] ${MAN} ${PROJECT_BINARY_DIR}/stack_demo.1)
    set_tests_properties(manual PROPERTIES ENVIRONMENT "LC_ALL=C.UTF-8;MANWIDTH=80" TIMEOUT ${test_timeout})
  else()
    message(STATUS "Left out: manual, because man is not installed")
  endif()

  # README.md's table of what is supported names every preset that CI runs, and
  # the versions of their compilers.
  add_test(NAME readme_support_table
           COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support_table.cmake)
  set_tests_properties(readme_support_table PROPERTIES TIMEOUT ${test_timeout})

  include(${CMAKE_CURRENT_SOURCE_DIR}/release_commit.cmake)  # the README's pins, and release.sh's warning
else()
  message(STATUS "Left out: manual, readme_support_table and release.commit, because STACK_TEST_PROJECT_FILES is OFF")
endif()

# The usage example in README.md, built from the README's own text: its one
# C++ block is the program, and the text block after it what the program prints.
# Its test runs the program itself, not under an emulator, so a cross build
# leaves it out.
if(CMAKE_CROSSCOMPILING)
  message(STATUS "Left out: README example, because its test runs the program without the cross build's emulator")
else()
  file(READ ${PROJECT_SOURCE_DIR}/README.md readme)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/README.md)
  if(NOT readme MATCHES "```cpp\n([^`]*)```\n[^`]*```text\n([^`]*)```")
    message(FATAL_ERROR "README.md has no ```cpp block followed by a ```text block of its output")
  endif()
  file(CONFIGURE OUTPUT readme_example.cpp CONTENT "${CMAKE_MATCH_1}" @ONLY)
  file(CONFIGURE OUTPUT readme_example.txt CONTENT "${CMAKE_MATCH_2}" @ONLY)
  add_executable(readme_example ${CMAKE_CURRENT_BINARY_DIR}/readme_example.cpp)
  target_link_libraries(readme_example PRIVATE stack::stack stack_warnings stack_toolchain)
  add_test(NAME readme_example
           COMMAND sh -c [["$0" >"$1.out" && diff -u "$1" "$1.out"]] $<TARGET_FILE:readme_example>
                   ${CMAKE_CURRENT_BINARY_DIR}/readme_example.txt)
  set_tests_properties(readme_example PROPERTIES TIMEOUT ${test_timeout})
endif()
