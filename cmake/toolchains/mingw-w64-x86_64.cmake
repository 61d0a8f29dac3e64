# Cross-compiles for 64-bit Windows with Debian's mingw-w64 (the POSIX
# threads flavour, which std::thread needs): package
# g++-mingw-w64-x86-64-posix. Used by scripts/windows-check.sh:
#   cmake -B build-windows -G Ninja \
#     -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake \
#     -DVORNEX_BUILD_UI=OFF -DVORNEX_BUILD_TESTS=OFF -DVORNEX_BUILD_BENCH=OFF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_vornex_mingw x86_64-w64-mingw32)
find_program(CMAKE_C_COMPILER NAMES ${_vornex_mingw}-gcc-posix REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${_vornex_mingw}-g++-posix REQUIRED)
find_program(CMAKE_RC_COMPILER NAMES ${_vornex_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_vornex_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# printf and friends from mingw-w64's own implementation, which formats
# long double in its 80-bit form (the Microsoft C runtime's printf treats
# long double as double). The C++ library asks for it too; the reports
# depend on it, so it is stated here.
add_compile_definitions(__USE_MINGW_ANSI_STDIO=1)

# One self-contained .exe: the GCC runtime, the C++ library and the POSIX
# threads library are linked in, so nothing has to be copied beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
