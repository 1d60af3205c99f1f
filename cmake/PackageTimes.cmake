# The packages' times are the commit's: SOURCE_DATE_EPOCH where it is set, else the time of the
# source folder's last commit. cpack runs this three times for each package:
# - as CPACK_PROJECT_CONFIG_FILE, before it installs and strips the programs: it sets
#   SOURCE_DATE_EPOCH for the tools it runs, the strip that writes a Windows program's header
#   and the installer's compiler;
# - as CPACK_PRE_BUILD_SCRIPTS, on the staged files before it packs them, which gives the ZIP's,
#   the installer's and the Debian package's files that time;
# - as CPACK_POST_BUILD_SCRIPTS, on the packages it made: a Debian package is packed again by
#   dpkg-deb, which also gives that time to the parts CPack stamps with the time of packing (the
#   archive's members, the control files, the gzip header); a ZIP's members are sorted.
if(NOT DEFINED CPACK_PAVIMO_TIME)
    set(CPACK_PAVIMO_TIME "$ENV{SOURCE_DATE_EPOCH}")
    if(CPACK_PAVIMO_TIME STREQUAL "")
        execute_process(COMMAND git log -1 --format=%ct
            WORKING_DIRECTORY ${CPACK_PAVIMO_SOURCE_DIR}
            OUTPUT_VARIABLE CPACK_PAVIMO_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    endif()
    if(CPACK_PAVIMO_TIME MATCHES "^[0-9]+$")
        set(ENV{SOURCE_DATE_EPOCH} ${CPACK_PAVIMO_TIME})
    else()
        message(WARNING "No SOURCE_DATE_EPOCH and no commit in ${CPACK_PAVIMO_SOURCE_DIR}: "
            "the package keeps the times of this build")
        set(CPACK_PAVIMO_TIME "")
    endif()
    return()
endif()
if(CPACK_PAVIMO_TIME STREQUAL "")
    return()
endif()

function(set_times folder)
    execute_process(COMMAND find ${folder} -exec touch -h -d @${CPACK_PAVIMO_TIME} {} +
        COMMAND_ERROR_IS_FATAL ANY)
endfunction()

if(NOT DEFINED CPACK_PACKAGE_FILES)
    set_times(${CPACK_TEMPORARY_DIRECTORY})
    return()
endif()
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(package MATCHES "\\.deb$")
        set(tree ${CPACK_TOPLEVEL_DIRECTORY}/repacked)
        file(REMOVE_RECURSE ${tree})
        execute_process(COMMAND dpkg-deb --raw-extract ${package} ${tree}
            COMMAND_ERROR_IS_FATAL ANY)
        set_times(${tree})
        execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${package}
            OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
        file(REMOVE_RECURSE ${tree})
    elseif(package MATCHES "\\.zip$")
        # Its members in the order of their names, not of the staging folder's directory, which
        # another file system lists in another order.
        execute_process(COMMAND python3 -c [[
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as source:
    members = [(member, source.read(member))
               for member in sorted(source.infolist(), key=lambda member: member.filename)]
with zipfile.ZipFile(sys.argv[1], "w") as target:
    for member, content in members:
        target.writestr(member, content)
]] ${package} COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
