# The version resource of a Windows program, which Explorer shows in its properties. Its version
# is the project's, as the Debian package's; its copyright line is that of dist/copyright.
set(PAVIMO_VENDOR "The Pavimo project")
file(STRINGS ${PROJECT_SOURCE_DIR}/dist/copyright PAVIMO_COPYRIGHT REGEX "^Copyright: " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright: " "Copyright © " PAVIMO_COPYRIGHT "${PAVIMO_COPYRIGHT}")

# pavimo_version_resource(TARGET DESCRIPTION)
function(pavimo_version_resource target description)
    set(rc ${CMAKE_BINARY_DIR}/version/${target}.rc)
    configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/version.rc.in ${rc} @ONLY)
    target_sources(${target} PRIVATE ${rc})
    set_target_properties(${target} PROPERTIES PAVIMO_DESCRIPTION ${description})
endfunction()
