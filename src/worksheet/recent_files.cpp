#include "recent_files.h"

#include <algorithm>

std::vector<std::string> WithRecentFile(const std::vector<std::string>& list,
                                        const std::string& path, std::size_t limit) {
    std::vector<std::string> result;
    if (!path.empty()) result.push_back(path);
    for (const std::string& entry : list) {
        if (result.size() >= limit) break;
        if (entry.empty() || std::find(result.begin(), result.end(), entry) != result.end())
            continue;
        result.push_back(entry);
    }
    if (result.size() > limit) result.resize(limit);
    return result;
}

std::vector<std::string> WithoutRecentFile(const std::vector<std::string>& list,
                                           const std::string& path) {
    std::vector<std::string> result;
    for (const std::string& entry : list)
        if (entry != path) result.push_back(entry);
    return result;
}
