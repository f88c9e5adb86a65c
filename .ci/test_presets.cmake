# The configurations that CI builds and tests: every configure preset in
# CMakePresets.json that inherits, at any depth, the hidden preset _dev (the
# development builds, with their tests), in the order the file gives them. So
# a preset joins CI by being written there; README.md's table of what is
# supported must then name it (tests/support_table.cmake).
#
#   cmake -D SOURCE_DIR=folder -P .ci/test_presets.cmake   prints them, one a line
#   include(.../.ci/test_presets.cmake)                     defines the function:
#   stack_test_presets(OUT_VARIABLE SOURCE_DIR)             sets it to their list

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(stack_test_presets out source_dir)
  file(READ ${source_dir}/CMakePresets.json json)
  string(JSON count LENGTH "${json}" configurePresets)
  math(EXPR last "${count} - 1")
  # Each preset's parents, by name, and the names of those that are not hidden.
  set(shown "")
  foreach(index RANGE ${last})
    string(JSON name GET "${json}" configurePresets ${index} name)
    string(JSON type ERROR_VARIABLE none TYPE "${json}" configurePresets ${index} inherits)
    set(parents_${name} "")
    if(type STREQUAL "STRING")
      string(JSON parents_${name} GET "${json}" configurePresets ${index} inherits)
    elseif(type STREQUAL "ARRAY")
      string(JSON length LENGTH "${json}" configurePresets ${index} inherits)
      math(EXPR end "${length} - 1")
      foreach(parent RANGE ${end})
        string(JSON parent GET "${json}" configurePresets ${index} inherits ${parent})
        list(APPEND parents_${name} ${parent})
      endforeach()
    endif()
    string(JSON hidden ERROR_VARIABLE none GET "${json}" configurePresets ${index} hidden)
    if(NOT hidden STREQUAL "ON")
      list(APPEND shown ${name})
    endif()
  endforeach()
  set(result "")
  foreach(name IN LISTS shown)
    # Walks up the parents, a bounded number of times (presets cannot inherit in a cycle).
    set(ancestors ${parents_${name}})
    foreach(step RANGE ${count})
      set(more ${ancestors})
      foreach(ancestor IN LISTS ancestors)
        list(APPEND more ${parents_${ancestor}})
      endforeach()
      list(REMOVE_DUPLICATES more)
      if(more STREQUAL ancestors)
        break()
      endif()
      set(ancestors ${more})
    endforeach()
    if("_dev" IN_LIST ancestors)
      list(APPEND result ${name})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  stack_test_presets(presets ${SOURCE_DIR})
  foreach(preset IN LISTS presets)
    message(NOTICE ${preset})
  endforeach()
endif()
