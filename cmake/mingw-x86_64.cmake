# Cross build for 64-bit Windows: the same code and tests, for machines whose kernel does not
# run 32-bit programs, so that the Windows calls are still tried under Wine there.
set(PAVIMO_MINGW_TARGET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(PAVIMO_WINE_LOADER /usr/lib/wine/wine64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
