// Finds the sound files of the assets: a folder's clips in file-name order, or one clip by path.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kv {

struct ClipFile {
    std::filesystem::path file;
    std::string resourcePath;  // folder and file name without extension, as "Audio/Notes/Piano/C4"
};

// The sound files (.flac, .ogg, .wav) directly in assetsRoot/folder, sorted by file name; empty
// for a missing folder.
std::vector<ClipFile> ListClipFiles(const std::filesystem::path& assetsRoot, const std::string& folder);

// Every sound file under assetsRoot/folder and its subfolders, each folder's files in file-name order.
std::vector<ClipFile> ListClipFilesRecursive(const std::filesystem::path& assetsRoot, const std::string& folder);

// The sound file of a resource path without extension, if there is one.
std::optional<ClipFile> FindClipFile(const std::filesystem::path& assetsRoot, const std::string& resourcePath);

}  // namespace kv
