# What `cmake --install` puts in place besides the container's own files (see
# install_library.cmake), and the packages made of it. Every installed file finds
# the others relative to where it lies, so the tree can be installed or
# unpacked under any prefix.

include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

set(STACK_MAINTAINER "Stack maintainers <maintainers@users.noreply.c-seed-557a838e.example>")

# The release notes in CHANGELOG.md give the Debian changelog and the manual
# page's date; their newest release must be this version.
stack_read_changelog(${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_BINARY_DIR}/changelog stack
                     "${STACK_MAINTAINER}")
if(NOT STACK_RELEASE_VERSION VERSION_EQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${STACK_RELEASE_VERSION}, "
                      "but the project's version is ${PROJECT_VERSION}")
endif()
configure_file(src/stack_demo.1.in stack_demo.1 @ONLY)

# Debian installs both compressed with gzip -9n, which keeps no file name or
# time in the header, so that the same text always gives the same bytes. They
# are compressed here, when the project is configured, so that installing the
# dev component needs no build; each is written only when it changes.
find_program(GZIP gzip REQUIRED)
foreach(document IN ITEMS changelog stack_demo.1)
  execute_process(COMMAND ${GZIP} -9nc ${document} WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
                  OUTPUT_FILE ${PROJECT_BINARY_DIR}/${document}.gz.new COMMAND_ERROR_IS_FATAL ANY)
  file(COPY_FILE ${PROJECT_BINARY_DIR}/${document}.gz.new ${PROJECT_BINARY_DIR}/${document}.gz
       ONLY_IF_DIFFERENT)
  file(REMOVE ${PROJECT_BINARY_DIR}/${document}.gz.new)
endforeach()

# The program, its manual page, license and changelog: the stack-demo package.
install(TARGETS stack_demo RUNTIME COMPONENT demo)
install(FILES ${PROJECT_BINARY_DIR}/stack_demo.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1
        COMPONENT demo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stack-demo RENAME copyright
        COMPONENT demo)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stack-demo
        COMPONENT demo)

# The libstack-dev package: the header, CMake package and pkg-config module
# that cmake/install_library.cmake installs, with the license and changelog.
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libstack-dev RENAME copyright
        COMPONENT dev)
install(FILES ${PROJECT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libstack-dev
        COMPONENT dev)

# The release archive: the program with its documents side by side in one
# folder. Only packaging installs it, never a plain `cmake --install`.
install(TARGETS stack_demo RUNTIME DESTINATION . COMPONENT archive EXCLUDE_FROM_ALL)
install(FILES README.md LICENSE CHANGELOG.md ${PROJECT_BINARY_DIR}/stack_demo.1 DESTINATION .
        COMPONENT archive EXCLUDE_FROM_ALL)

include(${CMAKE_CURRENT_LIST_DIR}/package.cmake)
