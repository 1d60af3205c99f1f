# One place for the compiler's warnings; every target of ours links this.
add_library(pavimo_warnings INTERFACE)
target_compile_options(pavimo_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    -Wshadow                 # a local hiding a member is how tile and hole get swapped
    -Wconversion -Wsign-conversion  # pixel and index arithmetic mixes widths
    -Wold-style-cast
    -Wnon-virtual-dtor
    -Woverloaded-virtual
    -Wnull-dereference
    -Wimplicit-fallthrough
    -Wformat=2)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 at -O3 sees overlapping copies inside std::string's own code that cannot happen.
    target_compile_options(pavimo_warnings INTERFACE -Wno-restrict)
endif()
if(PAVIMO_WERROR)
    target_compile_options(pavimo_warnings INTERFACE -Werror)
endif()
