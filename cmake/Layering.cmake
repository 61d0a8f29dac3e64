# Keeps the layers apart: stats -> analysis -> worksheet -> {cli, ui}, Qt
# only in src/ui (see LayeringCheck.cmake for the rules). The check runs
# when the project is configured and again in every build in which a
# source file has changed, before any library is compiled, so an include
# that climbs a layer breaks the build with a message naming it.
include("${CMAKE_CURRENT_LIST_DIR}/LayeringCheck.cmake")
vornex_check_layering("${PROJECT_SOURCE_DIR}")

file(GLOB_RECURSE _vornex_layered_sources CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/src/*.h" "${PROJECT_SOURCE_DIR}/src/*.cpp" "${PROJECT_SOURCE_DIR}/src/*.h.in")
add_custom_command(
  OUTPUT "${PROJECT_BINARY_DIR}/layering.stamp"
  COMMAND "${CMAKE_COMMAND}" "-DSOURCE_DIR=${PROJECT_SOURCE_DIR}"
          "-DSTAMP=${PROJECT_BINARY_DIR}/layering.stamp"
          -P "${CMAKE_CURRENT_LIST_DIR}/LayeringCheck.cmake"
  DEPENDS ${_vornex_layered_sources} "${CMAKE_CURRENT_LIST_DIR}/LayeringCheck.cmake"
  COMMENT "Checking the layers' includes"
  VERBATIM)
add_custom_target(vornex_layering DEPENDS "${PROJECT_BINARY_DIR}/layering.stamp")

# Makes each of the program's libraries wait for the check; called once the
# targets exist.
function(vornex_enforce_layering)
  foreach(_target IN ITEMS vornex_stats vornex_analysis vornex_worksheet vornex_cli_core vornex_ui)
    if(TARGET ${_target})
      add_dependencies(${_target} vornex_layering)
    endif()
  endforeach()
endfunction()
