# pavimo_add_test(NAME SOURCES file... LIBRARIES lib... [GUI])
# GUI tests get a QApplication on Qt's offscreen platform and need no display.
function(pavimo_add_test name)
    cmake_parse_arguments(arg "GUI" "" "SOURCES;LIBRARIES" ${ARGN})
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LIBRARIES} pavimo_warnings GTest::gtest GTest::gmock)
    if(arg_GUI)
        target_link_libraries(${name} PRIVATE pavimo_gui_test_main)
        gtest_discover_tests(${name}
            PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
            DISCOVERY_TIMEOUT 60)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
    endif()
endfunction()
