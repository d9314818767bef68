# Run by CPack on the files it is about to package: strips the program as
# Debian's packaging tools do, the symbols and the compiler's notes too.
file(GLOB_RECURSE programs "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/zolkcfge")
list(FILTER programs INCLUDE REGEX "/bin/zolkcfge$")
if(NOT programs)
  message(FATAL_ERROR "no program to strip under ${CPACK_TEMPORARY_INSTALL_DIRECTORY}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_ZOLK_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
