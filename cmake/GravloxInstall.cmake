# Installation as a Linux game: the launcher `gravlox` on the PATH, the game and the data under
# the prefix, a desktop entry, the icon, the software centre's metadata, the manual pages, the
# licence and the change log. The three folders of the game are cache variables: the defaults
# keep a prefix tidy (bin/, libexec/gravlox/, share/gravlox/); the Debian package sets the
# games layout (games/, lib/games/gravlox/, share/games/gravlox/).
include(GNUInstallDirs)
set(GRAVLOX_INSTALL_BINDIR bin CACHE STRING
    "Folder of the launcher and gravlox-tool, relative to the prefix")
set(GRAVLOX_INSTALL_GAMEDIR ${CMAKE_INSTALL_LIBEXECDIR}/gravlox CACHE STRING
    "Folder of the game program, relative to the prefix")
set(GRAVLOX_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/gravlox CACHE STRING
    "Folder of the game's data, relative to the prefix")
set(GRAVLOX_GAME_DIR ${GRAVLOX_INSTALL_GAMEDIR})
set(GRAVLOX_DATA_DIR ${GRAVLOX_INSTALL_DATADIR})
set(GRAVLOX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/gravlox)
# Folders the install makes are 0755, also under a umask that would let the group write them.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(GRAVLOX_ICON_SIZES 16 32 48 64 128 256)  # the sizes make-assets paints the icon in

# Where the launcher finds an installed folder: relative to its own folder while both are
# relative to the prefix (so `cmake --install --prefix` may put the tree anywhere), else the
# absolute folder.
function(gravlox_launcher_path folder out)
  if(IS_ABSOLUTE "${folder}")
    set(path "${folder}")
  elseif(IS_ABSOLUTE "${GRAVLOX_INSTALL_BINDIR}")
    set(path "${CMAKE_INSTALL_PREFIX}/${folder}")
  else()
    file(RELATIVE_PATH relative /prefix/${GRAVLOX_INSTALL_BINDIR} /prefix/${folder})
    set(path "$here/${relative}")
  endif()
  set(${out} "${path}" PARENT_SCOPE)
endfunction()

install(TARGETS gravlox RUNTIME DESTINATION ${GRAVLOX_GAME_DIR})
gravlox_launcher_path(${GRAVLOX_GAME_DIR} GRAVLOX_LAUNCHER_GAME_DIR)
gravlox_launcher_path(${GRAVLOX_DATA_DIR} GRAVLOX_LAUNCHER_DATA_DIR)
configure_file(${CMAKE_SOURCE_DIR}/scripts/gravlox-launcher ${CMAKE_BINARY_DIR}/launcher/gravlox
               @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/launcher/gravlox DESTINATION ${GRAVLOX_INSTALL_BINDIR})
install(TARGETS gravlox-tool RUNTIME DESTINATION ${GRAVLOX_INSTALL_BINDIR})

# The generated data only: whatever a game run left in the run directory (its log,
# screenshots, the replays and the editor's and kept sets) stays behind. A folder installed here
# would be linked into every player's folder, and their replays written into the installation.
install(DIRECTORY ${GRAVLOX_RUN_DIR}/ DESTINATION ${GRAVLOX_DATA_DIR}
        FILES_MATCHING PATTERN "*.cav" PATTERN "solutions.txt" PATTERN "cave-names.txt" PATTERN "*.png" PATTERN "*.obj"
        PATTERN "*.wav" PATTERN "gx.cfg" PATTERN "DejaVuSans.ttf"
        PATTERN "screen[0-9][0-9][0-9].png" EXCLUDE PATTERN "icons" EXCLUDE
        PATTERN "replays" EXCLUDE PATTERN "caves" EXCLUDE)
# make-assets names them icons/gravlox_<size>.png; one missing fails the install.
foreach(size ${GRAVLOX_ICON_SIZES})
  install(FILES ${GRAVLOX_RUN_DIR}/icons/gravlox_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME gravlox.png)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/org.gravlox.gravlox.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/desktop/org.gravlox.gravlox.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# Manual pages and the change log are installed compressed, as man and Debian expect; -n keeps
# the time stamp out, so the same sources give the same bytes.
find_program(GRAVLOX_GZIP gzip REQUIRED)
set(GRAVLOX_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/compressed)
set(GRAVLOX_COMPRESSED_FILES)
foreach(source man/gravlox.6 man/gravlox-tool.6 package/changelog)
  get_filename_component(name ${source} NAME)
  set(compressed ${GRAVLOX_COMPRESSED_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${GRAVLOX_COMPRESSED_DIR}
    COMMAND ${GRAVLOX_GZIP} -9 -n -c ${CMAKE_SOURCE_DIR}/data/${source} > ${compressed}
    DEPENDS ${CMAKE_SOURCE_DIR}/data/${source} VERBATIM)
  list(APPEND GRAVLOX_COMPRESSED_FILES ${compressed})
endforeach()
add_custom_target(gravlox-compressed-docs ALL DEPENDS ${GRAVLOX_COMPRESSED_FILES})
install(FILES ${GRAVLOX_COMPRESSED_DIR}/gravlox.6.gz ${GRAVLOX_COMPRESSED_DIR}/gravlox-tool.6.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/data/package/copyright ${GRAVLOX_COMPRESSED_DIR}/changelog.gz
        DESTINATION ${GRAVLOX_DOC_DIR})
