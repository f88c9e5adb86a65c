# Run by CPack after it has made the packages (CPACK_POST_BUILD_SCRIPTS).
# CPack gives the three members of a .deb (debian-binary, control.tar.*,
# data.tar.*) the modes that the builder's umask gave its files on disk. This
# writes each .deb again, its members in the same order, with GNU ar in
# deterministic mode: mode 0644, owner 0 and time 0 for every member, whatever
# the umask.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  set(members_dir ${package}.members)
  file(REMOVE_RECURSE ${members_dir})
  file(MAKE_DIRECTORY ${members_dir})
  execute_process(COMMAND ${CPACK_STACK_AR} t ${package}
                  OUTPUT_VARIABLE members OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" members "${members}")
  execute_process(COMMAND ${CPACK_STACK_AR} x ${package} WORKING_DIRECTORY ${members_dir}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${package})
  execute_process(COMMAND ${CPACK_STACK_AR} rcSD ${package} ${members} WORKING_DIRECTORY ${members_dir}
                  COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${members_dir})
endforeach()
