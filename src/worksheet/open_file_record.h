#pragma once

// The file of control data open on a worksheet page (summary statistics
// or a published equation): where it is, and what it held when it was
// opened or last saved, against which the page's entries are compared to
// tell whether saving now would write something else.

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

class OpenFileRecord {
public:
    // The open file; empty when none is.
    const std::filesystem::path& Path() const { return path_; }

    // path is now open and holds content (nothing: content that cannot be
    // written, which any later content differs from).
    void Remember(std::filesystem::path path, const std::optional<std::string>& content) {
        path_ = std::move(path);
        content_ = content.value_or(std::string());
    }
    void Forget() {
        path_.clear();
        content_.clear();
    }

    // True when a file is open and content (what saving now would write;
    // nothing when the entries cannot be written) differs from it.
    bool Differs(const std::optional<std::string>& content) const {
        if (path_.empty()) return false;
        return !content || *content != content_;
    }

    // The error for a path at which there is no file to open.
    static std::string NoSuchFile(const std::filesystem::path& path) {
        return "The file \"" + path.string() + "\" could not be opened: there is no such file.";
    }

private:
    std::filesystem::path path_;
    std::string content_;
};
