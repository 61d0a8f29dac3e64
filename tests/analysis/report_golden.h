#pragma once

// Comparison of report lines with a committed golden file in tests/data,
// byte for byte apart from the citation lines, which are a build setting.
// Run with VORNEX_UPDATE_GOLDEN=1 to rewrite the goldens.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden_citation.h"
#include "test_data.h"

namespace golden {

inline std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// The golden's text with this build's citation lines.
inline std::string WithBuildCitation(const std::string& golden) {
    std::vector<std::string> lines;
    std::istringstream in(golden);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    UseBuildCitation(lines);
    return Joined(lines);
}

inline void ExpectGolden(const std::vector<std::string>& lines, const std::string& name) {
    const std::string path = TestDataPath(name);
    const std::string actual = Joined(lines);
    if (std::getenv("VORNEX_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(path, std::ios::binary) << actual;
        GTEST_SKIP() << "rewrote " << path;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "missing golden file " << path;
    std::ostringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(actual, WithBuildCitation(golden.str())) << "differs from " << path;
}

}  // namespace golden
