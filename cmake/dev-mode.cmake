# The developers' build: what the top-level CMakeLists.txt adds when this
# project is built on its own, not added to another with add_subdirectory.
# Options, warnings, sanitizers, hardening and the choice of standard library
# for the project's own code; the program stack_demo; the tests (tests/), the
# benchmarks (bench/), and the install and packages of the program
# (cmake/install_program.cmake), and the porting tool (port/).
#
# What tests/ and bench/ are handed from here:
#   stack_warnings    the warnings that this project's own code is held to;
#   stack_toolchain   the run-time it is built against: the standard library
#                     (STACK_LIBCXX), the sanitizers (STACK_SANITIZE) and the
#                     coverage counters (STACK_COVERAGE);
#   stack_program     how a program of the project is hardened and linked;
#   libcxx_compile_options, libcxx_link_options
#                     the options of stack_toolchain that choose libc++, for
#                     the checks that tests/ makes of the standard library;
#   STACK_LINKER_PACKS_RELATIVE_RELOCATIONS
#                     whether the programs have packed relative relocations;
#   and the options below.

option(STACK_STATIC_DEMO "Link the demonstration statically, so that it starts without the dynamic loader" OFF)
option(STACK_SANITIZE "Build with AddressSanitizer, UndefinedBehaviorSanitizer and standard library assertions" OFF)
option(STACK_LIBCXX "Build against LLVM's libc++ (clang++ only)" OFF)
set(STACK_LIBCXX_ROOT "" CACHE PATH
    "With STACK_LIBCXX, a libc++ outside the compiler's own folders (its include/c++/v1 and lib), such as a second version unpacked beside the system's")
option(STACK_BUILD_BENCHMARKS "Build the benchmarks in bench/" OFF)
option(STACK_BUILD_PORT "Build the porting tool in port/ where clang-tidy 16 or later and its development files are" ON)
option(STACK_COVERAGE "Measure line and branch coverage of the tests (g++, gcovr)" OFF)
# Every test is on by default. A build beside another that runs the same
# tests with the same result leaves some out (CMakePresets.json's _another).
option(STACK_TEST_PROJECT_FILES
       "Test the files that no compiler changes: the installed tree and the projects that take it, README.md's table and pins, the version and the manual page" ON)
option(STACK_TEST_COMPILER_CHECKS
       "Check what this build's compiler and library make of code that uses the header: misuse that must not compile and its first error, the README's porting edits, and a consumer built in the modes real code bases use (no exceptions, C++23, -Weverything, debug libraries)" ON)
option(STACK_TEST_WITHOUT_ELISION "Build and run the unit tests once more without copy elision" ON)
include(CTest)  # BUILD_TESTING, which adds tests/ below

# Standard C++ throughout, without compiler extensions.
set(CMAKE_CXX_EXTENSIONS OFF)

# How this project's own code is checked. The development presets make every
# warning an error (CMAKE_COMPILE_WARNING_AS_ERROR); other builds only warn.
add_library(stack_warnings INTERFACE)
target_compile_options(stack_warnings INTERFACE -Wall -Wextra -Wpedantic -Wconversion -Wshadow)

# The run-time the project's targets are built against: standard library,
# sanitizers and coverage counters.
add_library(stack_toolchain INTERFACE)
set(libcxx_compile_options)
set(libcxx_link_options)
if(STACK_LIBCXX)
  set(libcxx_link_options -stdlib=libc++)
  if(STACK_LIBCXX_ROOT)
    set(libcxx_compile_options -nostdinc++ -isystem ${STACK_LIBCXX_ROOT}/include/c++/v1)
    list(APPEND libcxx_link_options -L${STACK_LIBCXX_ROOT}/lib -Wl,-rpath,${STACK_LIBCXX_ROOT}/lib)
  else()
    set(libcxx_compile_options -stdlib=libc++)
  endif()
  target_compile_options(stack_toolchain INTERFACE ${libcxx_compile_options})
  target_link_options(stack_toolchain INTERFACE ${libcxx_link_options})
