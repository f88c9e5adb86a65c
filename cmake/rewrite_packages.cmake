# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS): writes
# each one again so that its bytes depend on neither the builder's user nor
# their umask.
#   .deb     CPack gives the three members (debian-binary, control.tar.*,
#            data.tar.*) the modes that the umask gave its files on disk. GNU ar
#            in deterministic mode writes them again, in the same order: mode
#            0644, owner 0 and time 0 for every member.
#   .tar.gz  CPack's release archive names the owner of the staged files, so one
#            built by a user other than root would name that user. GNU tar
#            writes it again: every entry owned by root (0/0), in the order of
#            its name, folders and programs 0755 and other files 0644, and no
#            time after SOURCE_DATE_EPOCH (the folder that extraction makes
#            would carry the umask and the time of this run), compressed by
#            gzip -9n, which records no file name or time.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  set(tree ${package}.tree)
  file(REMOVE_RECURSE ${tree})
  file(MAKE_DIRECTORY ${tree})
  if(package MATCHES "\\.deb$")
    execute_process(COMMAND ${CPACK_STACK_AR} t ${package}
                    OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" members "${members}")
    execute_process(COMMAND ${CPACK_STACK_AR} x ${package} WORKING_DIRECTORY ${tree}
                    COMMAND_ERROR_IS_FATAL ANY)
    file(REMOVE ${package})
    execute_process(COMMAND ${CPACK_STACK_AR} rcSD ${package} ${members} WORKING_DIRECTORY ${tree}
                    COMMAND_ERROR_IS_FATAL ANY)
  elseif(package MATCHES "\\.tar\\.gz$")
    execute_process(COMMAND ${CPACK_STACK_TAR} --extract --preserve-permissions --gzip --file ${package}
                    WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
    file(GLOB entries RELATIVE ${tree} ${tree}/*)
    execute_process(COMMAND ${CPACK_STACK_TAR} --create --format=gnu --sort=name --owner=0 --group=0
                            --numeric-owner --mode=u=rwX,go=rX --mtime=@$ENV{SOURCE_DATE_EPOCH} --clamp-mtime
                            --file - ${entries}
                    COMMAND ${CPACK_STACK_GZIP} -9n
                    WORKING_DIRECTORY ${tree} OUTPUT_FILE ${package} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(REMOVE_RECURSE ${tree})
endforeach()
