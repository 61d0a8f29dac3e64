include(GoogleTest)

# vornex_add_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# Adds one GoogleTest executable and registers its cases with CTest.
# Cases are discovered when the tests run, not at build time, so that a
# test binary never has to start during the build.
function(vornex_add_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} vornex::warnings vornex_test_support
                                        GTest::gtest GTest::gmock)
  if(ARG_QT)
    # The Qt test mains create their own QApplication. The platform is set
    # through a second property: a two-entry ENVIRONMENT list would be
    # split apart on its way through test discovery.
    set(_qt_env ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(_qt_env "")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}"
    PROPERTIES ENVIRONMENT "VORNEX_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data"
               ${_qt_env}
               TIMEOUT 600)
endfunction()
