# Cross-building for 64-bit Windows with Debian's mingw-w64 (the POSIX-threads compilers, which
# std::thread and std::mutex need). GRAVLOX_WINDOWS_PREFIX is the folder of libraries that
# scripts/windows-deps built; CMake and pkg-config look there and in the compiler's own root only,
# never in the host's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(GRAVLOX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${GRAVLOX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${GRAVLOX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${GRAVLOX_MINGW_TRIPLE}-windres)

# The tries CMake compiles during configure see the same prefix.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES GRAVLOX_WINDOWS_PREFIX)
if(NOT GRAVLOX_WINDOWS_PREFIX AND DEFINED ENV{GRAVLOX_WINDOWS_PREFIX})
  set(GRAVLOX_WINDOWS_PREFIX $ENV{GRAVLOX_WINDOWS_PREFIX})
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${GRAVLOX_MINGW_TRIPLE} ${GRAVLOX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Without these, pkg-config would silently answer with the host's libraries.
set(ENV{PKG_CONFIG_LIBDIR} "${GRAVLOX_WINDOWS_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# The compiler's runtime (libgcc, libstdc++, winpthread) goes into each program and library, so
# that only our own DLLs ship beside the game.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static-libgcc -static-libstdc++")