endif()
# This machine's valgrind cannot read clang's default DWARF 5 debug information.
# The version only: a build without debug information (-g0) stays without.
target_compile_options(stack_toolchain INTERFACE $<$<CXX_COMPILER_ID:Clang>:-fdebug-default-version=4>)
if(STACK_SANITIZE)
  set(sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all)
  target_compile_options(stack_toolchain INTERFACE ${sanitizers} -fno-omit-frame-pointer)
  target_link_options(stack_toolchain INTERFACE ${sanitizers})
  target_compile_definitions(stack_toolchain INTERFACE _GLIBCXX_ASSERTIONS)
endif()
if(STACK_COVERAGE)
  include(${CMAKE_CURRENT_LIST_DIR}/coverage.cmake)
endif()

# How a program of this project is built and linked: hardened as a
# distribution's own binaries are, and with STACK_STATIC_DEMO linked statically
# as a position-independent executable. On Linux every processor gets the
# stack protector, glibc's checked functions (in optimised builds), a
# position-independent program, full RELRO and a stack that cannot run code.
# Control-flow protection is chosen per processor, as Debian's build flags
# choose it: x86-64 and i386 get -fcf-protection, arm64 PAC and BTI through
# -mbranch-protection=standard; armel, armhf, mips64el, mipsel, ppc64el,
# riscv64 and s390x have none in g++ 12.
add_library(stack_program INTERFACE)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64|i[3-6]86)$")
  set(control_flow_protection -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  set(control_flow_protection -mbranch-protection=standard)
endif()
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # Level 3 of glibc's checked functions needs a compiler with
  # __builtin_dynamic_object_size (g++ 12, clang++ 9); with an older one, such
  # as g++ 11, glibc warns that it takes level 2, which warnings as errors
  # would make an error. So the level is the highest that glibc takes here.
  include(CheckCXXSourceCompiles)
  include(CMakePushCheckState)
  cmake_push_check_state()
  set(CMAKE_REQUIRED_FLAGS "-O2 -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3 -Werror")
  check_cxx_source_compiles([[
    #include <cstdio>
    int main() { return std::puts(""); }
  ]] STACK_HAS_FORTIFY_SOURCE_3)
  cmake_pop_check_state()
  if(STACK_HAS_FORTIFY_SOURCE_3)
    set(fortify_level 3)
  else()
    set(fortify_level 2)
  endif()
  target_compile_options(stack_program INTERFACE
    -fstack-protector-strong ${control_flow_protection}
    # glibc's checked functions need the optimiser.
    $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=${fortify_level}>)
  target_link_options(stack_program INTERFACE -Wl,-z,relro,-z,now,-z,noexecstack)
  # Packed relative relocations (DT_RELR), where the linker makes them (GNU ld
  # 2.40 on x86-64, i386 and ppc64el): fewer relocations to apply at start, by
  # the loader or by the static program itself. Elsewhere the linker ignores
  # the option with a warning, which the check makes an error.
  include(CheckLinkerFlag)
  check_linker_flag(CXX "LINKER:--fatal-warnings,-z,pack-relative-relocs"
                    STACK_LINKER_PACKS_RELATIVE_RELOCATIONS)
  if(STACK_LINKER_PACKS_RELATIVE_RELOCATIONS)
    target_link_options(stack_program INTERFACE LINKER:-z,pack-relative-relocs)
  endif()
  if(STACK_STATIC_DEMO)
    # CMake's own PIE link option would undo -static-pie, so both are set here.
    # The parts of the C and C++ run-time that the program never uses are
    # left out, and so are the relocations they would cost at start.
    target_compile_options(stack_program INTERFACE -fPIE)
    target_link_options(stack_program INTERFACE -static-pie LINKER:--gc-sections)
  else()
    include(CheckPIESupported)
    check_pie_supported(LANGUAGES CXX)
    set_target_properties(stack_program PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
  endif()
elseif(STACK_STATIC_DEMO)
  target_link_options(stack_program INTERFACE -static)
endif()

add_executable(stack_demo src/stack_demo.cpp)
target_link_libraries(stack_demo PRIVATE stack::stack stack_warnings stack_toolchain stack_program)

if(STACK_BUILD_PORT)
  add_subdirectory(port)
else()
  message(STATUS "Left out: the porting tool lifo-port and its tests, because STACK_BUILD_PORT is OFF")
endif()

if(BUILD_TESTING)
  add_subdirectory(tests)
endif()

if(STACK_BUILD_BENCHMARKS)
  add_subdirectory(bench)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/install_program.cmake)
