# Installation as a Linux game: the launcher `gravlox` on the PATH, the game and the data under
# the prefix, a desktop entry and the icon in the freedesktop icon theme.
include(GNUInstallDirs)
set(GRAVLOX_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/gravlox)
set(GRAVLOX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gravlox)
set(GRAVLOX_ICON_SIZES 16 32 48 64 128 256)  # the sizes make-assets paints the icon in

# Where the launcher finds an installed folder: relative to its own folder while both are
# relative to the prefix (so `cmake --install --prefix` may put the tree anywhere), else the
# absolute folder.
function(gravlox_launcher_path folder out)
  if(IS_ABSOLUTE "${folder}")
    set(path "${folder}")
  elseif(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  else()
    file(RELATIVE_PATH relative /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${folder})
    set(path "$here/${relative}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

install(TARGETS gravlox RUNTIME DESTINATION ${GRAVLOX_GAME_DIR})
gravlox_launcher_path(${GRAVLOX_GAME_DIR} GRAVLOX_LAUNCHER_GAME_DIR)
gravlox_launcher_path(${GRAVLOX_DATA_DIR} GRAVLOX_LAUNCHER_DATA_DIR)
configure_file(${CMAKE_SOURCE_DIR}/scripts/gravlox-launcher ${CMAKE_BINARY_DIR}/launcher/gravlox
               @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/gravlox DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS gravlox-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The generated data only: whatever a game run left in the run directory (its log,
# screenshots) stays behind.
install(DIRECTORY ${GRAVLOX_RUN_DIR}/ DESTINATION ${GRAVLOX_DATA_DIR}
        FILES_MATCHING PATTERN "*.cav" PATTERN "solutions.txt" PATTERN "*.png" PATTERN "*.obj"
        PATTERN "gx.cfg"
        PATTERN "screen[0-9][0-9][0-9].png" EXCLUDE PATTERN "icons" EXCLUDE)
# make-assets names them icons/gravlox_<size>.png; one missing fails the install.
foreach(size ${GRAVLOX_ICON_SIZES})
  install(FILES ${GRAVLOX_RUN_DIR}/icons/gravlox_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME gravlox.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/gravlox.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
