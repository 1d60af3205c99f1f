# Cross build for the browser with Debian's Emscripten: WebAssembly and the page that loads it.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# The link runs Emscripten's JavaScript optimiser on the node found first on PATH; one that is not
# Debian's does not look for Debian's acorn where it lies.
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)

# The layer's errors are exceptions: the browser build catches them as the others do.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions -include ${CMAKE_CURRENT_LIST_DIR}/web/LibraryGaps.h")
set(CMAKE_EXE_LINKER_FLAGS_INIT -fexceptions)
