#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "citation.h"

// The three citation lines of a report are a build setting; the golden
// reports hold the default ones. Puts this build's lines in place of the
// three that follow each citation heading, so that the rest of a golden
// stays a byte-for-byte comparison whatever the setting.
inline void UseBuildCitation(std::vector<std::string>& lines) {
    const std::string heading =
        " THIS PROGRAM IMPLEMENTS STATISTICAL METHODS DEVELOPED IN THE FOLLOWING PAPER:";
    for (std::size_t i = 0; i + 3 < lines.size(); ++i)
        if (lines[i] == heading)
            for (std::size_t c = 0; c < 3; ++c) lines[i + 1 + c] = kCitationLines[c];
}
