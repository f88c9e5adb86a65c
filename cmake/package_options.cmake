# Read by CPack once per generator, when it packages (CPACK_PROJECT_CONFIG_FILE).

# The time that every file in the packages carries, and the packages
# themselves: SOURCE_DATE_EPOCH if the builder set it; otherwise the time of
# the commit being built, read from cmake/commit_time.txt where git archive
# wrote it into a source archive, or else from git; in a source tree that has
# neither, midnight of the newest release's date in CHANGELOG.md. So every
# build of one commit, from git or from its source archive, gives the same bytes.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch ${CPACK_STACK_RELEASE_EPOCH})
  set(epoch_source "the newest release's date in CHANGELOG.md")
  file(STRINGS ${CPACK_STACK_SOURCE_DIR}/cmake/commit_time.txt archived_time LIMIT_COUNT 1)
  if(archived_time MATCHES "^[0-9]+$")
    set(epoch ${archived_time})
    set(epoch_source "the time of the commit, recorded in the source archive")
  elseif(EXISTS ${CPACK_STACK_SOURCE_DIR}/.git)
    execute_process(COMMAND git -C ${CPACK_STACK_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE commit_time OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE git_status ERROR_QUIET)
    if(git_status EQUAL 0 AND commit_time MATCHES "^[0-9]+$")
      set(epoch ${commit_time})
      set(epoch_source "the time of the commit")
    endif()
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
  message(STATUS "SOURCE_DATE_EPOCH=${epoch}, ${epoch_source}")
endif()

if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_COMPONENTS_ALL demo dev)
  # libstack-dev depends on nothing, by design: CPack's line "the package will
  # have no dependencies" that follows is about it, not a failed dpkg-shlibdeps.
  message(STATUS "libstack-dev needs only a C++20 compiler: it has no Depends")
  # Each package's own description begins with its synopsis: the project's
  # summary is not put before it.
  unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)
else()
  set(CPACK_COMPONENTS_ALL archive)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_STACK_ARCHIVE_NAME})
  set(CPACK_ARCHIVE_ARCHIVE_FILE_NAME ${CPACK_STACK_ARCHIVE_NAME})
endif()
