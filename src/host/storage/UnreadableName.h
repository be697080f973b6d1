// The name under which a store that cannot be read is kept beside the folder's live files.
#pragma once

#include <filesystem>
#include <string_view>

#include "host/storage/FileSystem.h"

namespace kv {

// "<stem>.unreadable-<UTC time>[-n]<extension>" in `folder`: the first such name that nothing
// stands at yet, so that an earlier set-aside file is never replaced.
std::filesystem::path UnreadableName(FileSystem& fs, const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension);

}  // namespace kv
