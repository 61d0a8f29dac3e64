# One interface target that carries the project's warning flags; every
# target of the project links it.
add_library(vornex_warnings INTERFACE)
add_library(vornex::warnings ALIAS vornex_warnings)
target_compile_options(vornex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wformat=2)
