# Only src/ui may use Qt. The core targets never link Qt, so a Qt include
# there would fail to compile anyway; this check fails earlier and says why.
file(GLOB_RECURSE _vornex_core_sources CONFIGURE_DEPENDS
  "${PROJECT_SOURCE_DIR}/src/stats/*" "${PROJECT_SOURCE_DIR}/src/analysis/*"
  "${PROJECT_SOURCE_DIR}/src/worksheet/*" "${PROJECT_SOURCE_DIR}/src/cli/*")
foreach(_file IN LISTS _vornex_core_sources)
  if(_file MATCHES "\\.(h|hpp|cpp)$")
    file(STRINGS "${_file}" _qt_includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]|Qt[A-Za-z]*/)")
    if(_qt_includes)
      message(FATAL_ERROR "Qt is used outside src/ui: ${_file}: ${_qt_includes}")
    endif()
  endif()
endforeach()
