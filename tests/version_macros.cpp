// The header's version macros, as a program tests them: they are numbers that
// the preprocessor and the compiler read, they say the project's version
// (given by tests/unit_tests.cmake from project(Stack VERSION ...)), and
// LIFO_STACK_VERSION orders versions. cmake/check_version.cmake checks the
// header's text; this checks what code sees.
#include <stack/Stack.hpp>

#if !defined(LIFO_STACK_VERSION) || LIFO_STACK_VERSION < 20400
#error "LIFO_STACK_VERSION is missing, or below 2.4.0's number, which the macros came after"
#endif

#if defined(EXPECTED_MAJOR) && defined(EXPECTED_MINOR) && defined(EXPECTED_PATCH)
static_assert(LIFO_STACK_VERSION_MAJOR == EXPECTED_MAJOR, "the major version is the project's");
static_assert(LIFO_STACK_VERSION_MINOR == EXPECTED_MINOR, "the minor version is the project's");
static_assert(LIFO_STACK_VERSION_PATCH == EXPECTED_PATCH, "the patch version is the project's");
#endif
static_assert(LIFO_STACK_VERSION == LIFO_STACK_VERSION_MAJOR * 10000 +
                                        LIFO_STACK_VERSION_MINOR * 100 + LIFO_STACK_VERSION_PATCH,
              "LIFO_STACK_VERSION is MAJOR * 10000 + MINOR * 100 + PATCH");
static_assert(LIFO_STACK_VERSION_MINOR < 100 && LIFO_STACK_VERSION_PATCH < 100,
              "two digits each for the minor and patch versions keep the number in order");
