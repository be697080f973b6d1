// The operating system's file system, on POSIX calls.
#include "host/storage/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <random>

namespace kv {

namespace {

// Reads errno, so it has to run straight after the failed call, before another call can overwrite
// the value.
std::error_code LastError() { return {errno, std::generic_category()}; }

mode_t ModeOf(std::filesystem::perms perms) { return static_cast<mode_t>(perms & std::filesystem::perms::mask); }

// Closes on scope exit; Close() reports the error of an explicit close.
class FileDescriptor {
public:
    // Takes ownership of the descriptor. A failed open's -1 may be passed straight in: valid() is
    // then false and the destructor closes nothing.
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would hold the same number, and the second destructor would close it again.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    std::error_code Close() {
        const int fd = fd_;
        // Given up before the close, whatever its result, so the destructor can't close a number
        // that may by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0 ? std::error_code{} : LastError();
    }

private:
    int fd_;
};

std::error_code SyncDescriptor(int fd) {
    // A signal can interrupt fsync before it finishes, so EINTR means another try, not a failure.
    while (::fsync(fd) != 0)
        if (errno != EINTR) return LastError();
    return {};
}

std::error_code WriteAll(int fd, std::string_view content) {
    // write may take fewer bytes than offered. With 10 bytes of which 4 are taken, the view
    // shrinks to the last 6 and the loop offers those. Empty content makes no call and succeeds.
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n >= 0) {
            content.remove_prefix(static_cast<size_t>(n));
        } else if (errno != EINTR) {
            return LastError();
        }
    }
    return {};
}

class FileErrors final : public std::error_category {
public:
    const char* name() const noexcept override { return "keyvora file"; }
    std::string message(int value) const override {
        switch (static_cast<FileError>(value)) {
            case FileError::NotRegular:
                return "not a regular file";
            case FileError::TooLarge:
                // Repeats the limit of kMaxReadBytes in words; change the two together.
                return "larger than 16 MB";
        }
        return "unknown file error";
    }
};

class NativeFileSystem final : public FileSystem {
public:
    std::error_code ReadFile(const std::filesystem::path& file, std::string& content) override {
        std::error_code error;
        // The permissions are empty because without O_CREAT they are not used.
        FileDescriptor fd(OpenRegularFile(file, O_RDONLY, {}, error));
        if (!fd.valid()) return error;
        struct stat info{};
        if (::fstat(fd.get(), &info) != 0) return LastError();
        // Refuses by size before anything is read; exactly 16,777,216 bytes still passes.
        if (static_cast<uint64_t>(info.st_size) > kMaxReadBytes) return make_error_code(FileError::TooLarge);
        // An error before this point leaves the caller's string as it was; one after it can leave
        // part of the file there.
        content.clear();
        // On the heap: the browser's default stack is 64 KB in all.
        std::vector<char> buffer(65536);
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
            // End of file is the only way to succeed.
            if (n == 0) return {};
            if (n > 0) {
                content.append(buffer.data(), static_cast<size_t>(n));
                // A file that grows while it is read.
                if (content.size() > kMaxReadBytes) return make_error_code(FileError::TooLarge);
            } else if (errno != EINTR) {
                return LastError();
            }
        }
    }

    std::error_code WriteNewFile(const std::filesystem::path& file, std::string_view content,
                                 std::filesystem::perms perms) override {
        // O_EXCL makes a taken name fail with EEXIST, which WriteUniqueFile recognises as
        // file_exists and answers with another name.
        FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, ModeOf(perms)));
        if (!fd.valid()) return LastError();
        // The umask may have taken bits the file should have.
        if (::fchmod(fd.get(), ModeOf(perms)) != 0) return LastError();
        if (auto error = WriteAll(fd.get(), content)) return error;
        if (auto error = SyncDescriptor(fd.get())) return error;
        // Closed explicitly so that an error from close reaches the caller; the destructor would
        // drop it.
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
        // Grows the path one part at a time: "/a/b" gives "/", "/a", then "/a/b", so each parent
        // is made before its child.
        for (const auto& part : folder) {
            prefix /= part;
            // The root is there already; the browser's file system refuses to make it with EINVAL.
            if (prefix == prefix.root_path()) continue;
            // EEXIST is accepted whatever stands at the name, and a folder already there keeps its
            // permissions. The check after the loop finds out whether the last part really is a
            // folder.
            if (::mkdir(prefix.c_str(), ModeOf(perms)) != 0 && errno != EEXIST) return LastError();
        }
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error))
            return error ? error : std::make_error_code(std::errc::not_a_directory);
        return {};
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat info{};
        // lstat looks at the link itself, so a link whose target is gone still counts as existing.
        return ::lstat(path.c_str(), &info) == 0;
    }

    std::error_code List(const std::filesystem::path& folder, std::vector<std::string>& names) override {
        // Closes the folder on every return, and isn't called when opendir gave null.
        const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
        if (!dir) return LastError();
        names.clear();
        while (const dirent* entry = ::readdir(dir.get())) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") names.emplace_back(name);
        }
        return {};
    }
};

}  // namespace

