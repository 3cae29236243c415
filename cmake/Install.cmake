# Installs the game as a Debian program: the executable in bin/, its content
# in share/offroad/, a desktop entry, and the icon drawn by the game itself
# in the hicolor theme's sizes; `cpack -G DEB` packages the same.
include(GNUInstallDirs)

install(TARGETS offroad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/offroad)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/offroad.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
# The icon needs the built game and a GL context, so it is drawn when installing;
# a cross build cannot run its game here and installs without one.
if(NOT CMAKE_CROSSCOMPILING)
  install(CODE "
    set(icons \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/icons/hicolor\")
    execute_process(COMMAND \"$<TARGET_FILE:offroad>\" --write-icons \"\${icons}\"
                    RESULT_VARIABLE drawn)
    if(NOT drawn EQUAL 0)
      message(FATAL_ERROR \"the icon could not be drawn\")
    endif()
    message(STATUS \"Icons drawn: \${icons}\")")
endif()

set(CPACK_PACKAGE_NAME offroad)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Offroad 4x4 maintainers <maintainers@offroad4x4.example.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D off-road driving game: levels against the clock and races")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Libraries come from dpkg-shlibdeps; the font and the GL driver are loaded at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri, libegl1, libglx-mesa0")
set(CPACK_STRIP_FILES ON)
include(CPack)
