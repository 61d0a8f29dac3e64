# The check behind Layering.cmake, usable at configure time (include) and at
# build time (cmake -P with SOURCE_DIR and STAMP set).
#
# The layers form the chain stats -> analysis -> worksheet -> {cli, ui}: a
# source file may include the headers of its own layer and of the layers
# below it, never a header of a layer above it or of the side branch (cli
# and ui know nothing of each other). Only src/ui may include Qt. Header
# names are unique across the layers, so that an include names one header.
#
# Inside src/ui the worksheet window's shell (src/ui/shell: the window, its
# menus and page stack) sits on top: nothing under src/ui/run, src/ui/pages
# or src/ui/results includes a header of the shell.

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()

function(vornex_check_layering source_dir)
  set(_layers stats analysis worksheet cli ui)
  # The layers each layer may not include.
  set(_above_stats analysis worksheet cli ui)
  set(_above_analysis worksheet cli ui)
  set(_above_worksheet cli ui)
  set(_above_cli ui)
  set(_above_ui cli)

  # Which layer each header belongs to (configured headers count by the
  # name they are generated under).
  foreach(_layer IN LISTS _layers)
    file(GLOB_RECURSE _headers "${source_dir}/src/${_layer}/*.h" "${source_dir}/src/${_layer}/*.h.in")
    foreach(_header IN LISTS _headers)
      get_filename_component(_name "${_header}" NAME)
      string(REGEX REPLACE "\\.in$" "" _name "${_name}")
      if(DEFINED _layer_of_${_name})
        message(FATAL_ERROR "Layering: the header name ${_name} is used in src/${_layer_of_${_name}} "
                            "and in src/${_layer}; an include could not tell them apart.")
      endif()
      set(_layer_of_${_name} ${_layer})
    endforeach()
  endforeach()

  set(_faults "")
  foreach(_layer IN LISTS _layers)
    file(GLOB_RECURSE _sources "${source_dir}/src/${_layer}/*.h" "${source_dir}/src/${_layer}/*.cpp"
                               "${source_dir}/src/${_layer}/*.h.in")
    foreach(_file IN LISTS _sources)
      file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
      file(RELATIVE_PATH _shown "${source_dir}" "${_file}")
      foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" _included "${_line}")
        if(NOT _layer STREQUAL "ui" AND _included MATCHES "^(Q[A-Za-z]|Qt[A-Za-z]*/)")
          list(APPEND _faults "${_shown} includes <${_included}>: Qt is used only in src/ui")
          continue()
        endif()
        get_filename_component(_name "${_included}" NAME)
        if(DEFINED _layer_of_${_name} AND "${_layer_of_${_name}}" IN_LIST _above_${_layer})
          list(APPEND _faults
               "${_shown} includes ${_name} of src/${_layer_of_${_name}}: src/${_layer} may not use it")
        endif()
      endforeach()
    endforeach()
  endforeach()

  file(GLOB_RECURSE _shell_headers "${source_dir}/src/ui/shell/*.h")
  foreach(_header IN LISTS _shell_headers)
    get_filename_component(_name "${_header}" NAME)
    set(_in_shell_${_name} TRUE)
  endforeach()
  foreach(_folder IN ITEMS run pages results)
    file(GLOB_RECURSE _sources "${source_dir}/src/ui/${_folder}/*.h"
                               "${source_dir}/src/ui/${_folder}/*.cpp")
    foreach(_file IN LISTS _sources)
      file(STRINGS "${_file}" _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
      file(RELATIVE_PATH _shown "${source_dir}" "${_file}")
      foreach(_line IN LISTS _includes)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" _included "${_line}")
        get_filename_component(_name "${_included}" NAME)
        if(_in_shell_${_name})
          list(APPEND _faults
               "${_shown} includes ${_name} of src/ui/shell: src/ui/${_folder} may not use it")
        endif()
      endforeach()
    endforeach()
  endforeach()

  if(_faults)
    list(JOIN _faults "\n  " _text)
    message(FATAL_ERROR "Layering (stats -> analysis -> worksheet -> {cli, ui}; in src/ui, the "
                        "shell over run, pages and results) broken:\n  ${_text}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  vornex_check_layering("${SOURCE_DIR}")
  file(TOUCH "${STAMP}")
endif()
