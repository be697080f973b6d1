// Taking a data folder with flock on its lock file.
#include "host/storage/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <thread>
#include <utility>

#include "host/storage/UnreadableName.h"
#include "host/text/PrintableText.h"

namespace kv {

namespace {

constexpr auto kFilePerms = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

bool LockNow(int fd) {
    int result = 0;
    while ((result = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return result == 0;
}

// Never through a link, so that nobody can make the app create or lock a file elsewhere.
int OpenLockFile(const std::filesystem::path& file, std::error_code& error) {
    return OpenRegularFile(file, O_RDWR | O_CREAT, kFilePerms, error);
}

// The folder opened and flocked, or -1. Held while what stands at the lock file's name is moved
// aside, so that two starts never both move things there: the second then finds the first's
// lock file. Only such a start holds it, and only for a moment.
int LockFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int attempt = 0; fd >= 0 && attempt < 200; ++attempt) {
        if (LockNow(fd)) return fd;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (fd >= 0) ::close(fd);
    return -1;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    std::error_code error;
    int fd = OpenLockFile(file, error);
    if (error == FileError::NotRegular) fd = MoveAsideAndOpen(file, error);
    if (fd < 0) {
        if (problem_.empty()) problem_ = "cannot open " + file.string() + ": " + error.message();
        return;
    }
    if (!LockNow(fd)) {
        inUse_ = errno == EWOULDBLOCK;
        problem_ = inUse_ ? "in use by another Keyvora" : "cannot lock " + file.string() + ": " + std::strerror(errno);
        ::close(fd);
        return;
    }
    fd_ = fd;
}

int DataFolderLock::MoveAsideAndOpen(const std::filesystem::path& file, std::error_code& error) {
    const int guard = LockFolder(file.parent_path());
    if (guard < 0) {
        problem_ = file.string() + " is not a regular file, and its folder cannot be locked to move it aside";
        return -1;
    }
    const int fd = MoveAsideWhileHeld(file, error);
    ::close(guard);
    return fd;
}

int DataFolderLock::MoveAsideWhileHeld(const std::filesystem::path& file, std::error_code& error) {
    // Another start may have moved it aside before this one held the folder.
    const int fd = OpenLockFile(file, error);
    if (error != FileError::NotRegular) return fd;
    std::filesystem::path keptAs;
    if (auto moveError = MoveAside(FileSystem::Native(), file, "keyvora", ".lock", keptAs)) {
        problem_ = file.string() + " is not a regular file and cannot be moved aside: " + moveError.message();
        return -1;
    }
    std::cerr << "keyvora: " << PrintableText(file.string(), 4096) << " was not a regular file; it is kept as "
              << PrintableText(keptAs.string(), 4096) << " and a new lock file is made.\n";
    return OpenLockFile(file, error);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), inUse_(other.inUse_), problem_(std::move(other.problem_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        inUse_ = other.inUse_;
        problem_ = std::move(other.problem_);
    }
    return *this;
}

}  // namespace kv
