# The installed tree, and the projects that use the container as others do:
# through its CMake package, pkg-config, add_subdirectory, FetchContent and
# Meson, and from a 32-bit project (with STACK_TEST_PROJECT_FILES); and in the
# build modes that real code bases use (with STACK_TEST_COMPILER_CHECKS). They
# build and run projects with this machine's own compiler, so a cross build
# leaves them out.
if(CMAKE_CROSSCOMPILING)
  message(STATUS "Left out: install and consumer tests, because they build and run projects with this machine's own compiler")
  return()
endif()

set(installed_prefix ${CMAKE_CURRENT_BINARY_DIR}/staged${CMAKE_INSTALL_PREFIX})

# Each consumer is configured afresh on every run (--fresh), so that a changed
# package file is always seen and never a result cached by an earlier run.
function(add_consumer_test name way)  # further options for the consumer's configuration
  add_test(NAME consumer.${name}
           COMMAND ${CMAKE_CTEST_COMMAND}
                   --build-and-test ${CMAKE_CURRENT_SOURCE_DIR}/consumer
                                    ${CMAKE_CURRENT_BINARY_DIR}/consumer-${name}
                   --build-generator ${CMAKE_GENERATOR}
                   --build-options --fresh -DSTACK_CONSUMER_USES=${way}
                                   -DSTACK_VERSION=${PROJECT_VERSION}
                                   -DCMAKE_PREFIX_PATH=${installed_prefix}
                                   -DSTACK_SOURCE_DIR=${PROJECT_SOURCE_DIR} ${ARGN}
                   --test-command ${CMAKE_CTEST_COMMAND} --output-on-failure --no-tests=error)
  set_tests_properties(consumer.${name} PROPERTIES TIMEOUT 120)
  if(STACK_TEST_PROJECT_FILES)
    set_tests_properties(consumer.${name} PROPERTIES FIXTURES_REQUIRED installed_tree
      # pkg-config looks in the installed tree and nowhere else.
      ENVIRONMENT PKG_CONFIG_LIBDIR=${installed_prefix}/${CMAKE_INSTALL_DATADIR}/pkgconfig)
  endif()
endfunction()

# The installed tree and the ways to take it, which no compiler changes.
if(NOT STACK_TEST_PROJECT_FILES)
  message(STATUS "Left out: install, and the consumers of the installed tree and of this tree, because STACK_TEST_PROJECT_FILES is OFF")
else()
  # The installed tree, under a staging folder (DESTDIR), away from the prefix
  # it was configured for, so a file that relied on that prefix would fail here.
  add_test(NAME install
           COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${CMAKE_BINARY_DIR}
                   -D STAGE=${CMAKE_CURRENT_BINARY_DIR}/staged -D PREFIX=${CMAKE_INSTALL_PREFIX}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/install_tree.cmake)
  set_tests_properties(install PROPERTIES FIXTURES_SETUP installed_tree TIMEOUT ${test_timeout})
  # Those who want only the container install it from a tree that is configured
  # and never built.
  add_test(NAME install.dev-unbuilt
           COMMAND ${CMAKE_COMMAND} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
                   -D BUILD_DIR=${CMAKE_CURRENT_BINARY_DIR}/unbuilt
                   -D STAGE=${CMAKE_CURRENT_BINARY_DIR}/staged-dev -D PREFIX=${CMAKE_INSTALL_PREFIX}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/install_tree.cmake)
  set_tests_properties(install.dev-unbuilt PROPERTIES TIMEOUT ${test_timeout})

  foreach(way IN ITEMS find_package pkg-config add_subdirectory add_subdirectory-own-stack
                      add_subdirectory-exported)
    add_consumer_test(${way} ${way} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  endforeach()

  # FetchContent clones a git repository, pinned by a commit's full hash, as
  # the README pins a release: this tree's own repository at its current commit,
  # where the tree is a git checkout. Nothing asks for a tag.
  find_package(Git QUIET)
  set(checkout "")
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --show-toplevel HEAD
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE checkout ERROR_QUIET
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
  # The folder at the top of the checkout, then the commit.
  if(checkout MATCHES "^([^\n]*)\n([0-9a-f]+)$" AND CMAKE_MATCH_1 STREQUAL PROJECT_SOURCE_DIR)
    message(STATUS "consumer.FetchContent pins GIT_TAG ${CMAKE_MATCH_2}")
    add_consumer_test(FetchContent FetchContent -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
                      -DSTACK_GIT_TAG=${CMAKE_MATCH_2})
  else()
    message(STATUS "Left out: consumer.FetchContent, because ${PROJECT_SOURCE_DIR} is not the top of a git checkout")
  endif()

  # A Meson project takes the container as a subproject, or finds the installed
  # tree through pkg-config.
  find_program(MESON meson)
  if(MESON)
    add_test(NAME consumer.meson
             COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/meson_consumer.sh ${PROJECT_SOURCE_DIR}
                     ${installed_prefix}/${CMAKE_INSTALL_DATADIR}/pkgconfig
                     ${CMAKE_CURRENT_BINARY_DIR}/consumer-meson ${PROJECT_VERSION})
    set_tests_properties(consumer.meson PROPERTIES FIXTURES_REQUIRED installed_tree TIMEOUT 120
                         ENVIRONMENT CXX=${CMAKE_CXX_COMPILER})
  else()
    message(STATUS "Left out: consumer.meson, because meson is not installed")
  endif()

  # The CMake package does not depend on the pointer size (libstack-dev is
  # Architecture: all), so a 32-bit project finds the one this 64-bit build
  # installed. It is built with Debian's i686 cross compiler and run under qemu.
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "x86_64")
    find_program(STACK_I686_CXX i686-linux-gnu-g++)
    find_program(STACK_QEMU_I386 qemu-i386)
    if(STACK_I686_CXX AND STACK_QEMU_I386)
      add_consumer_test(find_package-i686 find_package
                        -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchains/linux-cross.cmake
                        -DSTACK_CROSS_TRIPLE=i686-linux-gnu -DSTACK_CROSS_QEMU=qemu-i386)
    else()
      message(STATUS "Left out: consumer.find_package-i686, because i686-linux-gnu-g++ or qemu-i386 is not installed")
    endif()
  endif()
