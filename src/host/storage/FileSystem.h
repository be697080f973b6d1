// The file operations the preference file needs, behind an interface so a test can make one fail.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kv {

// Why a file that exists was not read or written: it is not a regular file (a folder, FIFO,
// device or link), or it is larger than a store or script could ever be.
enum class FileError { NotRegular = 1, TooLarge };
const std::error_category& FileErrorCategory();
inline std::error_code make_error_code(FileError error) { return {static_cast<int>(error), FileErrorCategory()}; }

class FileSystem {
public:
    // Far above any real store or script; a larger file is refused rather than read.
    static constexpr size_t kMaxReadBytes = 16u << 20;

    virtual ~FileSystem() = default;

    // The whole content of a regular file of at most kMaxReadBytes, never following a link and
    // never waiting on a FIFO; an error (no_such_file_or_directory when missing) otherwise.
    virtual std::error_code ReadFile(const std::filesystem::path& file, std::string& content) = 0;
    // Creates the file, which must not exist yet (a link of that name counts as existing:
    // file_exists), with the given permissions, writes all of `content`, flushes it to the disk
    // and closes it.
    virtual std::error_code WriteNewFile(const std::filesystem::path& file, std::string_view content,
                                         std::filesystem::perms perms) = 0;
    // Renames `from` to `to`, replacing `to` atomically if it exists.
    virtual std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a file or a link (never what a link points to).
    virtual std::error_code Remove(const std::filesystem::path& file) = 0;
    // Flushes the folder's entries (a rename done in it) to the disk.
    virtual std::error_code SyncFolder(const std::filesystem::path& folder) = 0;
    // Creates the folder and any missing parents, each with the given permissions.
    virtual std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms perms) = 0;
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // The names of the folder's entries.
    virtual std::error_code List(const std::filesystem::path& folder, std::vector<std::string>& names) = 0;

    // The operating system's file system.
    static FileSystem& Native();
};

// Opens a regular file with the open(2) `flags` given plus O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC
// (made with `perms` under O_CREAT): never through a link, never waiting on a FIFO. Returns the
// descriptor, or -1 and the error: NotRegular for a folder, link, FIFO, socket or device.
int OpenRegularFile(const std::filesystem::path& file, int flags, std::filesystem::perms perms, std::error_code& error);

// Letters and digits for a file name that nobody can guess before it is made.
std::string UnguessableName(size_t length = 12);

// Writes `content` over the file, or creates it with the given permissions, following a link the
// user gave; a folder, FIFO or device standing there fails with NotRegular, without waiting.
std::error_code WriteRegularFile(const std::filesystem::path& file, std::string_view content,
                                 std::filesystem::perms perms);

// Writes `content` to a new file "<prefix>-<unguessable name>" (made by WriteNewFile, so never
// through a link), trying other names while one is taken; `made` is the name written. A failed
// write removes what it made and nothing else.
std::error_code WriteUniqueFile(FileSystem& fs, const std::filesystem::path& prefix, std::string_view content,
                                std::filesystem::perms perms, std::filesystem::path& made);

// Writes `content` to a new file beside the file ("<name>.partial-<unguessable name>"), then
// renames it over the file, so the file is either the old one or the whole new one, however the
// process ends; a link at the name is replaced, not followed.
std::error_code ReplaceFileWhole(const std::filesystem::path& file, std::string_view content,
                                 std::filesystem::perms perms, FileSystem& fs = FileSystem::Native());

}  // namespace kv

template <>
struct std::is_error_code_enum<kv::FileError> : std::true_type {};
