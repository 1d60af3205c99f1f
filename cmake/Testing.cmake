# pavimo_add_test(NAME SOURCES file... LIBRARIES lib... [GUI])
# GUI tests get a QApplication on Qt's offscreen platform and need no display.
# A cross build lists its tests when they run, not when they are built, so its programs build
# also where Wine cannot run them.
if(CMAKE_CROSSCOMPILING)
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
endif()

function(pavimo_add_test name)
    cmake_parse_arguments(arg "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} pavimo_warnings GTest::gtest GTest::gmock)
    if(arg_GUI)
        target_link_libraries(${name} PRIVATE pavimo_gui_test_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    if(EMSCRIPTEN)
        # A page in a browser runs it (scripts/web-tests.sh), not ctest.
        target_link_options(${name} PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
    elseif(arg_GUI)
        gtest_discover_tests(${name}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            DISCOVERY_TIMEOUT 60)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()

# pavimo_add_scaled_tests(PROGRAM [ARGUMENTS...])
# The program run again on Qt's offscreen screens at 150 % and 200 %, as PROGRAM_scaled_1.5 and
# PROGRAM_scaled_2: the same windows at the screen's scale.
function(pavimo_add_scaled_tests program)
    foreach(factor 1.5 2)
        add_test(NAME ${program}_scaled_${factor} COMMAND ${program} ${ARGN})
        set_tests_properties(${program}_scaled_${factor} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}")
    endforeach()
endfunction()
