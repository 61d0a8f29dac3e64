# Compile through ccache when it is installed, so that rebuilding unchanged
# sources on the same machine takes seconds, from this folder or from another
# clone of the project. Paths below the folder that holds the clone are
# hashed relative to it, and the build folder's own path is left out of the
# hash, so two clones side by side share the cache.
option(VORNEX_USE_CCACHE "Compile through ccache when it is installed" ON)
find_program(VORNEX_CCACHE_PROGRAM ccache)
if(VORNEX_USE_CCACHE AND VORNEX_CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  get_filename_component(_vornex_ccache_base "${PROJECT_SOURCE_DIR}/.." ABSOLUTE)
  set(CMAKE_CXX_COMPILER_LAUNCHER
      "${CMAKE_COMMAND};-E;env;CCACHE_BASEDIR=${_vornex_ccache_base};CCACHE_NOHASHDIR=1;${VORNEX_CCACHE_PROGRAM}")
endif()
