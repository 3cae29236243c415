# The game's icon is drawn from packaging/offroad.svg at build time, into the
# build tree's share/icons as the installed layout has it (so a game run from
# the build tree finds its window icon too), for every architecture alike:
# rsvg-convert runs on the build machine and needs no GL.
set(OFFROAD_ICON_SIZES 16 24 32 48 64 128 256)
set(icon_source ${CMAKE_SOURCE_DIR}/packaging/offroad.svg)
set(icon_root ${CMAKE_BINARY_DIR}/share/icons/hicolor)
find_program(OFFROAD_RSVG_CONVERT rsvg-convert)
if(NOT OFFROAD_RSVG_CONVERT)
  message(WARNING "rsvg-convert (librsvg2-bin) not found: the game is built without its icons")
  return()
endif()
set(icon_files)
foreach(size IN LISTS OFFROAD_ICON_SIZES)
  set(png ${icon_root}/${size}x${size}/apps/offroad.png)
  add_custom_command(OUTPUT ${png}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_root}/${size}x${size}/apps
                     COMMAND ${OFFROAD_RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${icon_source}
                     DEPENDS ${icon_source} VERBATIM)
  list(APPEND icon_files ${png})
endforeach()
configure_file(${icon_source} ${icon_root}/scalable/apps/offroad.svg COPYONLY)
add_custom_target(offroad_icons ALL DEPENDS ${icon_files})
install(DIRECTORY ${icon_root} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
