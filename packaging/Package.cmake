# The install and the Debian package, included by the top CMakeLists.txt after the game's target.
#
#   cmake --install build [--prefix DIR]    the game where a Linux desktop finds it
#   ./build.sh deb                          a .deb of it (CPack), checked by lintian
#
# Installed: games/fleetforge, its desktop entry, its icon at every hicolor size from 16 to 512 and
# as a scalable SVG (painted at build time by the game itself, fleetforge --paint-icon), the
# software centre's listing (share/metainfo), the man page (share/man/man6), and the licence and
# changelog (share/doc/fleetforge).
include(GNUInstallDirs)
# Debian keeps games in games/ (/usr/games, /usr/local/games: both on a Debian user's PATH).
set(FLEETFORGE_INSTALL_GAMESDIR "games" CACHE STRING "Where the game's binary goes, under the prefix")

set(FLEETFORGE_HOMEPAGE "https://fleetforge.example.org" CACHE STRING
    "The game's web page: the package's Homepage and where the listing's screenshots are served")
set(FLEETFORGE_MAINTAINER "The Fleet Forge developers <fleetforge@example.org>" CACHE STRING
    "The package's maintainer, as Debian writes one: a name and a mail address")
set(FF_APPSTREAM_ID "org.fleetforge.FleetForge")
# The day of this release, from the changelog's last entry (the listing's release date).
file(STRINGS ${CMAKE_SOURCE_DIR}/CHANGELOG FF_CHANGELOG_TRAILER REGEX "^ -- " LIMIT_COUNT 1)
string(REGEX MATCH "[0-9]+ [A-Z][a-z][a-z] [0-9][0-9][0-9][0-9]" FF_CHANGELOG_DAY "${FF_CHANGELOG_TRAILER}")
set(FF_RELEASE_DATE "")
if(FF_CHANGELOG_DAY)
  string(REGEX REPLACE "([0-9]+) ([A-Za-z]+) ([0-9]+)" "\\1;\\2;\\3" FF_DAY_PARTS "${FF_CHANGELOG_DAY}")
  list(GET FF_DAY_PARTS 0 FF_DAY)
  list(GET FF_DAY_PARTS 1 FF_MONTH_NAME)
  list(GET FF_DAY_PARTS 2 FF_YEAR)
  set(FF_MONTHS Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(FIND FF_MONTHS "${FF_MONTH_NAME}" FF_MONTH)
  math(EXPR FF_MONTH "${FF_MONTH} + 1")
  math(EXPR FF_DAY "${FF_DAY}")
  if(FF_MONTH LESS 10)
    set(FF_MONTH "0${FF_MONTH}")
  endif()
  if(FF_DAY LESS 10)
    set(FF_DAY "0${FF_DAY}")
  endif()
  set(FF_RELEASE_DATE "${FF_YEAR}-${FF_MONTH}-${FF_DAY}")
endif()
if(NOT FF_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG: no date in the trailer line of its last entry")
endif()

# The icon at the sizes of the hicolor theme, and once as SVG.
set(FF_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(FF_ICONS)
foreach(size IN LISTS FF_ICON_SIZES)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/fleetforge.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
                     COMMAND fleetforge --paint-icon ${icon} --icon-size ${size}
                     DEPENDS fleetforge
                     COMMENT "Painting the ${size}x${size} icon")
  list(APPEND FF_ICONS ${icon})
endforeach()
set(FF_ICON_SVG ${CMAKE_BINARY_DIR}/icons/scalable/fleetforge.svg)
add_custom_command(OUTPUT ${FF_ICON_SVG}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/scalable
                   COMMAND fleetforge --paint-icon ${FF_ICON_SVG} --icon-size 256
                   DEPENDS fleetforge
                   COMMENT "Painting the scalable icon")

# The listing, and the man page and changelog compressed as Debian ships them (gzip -9, no name
# or time stamp in the header, so the same sources give the same bytes).
configure_file(${CMAKE_CURRENT_LIST_DIR}/fleetforge.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/packaging/${FF_APPSTREAM_ID}.metainfo.xml @ONLY)
set(FF_MAN_GZ ${CMAKE_BINARY_DIR}/packaging/fleetforge.6.gz)
set(FF_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${FF_MAN_GZ}
                   COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_CURRENT_LIST_DIR}/fleetforge.6 ${FF_MAN_GZ}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/fleetforge.6 VERBATIM)
add_custom_command(OUTPUT ${FF_CHANGELOG_GZ}
                   COMMAND sh -c "gzip -9n < \"$0\" > \"$1\"" ${CMAKE_SOURCE_DIR}/CHANGELOG ${FF_CHANGELOG_GZ}
                   DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG VERBATIM)
add_custom_target(fleetforge_icons ALL DEPENDS ${FF_ICONS} ${FF_ICON_SVG} ${FF_MAN_GZ} ${FF_CHANGELOG_GZ})

install(TARGETS fleetforge RUNTIME DESTINATION ${FLEETFORGE_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/fleetforge.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS FF_ICON_SIZES)
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}x${size}/fleetforge.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${FF_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_BINARY_DIR}/packaging/${FF_APPSTREAM_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${FF_MAN_GZ} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/copyright ${FF_CHANGELOG_GZ}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/fleetforge)

# The Debian package: `cpack -G DEB` in the build folder (./build.sh deb does it with Debian's
# build flags). Its Depends are read off the binary's libraries by dpkg-shlibdeps, plus the font.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fleetforge)
set(CPACK_PACKAGE_VENDOR "The Fleet Forge developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${FLEETFORGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "naval merge-and-defence game")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_CURRENT_LIST_DIR}/description.txt)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${FLEETFORGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${FLEETFORGE_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-lato")
include(CPack)
