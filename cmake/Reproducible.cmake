# Builds that anyone can check: the same commit gives the same bytes from any folder.
#
# The compilers record the source and build folders (in debug information and __FILE__); mapped
# away, they read the same from every checkout. Off for the dev builds, whose debugger finds the
# sources by their full paths.
option(PAVIMO_REPRODUCIBLE "Leave the build's folders and time out of what the compilers write" OFF)
if(PAVIMO_REPRODUCIBLE)
    # The build folder after the source folder that usually holds it: GCC takes the last mapping
    # that fits, Clang the longest.
    add_compile_options(
        -ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
        -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
    if(WIN32)
        # No link time in a Windows program's header.
        add_link_options(-Wl,--no-insert-timestamp)
    endif()
endif()

# The packages' files carry the commit's time, not the build's (cmake/PackageTimes.cmake).
set(CPACK_PAVIMO_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageTimes.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageTimes.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageTimes.cmake)
