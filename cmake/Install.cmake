# Installs the game as a Debian package lays it out: the executable in games/,
# its content in share/offroad/, a desktop entry, a manual page, the copyright
# and changelog, AppStream metadata, and the icon in the hicolor theme's sizes;
# `cpack -G DEB` packages the same.
include(GNUInstallDirs)

set(OFFROAD_INSTALL_BINDIR games CACHE STRING "Where the executable is installed")
# The build tree mirrors the installed layout, so its game and tests find the
# content wherever the tree is.
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/share)
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/share/offroad SYMBOLIC)
set(packaging ${CMAKE_SOURCE_DIR}/packaging)
set(docdir ${CMAKE_INSTALL_DATADIR}/doc/offroad)

# Manual pages and changelogs ship compressed, without a name or time stamp in
# the gzip header so that the package is the same whenever it is built.
function(offroad_gzipped source output)
  get_filename_component(name ${output} NAME_WLE)
  set(plain ${CMAKE_CURRENT_BINARY_DIR}/packaging/${name})
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${plain}
                     COMMAND gzip -9nf ${plain}
                     DEPENDS ${source} VERBATIM)
endfunction()
configure_file(${packaging}/offroad.6 ${CMAKE_CURRENT_BINARY_DIR}/packaging/in/offroad.6 @ONLY)
set(manpage ${CMAKE_CURRENT_BINARY_DIR}/packaging/offroad.6.gz)
set(changelog ${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz)
offroad_gzipped(${CMAKE_CURRENT_BINARY_DIR}/packaging/in/offroad.6 ${manpage})
offroad_gzipped(${packaging}/changelog ${changelog})
add_custom_target(offroad_docs ALL DEPENDS ${manpage} ${changelog})

# The changelog's newest entry names the version being packaged.
file(STRINGS ${packaging}/changelog newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^offroad \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with '${newest}', not version ${PROJECT_VERSION}")
endif()

install(TARGETS offroad RUNTIME DESTINATION ${OFFROAD_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/offroad)
install(FILES ${packaging}/offroad.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${manpage} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${docdir})
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME offroad)
# A stripped binary keeps the compiler's .comment and .note sections, which
# Debian's own packaging tools remove as well.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${OFFROAD_INSTALL_BINDIR}/offroad\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(FILES ${packaging}/com.example.offroad4x4.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
include(cmake/Icons.cmake)

set(CPACK_PACKAGE_NAME offroad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Offroad 4x4 maintainers <maintainers@offroad4x4.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D off-road driving game: levels against the clock and races")
# Wrapped by hand: dpkg shows the lines as they are, and 80 columns is their limit.
set(CPACK_PACKAGE_DESCRIPTION
"Offroad 4x4 is a single-player driving game in 3D. Ten off-road levels are
driven against the clock through checkpoints, over mud, water, rockfalls and
fallen trees; ten races are run against a computer driver. Coins won buy
vehicles and paints in the garage.

The game is played in a window with the mouse, touch, the keyboard or a
gamepad. Without a display it runs headless, where an autopilot plays a demo
and scenario scripts replay any path through the game for testing.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries come from dpkg-shlibdeps. SDL and libepoxy open the GL and EGL
# libraries at run time, so those are named by hand; any driver will do, Mesa
# being the usual one. The font is read as a file, and links open with xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1, libegl1")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
