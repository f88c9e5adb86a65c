# Installs the build tree BUILD_DIR, configured for the prefix PREFIX, under
# the staging folder STAGE (as DESTDIR), and checks that every file the
# project installs is there.
#
#   cmake -D BUILD_DIR=... -D STAGE=... -D PREFIX=... -P install_tree.cmake

file(REMOVE_RECURSE ${STAGE})
set(ENV{DESTDIR} ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} COMMAND_ERROR_IS_FATAL ANY)

set(root ${STAGE}${PREFIX})
foreach(file IN ITEMS bin/stack_demo share/man/man1/stack_demo.1.gz include/stack/Stack.hpp
                      share/cmake/Stack/StackConfig.cmake share/cmake/Stack/StackConfigVersion.cmake
                      share/cmake/Stack/StackTargets.cmake share/pkgconfig/stack.pc
                      share/doc/stack-demo/copyright share/doc/stack-demo/changelog.gz
                      share/doc/libstack-dev/copyright share/doc/libstack-dev/changelog.gz)
  if(NOT EXISTS ${root}/${file})
    message(FATAL_ERROR "not installed: ${file}")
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
