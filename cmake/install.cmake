# What `cmake --install` puts in place, and the Debian packages made of it.
# Every installed file finds the others relative to where it lies, so the
# tree can be installed or unpacked under any prefix.

include(CMakePackageConfigHelpers)

set(STACK_CMAKE_DIR ${CMAKE_INSTALL_DATADIR}/cmake/Stack)
set(STACK_PKGCONFIG_DIR ${CMAKE_INSTALL_DATADIR}/pkgconfig)

# The program and its package.
install(TARGETS stack_demo RUNTIME COMPONENT demo)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/stack-demo RENAME copyright
        COMPONENT demo)

# The header, and the CMake and pkg-config files that find it: the -dev package.
install(TARGETS stack EXPORT StackTargets FILE_SET HEADERS COMPONENT dev)
install(EXPORT StackTargets NAMESPACE stack:: DESTINATION ${STACK_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(cmake/StackConfig.cmake.in StackConfig.cmake
                              INSTALL_DESTINATION ${STACK_CMAKE_DIR})
write_basic_package_version_file(StackConfigVersion.cmake COMPATIBILITY SameMajorVersion
                                 ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/StackConfig.cmake ${PROJECT_BINARY_DIR}/StackConfigVersion.cmake
        DESTINATION ${STACK_CMAKE_DIR} COMPONENT dev)

# pkg-config: the prefix is found from the file's own folder, not fixed here.
file(RELATIVE_PATH STACK_PKGCONFIG_TO_PREFIX /prefix/${STACK_PKGCONFIG_DIR} /prefix)
configure_file(cmake/stack.pc.in stack.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/stack.pc DESTINATION ${STACK_PKGCONFIG_DIR} COMPONENT dev)
install(FILES LICENSE DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/libstack-dev RENAME copyright
        COMPONENT dev)

# Debian packages: `cpack -G DEB` in a Release build tree makes
# stack-demo (the program) and libstack-dev (the header and its find files).
set(CPACK_PACKAGE_NAME stack)
set(CPACK_PACKAGE_CONTACT "Stack maintainers <maintainers@users.noreply.c-seed-557a838e.example>")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_COMPONENTS_ALL demo dev)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)

# Each package's synopsis is the project's description; these texts follow it.
set(CPACK_DEBIAN_DEMO_PACKAGE_NAME stack-demo)
set(CPACK_DEBIAN_DEMO_DESCRIPTION "This package holds the program stack_demo. It runs a fixed script over a
stack of characters and a stack of floats and writes a transcript of every step
to standard output.")
# The shared libraries the program needs, if any, as dependencies.
set(CPACK_DEBIAN_DEMO_PACKAGE_SHLIBDEPS ON)

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libstack-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libstdc++-dev | libc++-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "This package holds the header-only C++20 class template Stack<T>, with the
CMake package Stack (target stack::stack) and the pkg-config module stack.")

include(CPack)
