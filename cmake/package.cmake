# The packages that CPack makes of the installed components:
#   cpack -G DEB  the Debian packages stack-demo (component demo) and
#                 libstack-dev (component dev), in a build with a dynamically
#                 linked program (the package preset);
#   cpack -G TGZ  the release archive stack-demo-VERSION-SYSTEM-PROCESSOR.tar.gz
#                 (component archive), in a build with a static program (the
#                 release preset).
# cmake/package_options.cmake chooses the components of each generator and the
# time recorded in the packages;
# cmake/prepare_staged_files.cmake strips the program and fixes the files'
# modes; afterwards cmake/rewrite_packages.cmake fixes the modes of the .deb
# files' own members and the owner of the archive's entries.

set(CPACK_PACKAGE_NAME stack)
# The packages' version. cmake/release.sh, at a commit other than the
# release's, sets STACK_PACKAGE_VERSION in the environment to the version, the
# commits since the release and the commit's hash (2.4.0+git.5.1e951e2a3b4c),
# so that what it makes there cannot pass for the release; at the release
# commit, to the version itself.
set(STACK_PACKAGE_VERSION ${PROJECT_VERSION})
if(NOT "$ENV{STACK_PACKAGE_VERSION}" STREQUAL "" AND NOT "$ENV{STACK_PACKAGE_VERSION}" STREQUAL PROJECT_VERSION)
  set(STACK_PACKAGE_VERSION "$ENV{STACK_PACKAGE_VERSION}")
  string(FIND "${STACK_PACKAGE_VERSION}" "${PROJECT_VERSION}+git." at)
  if(NOT at EQUAL 0 OR NOT STACK_PACKAGE_VERSION MATCHES "^[0-9.]+\\+git\\.[0-9a-f.]+$")
    message(FATAL_ERROR "STACK_PACKAGE_VERSION is ${STACK_PACKAGE_VERSION}, not ${PROJECT_VERSION}+git.COMMITS.HASH")
  endif()
  message(STATUS "The packages are named ${STACK_PACKAGE_VERSION}, not ${PROJECT_VERSION}")
endif()
set(CPACK_PACKAGE_VERSION ${STACK_PACKAGE_VERSION})
set(CPACK_PACKAGE_CONTACT "${STACK_MAINTAINER}")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_options.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/prepare_staged_files.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/rewrite_packages.cmake)
# What those scripts need to know of this build.
set(CPACK_STACK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_STACK_RELEASE_EPOCH ${STACK_RELEASE_EPOCH})
set(CPACK_STACK_STRIP ${CMAKE_STRIP})
set(CPACK_STACK_AR ${CMAKE_AR})
find_program(STACK_TAR NAMES gtar tar REQUIRED)
set(CPACK_STACK_TAR ${STACK_TAR})
set(CPACK_STACK_GZIP ${GZIP})

# Debian packages, one per component. Each description's first line is the
# package's synopsis.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)

set(CPACK_DEBIAN_DEMO_PACKAGE_NAME stack-demo)
set(CPACK_DEBIAN_DEMO_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_DEMO_DESCRIPTION "demonstration of a last-in, first-out stack container
The program stack_demo runs a fixed script over a stack of characters and a
stack of floats and writes a transcript of every step to standard output.")
# The shared libraries that the program needs, read off the binary by
# dpkg-shlibdeps, so that updates of libc6 and libstdc++6 reach it.
set(CPACK_DEBIAN_DEMO_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps reads only the symbols a program uses, not the version of the
# loader's ABI that packed relative relocations ask for (GLIBC_ABI_DT_RELR,
# from glibc 2.36 on): that is stated here, and CPack adds their list after it.
if(STACK_LINKER_PACKS_RELATIVE_RELOCATIONS)
  set(CPACK_DEBIAN_DEMO_PACKAGE_DEPENDS "libc6 (>= 2.36)")
endif()

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libstack-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_DESCRIPTION "header-only C++20 last-in, first-out stack container
The class template lifo::Stack<T> in <stack/Stack.hpp>, with the CMake
package Stack (target stack::stack) and the pkg-config module stack. A C++20
compiler and its standard library are all that it needs.")

# The release archive: one folder, named as the file is.
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_STACK_ARCHIVE_NAME stack-demo-${STACK_PACKAGE_VERSION}-${CMAKE_SYSTEM_NAME}-${CMAKE_SYSTEM_PROCESSOR})

include(CPack)
