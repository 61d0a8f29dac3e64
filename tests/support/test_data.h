#pragma once

#include <cstdlib>
#include <string>

// The path of a file in tests/data, such as "report_k1_two_sided.txt" or
// "cli/sd_zero.txt". CTest hands the folder to every test program in
// VORNEX_TEST_DATA; a test program started by hand from the source folder
// finds it at tests/data.
inline std::string TestDataPath(const std::string& name) {
    const char* folder = std::getenv("VORNEX_TEST_DATA");
    return std::string(folder != nullptr ? folder : "tests/data") + "/" + name;
}
