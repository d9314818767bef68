# Release builds are hardened as Debian hardens its packages: the compiler
# and linker flags are those that dpkg-buildflags gives, with every
# hardening feature on unless DEB_BUILD_MAINT_OPTIONS says otherwise. Where
# there is no dpkg-buildflags, the hardening flags that it gives on Debian 12
# stand in.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  find_program(ZOLK_DPKG_BUILDFLAGS dpkg-buildflags)
  if(ZOLK_DPKG_BUILDFLAGS)
    if(DEFINED ENV{DEB_BUILD_MAINT_OPTIONS})
      set(ZOLK_MAINT_OPTIONS "$ENV{DEB_BUILD_MAINT_OPTIONS}")
    else()
      set(ZOLK_MAINT_OPTIONS hardening=+all)
    endif()
    foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
      # Run from the source directory, whose path the flags map to "." in
      # the debugging information.
      execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=${ZOLK_MAINT_OPTIONS}
                              ${ZOLK_DPKG_BUILDFLAGS} --get ${kind}
                      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE
                      COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(ZOLK_${kind} UNIX_COMMAND "${flags}")
    endforeach()
  else()
    set(ZOLK_CPPFLAGS -Wdate-time -D_FORTIFY_SOURCE=2)
    set(ZOLK_CXXFLAGS -fstack-protector-strong -Wformat -Werror=format-security)
    set(ZOLK_LDFLAGS -Wl,-z,relro -Wl,-z,now)
  endif()
  add_compile_options(${ZOLK_CPPFLAGS} ${ZOLK_CXXFLAGS})
  add_link_options(${ZOLK_LDFLAGS})
endif()
