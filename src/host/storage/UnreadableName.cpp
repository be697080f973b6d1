// The name under which a store that cannot be read is kept.
#include "host/storage/UnreadableName.h"

#include <ctime>
#include <string>

namespace kv {

namespace {
// Picks a free, time-stamped name for a store and moves the store there. MoveAside takes the
// folder from the file's own path, asks UnreadableName for a name in it, renames, and then syncs
// that folder.
std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &utc);
    return buffer;
}
}  // namespace

std::filesystem::path UnreadableName(FileSystem& fs, const std::filesystem::path& folder, std::string_view stem,
                                     std::string_view extension) {
    const std::string base = std::string(stem) + ".unreadable-" + Timestamp();
    // Names made within the same second share a timestamp: the first has no number, the next ends
    // in "-2", then "-3".
    for (int n = 1;; ++n) {
        const auto candidate = folder / (base + (n > 1 ? "-" + std::to_string(n) : "") + std::string(extension));
        if (!fs.Exists(candidate)) return candidate;
    }
}

std::error_code MoveAside(FileSystem& fs, const std::filesystem::path& file, std::string_view stem,
                          std::string_view extension, std::filesystem::path& keptAs) {
    const auto folder = file.parent_path();
    const auto candidate = UnreadableName(fs, folder, stem, extension);
    if (auto error = fs.Rename(file, candidate)) return error;
    fs.SyncFolder(folder);
    // Set only after the rename succeeded, so on an error the caller's value is untouched.
    keptAs = candidate;
    return {};
}

}  // namespace kv
