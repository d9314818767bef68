# Installation and the Debian package. The program goes to bin/, its manual
# page to share/man/man1/, its bash completion to
# share/bash-completion/completions/ and its licence, as Debian's copyright
# file, to share/doc/zolkcfge/; the package adds Debian's changelog and the README
# beside it.
include(GNUInstallDirs)

# The Debian package's maintainer, named in its control file, its changelog
# and its copyright file: change it here.
set(ZOLK_PACKAGE_MAINTAINER "zolkcfge maintainers <maintainers@zolkcfge.org>")
# The package's version: the project's, with Debian's revision behind it.
set(ZOLK_PACKAGE_VERSION ${PROJECT_VERSION}-1 CACHE INTERNAL "The version of the Debian package")
set(ZOLK_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zolkcfge)

install(TARGETS zolkcfge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Debian wants its manual pages and changelogs compressed at gzip's best;
# -n keeps the name and time out of the archive, so every build gives the
# same bytes.
find_program(ZOLK_GZIP gzip REQUIRED)
function(zolk_gzip source target)
  add_custom_command(OUTPUT ${target}
                     COMMAND ${ZOLK_GZIP} -9 -n -c ${source} > ${target}
                     DEPENDS ${source}
                     VERBATIM)
endfunction()

# bash-completion loads it the first time zolkcfge's arguments are completed.
install(FILES ${CMAKE_SOURCE_DIR}/completion/zolkcfge DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

zolk_gzip(${CMAKE_SOURCE_DIR}/doc/zolkcfge.1 ${CMAKE_BINARY_DIR}/zolkcfge.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/zolkcfge.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The copyright file, in Debian's machine-readable format, made from LICENSE:
# its copyright line and its terms, each line indented by one space and each
# empty line a lone dot. Debian calls this licence Expat, since "MIT" names
# several.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)
file(READ ${CMAKE_SOURCE_DIR}/LICENSE ZOLK_LICENCE)
if(NOT ZOLK_LICENCE MATCHES "^MIT License\n\nCopyright \\(c\\) ([^\n]+)\n\n(Permission is hereby granted.*)$")
  message(FATAL_ERROR "LICENSE is not the MIT licence as the copyright file expects it")
endif()
set(ZOLK_COPYRIGHT_HOLDER ${CMAKE_MATCH_1})
string(STRIP "${CMAKE_MATCH_2}" ZOLK_LICENCE_TERMS)
string(REPLACE "\n\n" "\n.\n" ZOLK_LICENCE_TERMS "${ZOLK_LICENCE_TERMS}")
string(REPLACE "\n" "\n " ZOLK_LICENCE_TERMS "${ZOLK_LICENCE_TERMS}")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/copyright CONTENT
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: zolkcfge
Upstream-Contact: ${ZOLK_PACKAGE_MAINTAINER}

Files: *
Copyright: ${ZOLK_COPYRIGHT_HOLDER}
License: Expat
 ${ZOLK_LICENCE_TERMS}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION ${ZOLK_DOC_DIR})

# Debian's changelog of the package: one entry for the version built, dated
# when it was configured (or at SOURCE_DATE_EPOCH, for a reproducible build).
# Only the package carries it.
string(TIMESTAMP ZOLK_PACKAGE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/changelog.Debian CONTENT
"zolkcfge (${ZOLK_PACKAGE_VERSION}) unstable; urgency=medium

  * Packaged from zolkcfge ${PROJECT_VERSION}.

 -- ${ZOLK_PACKAGE_MAINTAINER}  ${ZOLK_PACKAGE_DATE}
")
zolk_gzip(${CMAKE_BINARY_DIR}/changelog.Debian ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${ZOLK_DOC_DIR}
        COMPONENT debian EXCLUDE_FROM_ALL)
# The README, which the manual page names, compressed as Debian wants every
# document of more than 4 kB.
zolk_gzip(${CMAKE_SOURCE_DIR}/README.md ${CMAKE_BINARY_DIR}/README.md.gz)
install(FILES ${CMAKE_BINARY_DIR}/README.md.gz DESTINATION ${ZOLK_DOC_DIR} COMPONENT debian EXCLUDE_FROM_ALL)
# What lintian is to overlook in the package, each with its reason.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME zolkcfge COMPONENT debian EXCLUDE_FROM_ALL)

add_custom_target(zolk_shipped_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/zolkcfge.1.gz
                                                ${CMAKE_BINARY_DIR}/changelog.Debian.gz
                                                ${CMAKE_BINARY_DIR}/README.md.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zolkcfge)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGE_CONTACT ${ZOLK_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "set-up utility of the Zolk add-on module for the door game Tarq")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_ZOLK_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripForDebian.cmake)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZOLK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
# One package holds what every installation gets and the Debian changelog.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL Unspecified debian)
include(CPack)
