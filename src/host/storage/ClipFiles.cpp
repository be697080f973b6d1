// Directory walks for the sound resources, shared by the decoding and the listing loaders.
#include "host/storage/ClipFiles.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace kv {

namespace fs = std::filesystem;

namespace {

// Finds sound files by extension and pairs each with the resource path that names it without one.
// The listings walk folders and sort what they find, because directory iteration has no set order.
// The single lookup walks nothing: it tries these extensions in turn, so with both C4.flac and
// C4.wav present it returns the .flac.
constexpr std::array<const char*, 3> kExtensions = {".flac", ".ogg", ".wav"};

bool IsClipFile(const fs::directory_entry& entry) {
    std::error_code error;
    if (!entry.is_regular_file(error)) return false;
    const auto ext = entry.path().extension().string();
    return std::find(kExtensions.begin(), kExtensions.end(), ext) != kExtensions.end();
}

// An empty folder adds no leading slash, and a folder already ending in one gets no second:
// "Audio/" and "C4" give "Audio/C4".
std::string Join(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

}  // namespace

std::vector<ClipFile> ListClipFiles(const fs::path& assetsRoot, const std::string& folder) {
    std::vector<ClipFile> clips;
    std::error_code error;
    for (fs::directory_iterator it(assetsRoot / folder, error), end; !error && it != end; it.increment(error)) {
        if (IsClipFile(*it)) clips.push_back({it->path(), Join(folder, it->path().stem().string())});
    }
    std::sort(clips.begin(), clips.end(),
              [](const ClipFile& a, const ClipFile& b) { return a.file.filename() < b.file.filename(); });
    return clips;
}

std::vector<ClipFile> ListClipFilesRecursive(const fs::path& assetsRoot, const std::string& folder) {
    auto clips = ListClipFiles(assetsRoot, folder);
    std::vector<std::string> subfolders;
    std::error_code error;
    for (fs::directory_iterator it(assetsRoot / folder, error), end; !error && it != end; it.increment(error)) {
        // A failed test here skips the entry without ending the walk, since increment sets the
        // error anew before the loop looks at it.
        if (it->is_directory(error)) subfolders.push_back(it->path().filename().string());
    }
    std::sort(subfolders.begin(), subfolders.end());
    for (const auto& sub : subfolders) {
        auto inner = ListClipFilesRecursive(assetsRoot, Join(folder, sub));
        // The folder's own clips come first, then each subfolder's whole tree, so the full list is
        // not sorted by path.
        clips.insert(clips.end(), inner.begin(), inner.end());
    }
    return clips;
}

std::optional<ClipFile> FindClipFile(const fs::path& assetsRoot, const std::string& resourcePath) {
    for (const char* ext : kExtensions) {
        // The extension is appended, not replaced, so a dot within the name survives: "A.4"
        // becomes "A.4.flac".
        fs::path file = assetsRoot / (resourcePath + ext);
        std::error_code error;
        if (fs::is_regular_file(file, error)) return ClipFile{file, resourcePath};
    }
    return std::nullopt;
}

}  // namespace kv
