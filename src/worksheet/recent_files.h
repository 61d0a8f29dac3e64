#pragma once

// The list of files opened or saved last, newest first, as the File menu's
// Open Recent offers them. Paths are compared as given; the caller gives
// them in one form (absolute, cleaned).

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kRecentFileLimit = 8;

// The list with path in front (moved there when it was in the list
// already, without empty entries or repeats), cut to limit entries.
std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path,
                                        std::size_t limit = kRecentFileLimit);

// The list without path.
std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path);
