# What `cmake --install` puts in place for those who build against the
# container (component dev, the libstack-dev package): the header, the CMake
# package Stack and the pkg-config module stack. It is also what a project that
# adds this one with add_subdirectory installs, so that its own exported
# targets can link stack::stack. The files find each other relative to where
# they lie, so the tree can be installed or unpacked under any prefix.

include(CMakePackageConfigHelpers)

set(STACK_CMAKE_DIR ${CMAKE_INSTALL_DATADIR}/cmake/Stack)
set(STACK_PKGCONFIG_DIR ${CMAKE_INSTALL_DATADIR}/pkgconfig)

install(TARGETS lifo_stack EXPORT StackTargets FILE_SET HEADERS COMPONENT dev)
install(EXPORT StackTargets NAMESPACE stack:: DESTINATION ${STACK_CMAKE_DIR} COMPONENT dev)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/StackConfig.cmake.in
                              ${PROJECT_BINARY_DIR}/StackConfig.cmake
                              INSTALL_DESTINATION ${STACK_CMAKE_DIR})
# Any 2.x satisfies a request for 2.y with y not above x; the header does not
# depend on the pointer size, so a 32-bit project finds it too.
write_basic_package_version_file(${PROJECT_BINARY_DIR}/StackConfigVersion.cmake
                                 COMPATIBILITY SameMajorVersion ARCH_INDEPENDENT)
install(FILES ${PROJECT_BINARY_DIR}/StackConfig.cmake ${PROJECT_BINARY_DIR}/StackConfigVersion.cmake
        DESTINATION ${STACK_CMAKE_DIR} COMPONENT dev)

# pkg-config: the prefix is found from the file's own folder, not fixed here.
file(RELATIVE_PATH STACK_PKGCONFIG_TO_PREFIX /prefix/${STACK_PKGCONFIG_DIR} /prefix)
configure_file(${PROJECT_SOURCE_DIR}/cmake/stack.pc.in ${PROJECT_BINARY_DIR}/stack.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/stack.pc DESTINATION ${STACK_PKGCONFIG_DIR} COMPONENT dev)
