# Releases need no tag (tests/release_commit.sh): in a clone without tags, the
# README's command finds the commit its snippets pin, and cmake/release.sh is
# silent at a release commit and warns one commit later. It needs this tree's
# git history, so a tree unpacked from the source archive leaves it out.
find_package(Git QUIET)
set(release_commit_checkout "")
if(GIT_FOUND)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel --is-shallow-repository
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE release_commit_checkout
                  ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
if(release_commit_checkout STREQUAL "${PROJECT_SOURCE_DIR}\nfalse")
  add_test(NAME release.commit
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/release_commit.sh ${PROJECT_SOURCE_DIR}
                   ${CMAKE_CURRENT_BINARY_DIR}/release-commit)
  set_tests_properties(release.commit PROPERTIES TIMEOUT ${test_timeout})
else()
  message(STATUS "Left out: release.commit, because ${PROJECT_SOURCE_DIR} is not the top of a git checkout with its whole history")
endif()
