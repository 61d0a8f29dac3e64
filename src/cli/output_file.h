#pragma once

// Writing a result file so that a failed run never leaves half a file:
// the content goes to a temporary file in the same folder, is flushed to
// disk, and only then renamed over the target.

#include <optional>
#include <string>
#include <string_view>

// Writes content to path. Returns nothing on success, or a message naming
// the path and the system's reason; the target is then left as it was and
// no temporary file remains.
std::optional<std::string> WriteFileAtomically(const std::string& path, std::string_view content);