endif()

# The consumer in the build modes that real code bases use, built with this
# build's compiler where it has the mode, and every warning an error. Their own
# options replace this build's, so only the presets that change neither the
# compiler's run-time nor its instrumentation run them.
if(NOT STACK_TEST_COMPILER_CHECKS)
  message(STATUS "Left out: the consumer's build modes, because STACK_TEST_COMPILER_CHECKS is OFF")
elseif(STACK_SANITIZE OR STACK_LIBCXX OR STACK_COVERAGE)
  message(STATUS "Left out: the consumer's build modes, whose own options would replace this build's sanitizers, libc++ or coverage counters")
else()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang++ builds against libc++ where its headers and library are installed.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/libcxx_probe.cpp "#include <vector>\nint main() { return std::vector<int>{}.size() == 0 ? 0 : 1; }\n")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -stdlib=libc++ ${CMAKE_CURRENT_BINARY_DIR}/libcxx_probe.cpp
                            -o ${CMAKE_CURRENT_BINARY_DIR}/libcxx_probe
                    RESULT_VARIABLE libcxx_status OUTPUT_QUIET ERROR_QUIET)
  endif()
  # mode | compilers that have it | compiler options, after -Wall -Wextra -Wpedantic -Werror | CMake options
  set(build_modes
    "warnings|GNU Clang||"
    "no-exceptions|GNU Clang|-fno-exceptions -fno-rtti|"
    "c++23|GNU Clang||-DCMAKE_CXX_STANDARD=23"
    "everything|Clang|-Weverything -Wno-c++98-compat -Wno-c++98-compat-pedantic -Wno-padded|"
    "glibcxx-debug|GNU Clang|-D_GLIBCXX_DEBUG|"
    "libcxx-assertions|Clang with libc++|-stdlib=libc++ -D_LIBCPP_ENABLE_ASSERTIONS=1|-DCMAKE_EXE_LINKER_FLAGS=-stdlib=libc++")
  foreach(mode IN LISTS build_modes)
    string(REPLACE "|" ";" fields "${mode}")
    list(GET fields 0 name)
    list(GET fields 1 compilers)
    string(REPLACE " " ";" compilers "${compilers}")
    list(GET fields 2 options)
    list(GET fields 3 cmake_options)
    if(NOT CMAKE_CXX_COMPILER_ID IN_LIST compilers)
      continue()
    elseif("libc++" IN_LIST compilers AND NOT libcxx_status EQUAL 0)
      message(STATUS "Left out: consumer.${name}, because libc++ is not installed for ${CMAKE_CXX_COMPILER}")
    else()
      add_consumer_test(${name} add_subdirectory -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
                        "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic -Werror ${options}" ${cmake_options})
    endif()
  endforeach()
endif()

