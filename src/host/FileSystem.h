// The file operations the preference file needs, behind an interface so a test can make one fail.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace kv {

class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The file's whole content; an error (no_such_file_or_directory when missing) otherwise.
    virtual std::error_code ReadFile(const std::filesystem::path& file, std::string& content) = 0;
    // Creates or truncates the file with the given permissions, writes all of `content`, flushes
    // it to the disk and closes it.
    virtual std::error_code WriteFile(const std::filesystem::path& file, std::string_view content,
                                      std::filesystem::perms perms) = 0;
    // Renames `from` to `to`, replacing `to` atomically if it exists.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;
    // Flushes the folder's entries (a rename done in it) to the disk.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    // Creates the folder and any missing parents, each with the given permissions.
    virtual std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms perms) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;

    // The operating system's file system.
    static FileSystem& Native();
};

}  // namespace kv
