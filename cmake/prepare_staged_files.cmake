# Run by CPack after it has installed the components in its staging folder and
# before it packs them (CPACK_PRE_BUILD_SCRIPTS), as Debian's dh_strip and
# dh_fixperms do:
# - strips the program of its symbols and of the sections it never needs at
#   run time, the compiler's .comment among them;
# - gives folders the mode 0755, the program 0755 and every other file 0644.
#   The folders that CPack and install() make take the builder's umask, which
#   must not reach the packages.
file(GLOB_RECURSE programs LIST_DIRECTORIES false
     ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/stack_demo ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/stack_demo.exe)
if(NOT programs)
  message(FATAL_ERROR "no stack_demo in ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program IN LISTS programs)
  execute_process(COMMAND ${CPACK_STACK_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()

set(read_write OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(executable ${read_write} OWNER_EXECUTE GROUP_EXECUTE WORLD_EXECUTE)
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     FILE_PERMISSIONS ${read_write} DIRECTORY_PERMISSIONS ${executable})
file(CHMOD ${programs} PERMISSIONS ${executable})