const std::error_category& FileErrorCategory() {
    // Error codes keep a pointer to their category and compare it by address, so there must be a
    // single instance that outlives them.
    static const FileErrors category;
    return category;
}

int OpenRegularFile(const std::filesystem::path& file, int flags, std::filesystem::perms perms,
                    std::error_code& error) {
    error.clear();
    // With O_NONBLOCK, opening a FIFO to read returns at once, leaving the type check below to
    // refuse it.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, ModeOf(perms));
    if (fd < 0) {
        // A link, a folder opened for writing, a socket.
        const bool special = errno == ELOOP || errno == EISDIR || errno == ENXIO;
        error = special ? make_error_code(FileError::NotRegular) : LastError();
        return -1;
    }
    // A folder opened for reading gets this far too. The type is asked of the descriptor, not the
    // name, so it describes the very file that was opened.
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        error = LastError();
    else if (!S_ISREG(info.st_mode))
        error = make_error_code(FileError::NotRegular);
    else
        return fd;
    ::close(fd);
    return -1;
}

std::string UnguessableName(size_t length) {
    // Seeded once, at the first call; later calls continue the same sequence.
    static std::mt19937_64 random{std::random_device{}()};
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string name(length, ' ');
    // The array's size counts the closing NUL, so one is subtracted: 63 - 1 leaves the 62 letters
    // and digits.
    for (char& c : name) c = kLetters[random() % (sizeof kLetters - 1)];
    return name;
}

std::error_code WriteRegularFile(const std::filesystem::path& file, std::string_view content,
                                 std::filesystem::perms perms) {
    // Opened without truncating, and without waiting for a FIFO's reader, so that nothing that
    // is not a regular file is touched before it is refused.
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, ModeOf(perms)));
    if (!fd.valid()) return errno == ENXIO || errno == EISDIR ? make_error_code(FileError::NotRegular) : LastError();
    struct stat info{};
    if (::fstat(fd.get(), &info) != 0) return LastError();
    if (!S_ISREG(info.st_mode)) return make_error_code(FileError::NotRegular);
    // From here the old content is gone, and a failed write leaves the file short.
    // ReplaceFileWhole is the one that keeps the old file until the new one is complete.
    if (::ftruncate(fd.get(), 0) != 0) return LastError();
    if (auto error = WriteAll(fd.get(), content)) return error;
    return fd.Close();
}

std::error_code WriteUniqueFile(FileSystem& fs, const std::filesystem::path& prefix, std::string_view content,
                                std::filesystem::perms perms, std::filesystem::path& made) {
    // Names taken by something else before one is free; far more than chance would need.
    constexpr int kAttempts = 64;
    std::error_code error;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        // Starts again from the prefix, or the suffixes of failed attempts would pile up.
        made = prefix;
        made += "-" + UnguessableName();
        error = fs.WriteNewFile(made, content, perms);
        // Success and every other error end the loop; only a taken name is worth another try.
        // After 64 taken names the error stays file_exists and nothing is removed.
        if (error != std::errc::file_exists) break;
    }
    // What stands at the name is someone else's unless this write made it.
    if (error && error != std::errc::file_exists) fs.Remove(made);
    return error;
}

std::error_code ReplaceFileWhole(const std::filesystem::path& file, std::string_view content,
                                 std::filesystem::perms perms, FileSystem& fs) {
    auto prefix = file;
    // Appends to the name without a separator, so the new file lies in the same folder, as rename
    // can't cross file systems.
    prefix += ".partial";
    std::filesystem::path partial;
    // Nothing to tidy up here: WriteUniqueFile has already dealt with what it made.
    if (auto error = WriteUniqueFile(fs, prefix, content, perms, partial)) return error;
    auto error = fs.Rename(partial, file);
    // The result of the removal is ignored so that the caller gets the rename's error.
    if (error) fs.Remove(partial);
    return error;
}

FileSystem& FileSystem::Native() {
    static NativeFileSystem native;
    return native;
}

}  // namespace kv
