# One interface target that carries the project's warning flags; every
# target of the project links it.
add_library(vornex_warnings INTERFACE)
add_library(vornex::warnings ALIAS vornex_warnings)
target_compile_options(vornex_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
  -Wnull-dereference -Wdouble-promotion -Wformat=2)
# clang's -Wdouble-promotion also flags double -> long double, which is how
# every 64-bit input widens into the 80-bit computations; GCC only flags
# float -> double, the promotion the flag is meant for.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(vornex_warnings INTERFACE -Wno-double-promotion)
endif()
