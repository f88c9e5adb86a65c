# Run by CPack after it has installed the components in its staging folder and
# before it packs them (CPACK_PRE_BUILD_SCRIPTS): strips the program as
# Debian's dh_strip does, of its symbols and of the sections it never needs
# at run time, the compiler's .comment among them.
file(GLOB_RECURSE programs LIST_DIRECTORIES false
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/stack_demo ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/stack_demo.exe)
if(NOT programs)
  message(FATAL_ERROR "no stack_demo to strip in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_STACK_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
