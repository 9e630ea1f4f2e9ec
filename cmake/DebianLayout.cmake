# Debian's layout for games, as an initial cache (cmake -C): the launcher and the tool in
# /usr/games, the game program in /usr/lib/games/gravlox, its data in /usr/share/games/gravlox.
set(CMAKE_INSTALL_PREFIX /usr CACHE PATH "")
set(GRAVLOX_INSTALL_BINDIR games CACHE STRING "")
set(GRAVLOX_INSTALL_GAMEDIR lib/games/gravlox CACHE STRING "")
set(GRAVLOX_INSTALL_DATADIR share/games/gravlox CACHE STRING "")
