// The name under which a store that cannot be read is kept beside the folder's live files, and the move there.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/storage/FileSystem.h"

namespace kv {

// "<stem>.unreadable-<UTC time>[-n]<extension>" in `folder`: the first such name that nothing
// stands at yet, so that an earlier set-aside file is never replaced.
std::filesystem::path UnreadableName(FileSystem& fs, const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension);

// Renames what stands at `file` (a link as the link itself, never what it points to) to its
// UnreadableName beside it and flushes the folder; `keptAs` is the new name.
std::error_code MoveAside(FileSystem& fs, const std::filesystem::path& file, std::string_view stem,
                          std::string_view extension, std::filesystem::path& keptAs);

}  // namespace kv
