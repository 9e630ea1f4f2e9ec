# The Debian package made by CPack (scripts/package drives it): a native package in section
# games, its dependencies read off the binaries, stripped, every file owned by root.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gravlox)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Gravlox developers")
set(CPACK_PACKAGE_CONTACT "Gravlox developers <developers@gravlox.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D cave-digging arcade game")
# The long description, wrapped as Debian's tools show it (CPack indents each line).
set(CPACK_PACKAGE_DESCRIPTION [=[
Gravlox is a single-player cave-digging arcade game. Tunko, the hero,
digs through earth, collects jewels, pushes and dodges falling boulders,
and leaves each cave through its exit once enough jewels are collected.
Fireflies, butterflies, amoeba, magic walls and slime fill its twenty
caves of five levels each.

Everything is drawn in 3D with OpenGL: lit, textured boulders, jewels
and hero, smooth motion between the ticks of the cave and a camera that
follows Tunko. Every event of the cave has a sound of its own. It is
played with the keyboard or a gamepad.

The package also holds gravlox-tool, which decodes, plays and solves
caves without graphics and builds cave sets from their text sources.]=])
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/GravloxPackageStrip.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens libGL.so.1 itself when it makes the OpenGL context, so the binaries do not show it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS libgl1)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
