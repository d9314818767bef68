# Installation and the Debian package: the program goes to bin/, its manual
# page to share/man/man1/, compressed when gzip is at hand as Debian wants it.
include(GNUInstallDirs)

install(TARGETS zolkcfge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

set(ZOLK_MANUAL ${CMAKE_SOURCE_DIR}/doc/zolkcfge.1)
find_program(ZOLK_GZIP gzip)
if(ZOLK_GZIP)
  # -n keeps the name and time out of the archive, so every build gives the
  # same bytes.
  set(ZOLK_MANUAL_GZ ${CMAKE_BINARY_DIR}/zolkcfge.1.gz)
  add_custom_command(OUTPUT ${ZOLK_MANUAL_GZ}
                     COMMAND ${ZOLK_GZIP} -9 -n -c ${ZOLK_MANUAL} > ${ZOLK_MANUAL_GZ}
                     DEPENDS ${ZOLK_MANUAL}
                     COMMENT "Compressing the manual page"
                     VERBATIM)
  add_custom_target(zolk_manual ALL DEPENDS ${ZOLK_MANUAL_GZ})
  install(FILES ${ZOLK_MANUAL_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES ${ZOLK_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(ZOLK_PACKAGE_MAINTAINER "Zolk developers <zolk@example.org>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolkcfge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZOLK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set-up utility of the Zolk add-on module for the door game Tarq")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZOLK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The summary above is the first line of the package's description; this is
# the rest.
set(CPACK_PACKAGE_DESCRIPTION
    "ZOLK CONFIGURE is the full-screen console program with which a bulletin
board's system operator installs and maintains Zolk, an in-game module of
the door game Tarq: the module's configuration file ZOLKVALS.CFG, its entry
in the game's list of modules 3RDPARTY.DAT, its own list of script modules
4THPARTY.DAT, and its player file ZOLKPPL.DAT.")
# The run-time libraries (C, C++, ncursesw) are found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
include(CPack)
