/*
 * Keeps the recent files list free of repeats by comparing keys while storing the paths as they
 * were given. WithRecentFile holds all the rules, and the other two list functions go through it.
 * None of them changes the list passed in; each returns a new one.
 */
#include "recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

std::string RecentFileKey(const std::string& path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    if (error) return std::filesystem::path(path).lexically_normal().string();
    return canonical.string();
}

std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path, std::size_t limit) {
    std::vector<std::string> result;
    std::vector<std::string> keys;
    const auto add = [&](const std::string& entry) {
        // Tested before the key is made, because making a key can query the file system.
        if (entry.empty() || result.size() >= limit) return;
        std::string key = RecentFileKey(entry);
        if (std::find(keys.begin(), keys.end(), key) != keys.end()) return;
        keys.push_back(std::move(key));
        result.push_back(entry);
    };
    add(path);
    // The list may be long (a settings file edited by hand): only as much
    // of it is looked at as fills the result.
    for (std::size_t i = 0; i < list.size() && result.size() < limit; ++i) add(list[i]);
    return result;
}

std::vector<std::string> RecentFilesShown(const std::vector<std::string>& list, std::size_t limit) {
    // The empty path is skipped by add, so nothing is put in front.
    return WithRecentFile(list, {}, limit);
}

std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path) {
    const std::string key = RecentFileKey(path);
    std::vector<std::string> result;
    // The list is cut to the limit before the removal, so a ninth entry does not move up.
    for (const std::string& entry : RecentFilesShown(list))
        if (RecentFileKey(entry) != key) result.push_back(entry);
    return result;
}
