# Fails unless include/stack/Stack.hpp says the version that CMakeLists.txt
# sets in project(Stack VERSION ...): its second line "// lifo::Stack VERSION.",
# after the SPDX line of the license in LICENSE, and its macros
# LIFO_STACK_VERSION_MAJOR, _MINOR, _PATCH and LIFO_STACK_VERSION, which is
# MAJOR * 10000 + MINOR * 100 + PATCH. The test "version" and cmake/release.sh
# run it, so neither a build nor a release can forget the header.
#
#   cmake -D SOURCE_DIR=folder -P cmake/check_version.cmake
if(NOT DEFINED SOURCE_DIR)
  get_filename_component(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
endif()
file(READ ${SOURCE_DIR}/CMakeLists.txt project)
if(NOT project MATCHES "\nproject\\(Stack VERSION ([0-9]+)\\.([0-9]+)\\.([0-9]+)[ )]")
  message(FATAL_ERROR "check_version: no project(Stack VERSION X.Y.Z) in ${SOURCE_DIR}/CMakeLists.txt")
endif()
set(version ${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
set(expected_MAJOR ${CMAKE_MATCH_1})
set(expected_MINOR ${CMAKE_MATCH_2})
set(expected_PATCH ${CMAKE_MATCH_3})
math(EXPR expected_NUMBER "${CMAKE_MATCH_1} * 10000 + ${CMAKE_MATCH_2} * 100 + ${CMAKE_MATCH_3}")

set(header ${SOURCE_DIR}/include/stack/Stack.hpp)
file(STRINGS ${header} lines LIMIT_COUNT 2)
file(STRINGS ${SOURCE_DIR}/LICENSE license LIMIT_COUNT 1)
set(errors "")
if(NOT license STREQUAL "MIT License" OR NOT lines MATCHES "^// SPDX-License-Identifier: MIT;")
  string(APPEND errors "\n  its first line is not '// SPDX-License-Identifier: MIT', the license of LICENSE")
endif()
string(REPLACE "." "\\." escaped ${version})
if(NOT lines MATCHES ";// lifo::Stack ${escaped}\\. ")
  string(APPEND errors "\n  its second line does not begin '// lifo::Stack ${version}. '")
endif()
file(READ ${header} text)
foreach(part IN ITEMS MAJOR MINOR PATCH NUMBER)
  set(macro LIFO_STACK_VERSION_${part})
  if(part STREQUAL "NUMBER")
    set(macro LIFO_STACK_VERSION)
  endif()
  if(NOT text MATCHES "\n#define ${macro} ([0-9]+)[ \n]")
    string(APPEND errors "\n  it does not define ${macro} as a number")
  elseif(NOT CMAKE_MATCH_1 STREQUAL expected_${part})
    string(APPEND errors "\n  ${macro} is ${CMAKE_MATCH_1}, where version ${version} makes it ${expected_${part}}")
  endif()
endforeach()
if(errors)
  message(FATAL_ERROR "check_version: CMakeLists.txt sets version ${version}, and "
                      "include/stack/Stack.hpp does not say so:${errors}")
endif()
message(STATUS "include/stack/Stack.hpp says version ${version} (LIFO_STACK_VERSION ${expected_NUMBER}), as CMakeLists.txt does")
