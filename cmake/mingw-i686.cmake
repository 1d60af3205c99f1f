# Cross build for 32-bit Windows, the game's own target, with Debian's MinGW-w64.
# The programs it builds run here under 32-bit Wine, where the kernel runs 32-bit programs.
set(PAVIMO_MINGW_TARGET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(PAVIMO_WINE_LOADER /usr/lib/wine/wine)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
