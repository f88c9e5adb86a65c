# Run by CPack after it has made the release archive (CPACK_POST_BUILD_SCRIPTS).
# CPack's archive names the owner of the staged files, so one built by a user
# other than root would name that user. This writes the archive again with GNU
# tar: every entry owned by root (0/0), in the order of its name, folders and
# programs 0755 and other files 0644, and no time after SOURCE_DATE_EPOCH (the
# folder that extraction makes would carry the umask and the time of this run),
# compressed by gzip -9n, which records no file name or time.
foreach(archive IN LISTS CPACK_PACKAGE_FILES)
  if(NOT archive MATCHES "\\.tar\\.gz$")
    continue()
  endif()
  set(tree ${archive}.tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  execute_process(COMMAND ${CPACK_STACK_TAR} --extract --preserve-permissions --gzip --file ${archive}
                  WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB entries RELATIVE ${tree} ${tree}/*)
  execute_process(COMMAND ${CPACK_STACK_TAR} --create --format=gnu --sort=name --owner=0 --group=0
                          --numeric-owner --mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} --clamp-mtime
                          --file - ${entries}
                  COMMAND ${CPACK_STACK_GZIP} -9n
                  WORKING_DIRECTORY ${tree} OUTPUT_FILE ${archive} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
