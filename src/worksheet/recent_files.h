#pragma once

// The list of files opened or saved last, newest first, as the File menu's
// Open Recent offers them: at most eight, one entry per file. Two entries
// name the same file when their canonical paths are the same (a symbolic
// link, "..", a doubled separator); the first of them stays, as given.
// The list read from the settings is taken through the same rules, so
// that a settings file edited by hand (20,000 entries, repeats, empty
// ones) shows no more than the eight newest files.

#include <cstddef>
#include <string>
#include <vector>

inline constexpr std::size_t kRecentFileLimit = 8;

// The path by which entries are compared: canonical where the file (or
// its folder) exists, else the path cleaned lexically.
std::string RecentFileKey(const std::string& path);

// The list with path in front (moved there when it was in the list
// already, under any name of the same file), without empty entries or
// repeats, cut to limit entries.
std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path,
                                        std::size_t limit = kRecentFileLimit);

// The list as it is shown: its first limit distinct, non-empty entries.
std::vector<std::string> RecentFilesShown(const std::vector<std::string>& list,
                                          std::size_t limit = kRecentFileLimit);

// The list as shown, without path under any of its names: a file that
// failed to open leaves the list.
std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path);
