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
if(PAVIMO_WERROR)
    target_compile_options(pavimo_warnings INTERFACE -Werror)
endif()
