# Line and branch coverage of the tests (STACK_COVERAGE, g++ and gcovr), from
# cmake/dev-mode.cmake: every target built against stack_toolchain counts
# what it runs.
target_compile_options(stack_toolchain INTERFACE --coverage)
target_link_options(stack_toolchain INTERFACE --coverage)

if(NOT BUILD_TESTING)
  return()
endif()

# The coverage report of what the tests ran (the build preset coverage-report,
# after the tests): every line and branch of the container and the program,
# apart from the branches the compiler adds for exceptions and the tests of
# std::is_constant_evaluated(), whose true side only the compiler takes (the
# compile-time tests check it). gcov marks a branch as an exception's only in a
# template's instances that ran its line, so a line that is one call (or a
# function whose body is one call, an assignment to *this of one call's
# result, or the return of one object made by a constructor) with no && || or
# ?: in it, whose only branch is the call's
# exception, is left out by its text as well. It fails below 100%, and clears
# the counts for the next run. The compile-time tests' objects never run and
# are left out. Two loops of the header's growing path are marked
# GCOVR_EXCL_BR_LINE: gcov counts their branches apart in each template
# instance, and some instances (the copying constructors' element types, the
# iterators of a range read once that runs past the room) only ever take one
# side, which the tests of the others cover; and the proxy that
# std::vector<bool>'s operator[] makes there brings branches of the library's
# own, on the sign of the offset. So is the program's test copy: gcov marks no exception branch
# on a line that a program never ran, and the copy never runs the report of a
# failed write, which the program's own runs cover.
find_program(GCOVR gcovr REQUIRED)
add_custom_target(coverage-report
  COMMAND ${GCOVR} --root ${PROJECT_SOURCE_DIR} --object-directory ${PROJECT_BINARY_DIR}
                   --filter ${PROJECT_SOURCE_DIR}/include/ --filter ${PROJECT_SOURCE_DIR}/src/
                   --exclude-directories ".*/stack_demo_with_faults\\.dir"
                   --exclude-directories ".*/compile_[a-z0-9_]*\\.dir"
                   --exclude-throw-branches --exclude-unreachable-branches
                   --exclude-branches-by-pattern "(.*std::is_constant_evaluated\\(\\).*)|( *(([a-z]|\\*this = [A-Z])[A-Za-z_.]*|return [a-z_]+)\\((?!.*(&&|\\|\\||\\?)).*\\);)|(.*\\{ [a-z][A-Za-z_]*\\((?!.*(&&|\\|\\||\\?)).*\\)\\; \\})"
                   --txt --print-summary --fail-under-line 100 --fail-under-branch 100 --delete
  # The counts of the objects left out, too: a rebuilt object's count would
  # not match the old one's.
  COMMAND find ${PROJECT_BINARY_DIR} -name "*.gcda" -delete
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)
