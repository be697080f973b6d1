// The operating system's file system, on POSIX calls.
#include "host/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kv {

namespace {

// Implements the file interface on POSIX calls and turns errno into error codes. Descriptors are
// owned by a scope guard, so early returns close them too. Writing and folder syncing end in an
// explicit sync and close, because either step can report that data did not reach the disk. Calls
// interrupted by a signal are repeated in the read, write and sync loops.
std::error_code LastError() { return {errno, std::generic_category()}; }

mode_t ModeOf(std::filesystem::perms perms) { return static_cast<mode_t>(perms & std::filesystem::perms::mask); }

// Closes on scope exit; Close() reports the error of an explicit close.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // Two owners of one descriptor would close it twice, and the second close could hit an
    // unrelated file that got the same number.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    std::error_code Close() {
        const int fd = fd_;
        // Given up before the close, so the destructor does not close the number again, even when
        // this close fails.
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code{} : LastError();
    }

private:
    int fd_;
};

std::error_code SyncDescriptor(int fd) {
    while (::fsync(fd) != 0)
        if (errno != EINTR) return LastError();
    return {};
}

class NativeFileSystem final : public FileSystem {
public:
    std::error_code ReadFile(const std::filesystem::path& file, std::string& content) override {
        FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.valid()) return LastError();
        // Cleared only once the file is open: a failed open leaves the caller's string as it was,
        // while a failed read leaves the part read so far.
        content.clear();
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            // Zero bytes means end of file, so an empty file succeeds with empty content.
            if (n == 0) return {};
            if (n > 0) {
                content.append(buffer, static_cast<size_t>(n));
            } else if (errno != EINTR) {
                return LastError();
            }
        }
    }

    std::error_code WriteFile(const std::filesystem::path& file, std::string_view content,
                              std::filesystem::perms perms) override {
        // The old content is gone from here on, so a later error leaves the file empty or partly
        // written.
        FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, ModeOf(perms)));
        if (!fd.valid()) return LastError();
        // A file left from before keeps its old mode through O_TRUNC.
        if (::fchmod(fd.get(), ModeOf(perms)) != 0) return LastError();
        while (!content.empty()) {
            const ssize_t n = ::write(fd.get(), content.data(), content.size());
            if (n >= 0) {
                // A write may take only part of the data: if 65536 of 100000 bytes are accepted,
                // the loop goes on with the remaining 34464.
                content.remove_prefix(static_cast<size_t>(n));
            } else if (errno != EINTR) {
                return LastError();
            }
        }
        if (auto error = SyncDescriptor(fd.get())) return error;
        return fd.Close();
    }

    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        return ::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastError();
    }

    std::error_code Remove(const std::filesystem::path& file) override {
        return ::unlink(file.c_str()) == 0 ? std::error_code{} : LastError();
    }

    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd.valid()) return LastError();
        if (auto error = SyncDescriptor(fd.get())) return error;
        return fd.Close();
    }

    std::error_code CreateFolders(const std::filesystem::path& folder, std::filesystem::perms perms) override {
        std::filesystem::path prefix;
        for (const auto& part : folder) {
            prefix /= part;
            // For "/a/b" this tries "/", "/a" and "/a/b"; a prefix that exists already keeps its
            // own permissions.
            if (::mkdir(prefix.c_str(), ModeOf(perms)) != 0 && errno != EEXIST) return LastError();
        }
        std::error_code error;
        // EEXIST is also what mkdir gives for a plain file, so the final path still has to prove
        // that it is a folder.
        if (!std::filesystem::is_directory(folder, error))
            return error ? error : std::make_error_code(std::errc::not_a_directory);
        return {};
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat info {};
        // lstat does not follow links, so a symbolic link whose target is missing still exists
        // here. Any failure of the call reads as false.
        return ::lstat(path.c_str(), &info) == 0;
    }
};

}  // namespace

FileSystem& FileSystem::Native() {
    static NativeFileSystem native;
    return native;
}

}  // namespace kv
