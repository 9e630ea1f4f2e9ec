# Installation as a Linux game: the launcher `gravlox` on the PATH, the game and the data under
# the prefix, a desktop entry and the icon in the freedesktop icon theme.
include(GNUInstallDirs)
set(GRAVLOX_GAME_DIR ${CMAKE_INSTALL_LIBEXECDIR}/gravlox)
set(GRAVLOX_DATA_DIR ${CMAKE_INSTALL_DATADIR}/gravlox)

if(TARGET gravlox)
  install(TARGETS gravlox RUNTIME DESTINATION ${GRAVLOX_GAME_DIR})
  configure_file(${CMAKE_SOURCE_DIR}/scripts/gravlox-launcher
                 ${CMAKE_BINARY_DIR}/launcher/gravlox @ONLY)
  install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/gravlox DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()
if(TARGET gravlox-tool)
  install(TARGETS gravlox-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

if(DEFINED GRAVLOX_RUN_DIR)
  # The generated data only: whatever a game run left in the run directory stays behind.
  install(DIRECTORY ${GRAVLOX_RUN_DIR}/ DESTINATION ${GRAVLOX_DATA_DIR}
          FILES_MATCHING PATTERN "*.cav" PATTERN "*.png" PATTERN "*.obj" PATTERN "gx.cfg"
          PATTERN "screen[0-9][0-9][0-9].png" EXCLUDE PATTERN "icons" EXCLUDE)
  foreach(size 16 32 48 64 128 256)
    install(FILES ${GRAVLOX_RUN_DIR}/icons/gravlox_${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME gravlox.png OPTIONAL)
  endforeach()
endif()
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/gravlox.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
