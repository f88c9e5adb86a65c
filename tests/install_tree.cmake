# Installs a build tree configured for the prefix PREFIX under the staging
# folder STAGE (as DESTDIR), and checks that every file the project installs is
# there and that none names the prefix.
#
#   cmake -D BUILD_DIR=... -D STAGE=... -D PREFIX=... -P install_tree.cmake
#
# With SOURCE_DIR it first configures that source tree in BUILD_DIR, emptied,
# builds nothing, and installs only the dev component: the container's files.

file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
set(expected include/stack/Stack.hpp share/cmake/Stack/StackConfig.cmake
             share/cmake/Stack/StackConfigVersion.cmake share/cmake/Stack/StackTargets.cmake
             share/pkgconfig/stack.pc share/doc/libstack-dev/copyright
             share/doc/libstack-dev/changelog.gz)
set(program_files bin/stack_demo share/man/man1/stack_demo.1.gz share/doc/stack-demo/copyright
                  share/doc/stack-demo/changelog.gz)
if(DEFINED SOURCE_DIR)
  file(REMOVE_RECURSE ${BUILD_DIR})  # nothing left of an earlier run
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BUILD_DIR} -G Ninja
                          -D CMAKE_INSTALL_PREFIX=${PREFIX} -D BUILD_TESTING=OFF
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component dev
                  COMMAND_ERROR_IS_FATAL ANY)
  set(absent ${program_files})
else()
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND expected ${program_files})
  set(absent)
endif()

set(root ${STAGE}${PREFIX})
foreach(file IN LISTS expected)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
foreach(file IN LISTS absent)
  if(EXISTS ${root}/${file})
    message(FATAL_ERROR "installed, though not asked for: ${file}")
  endif()
endforeach()

# Nothing installed may name the prefix the tree was configured for.
file(GLOB_RECURSE text_files ${root}/share/*.cmake ${root}/share/*.pc)
foreach(file IN LISTS text_files)
  file(STRINGS ${file} lines REGEX "${PREFIX}")
  if(lines)
    message(FATAL_ERROR "${file} names the configured prefix ${PREFIX}: ${lines}")
  endif()
endforeach()
# The release archive's files are installed only when it is packaged.
if(EXISTS ${root}/README.md OR EXISTS ${root}/stack_demo)
  message(FATAL_ERROR "the release archive's files were installed under ${root}")
endif()
message(STATUS "installed and relocatable under ${root}")
