# What both Windows cross builds share. The including toolchain file sets PAVIMO_MINGW_TARGET
# (the compilers' triplet), CMAKE_SYSTEM_PROCESSOR and PAVIMO_WINE_LOADER (the Wine loader that
# runs its programs).
set(CMAKE_SYSTEM_NAME Windows)

# The posix thread model: the win32 one has no std::mutex, which GoogleTest needs.
set(CMAKE_C_COMPILER ${PAVIMO_MINGW_TARGET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PAVIMO_MINGW_TARGET}-g++-posix)
set(CMAKE_RC_COMPILER ${PAVIMO_MINGW_TARGET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PAVIMO_MINGW_TARGET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Static, so a program needs none of the compiler's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests and their discovery run under Wine, in a prefix of the build's own.
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_CURRENT_LIST_DIR}/wine-run.sh ${PAVIMO_WINE_LOADER} ${CMAKE_BINARY_DIR}/wine)
