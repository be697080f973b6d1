// The claim of one process on a data folder, so that two instances never write the same files.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

namespace kv {

// Holds an advisory lock on "keyvora.lock" in the folder for as long as it lives. The system
// drops the lock when the process ends in any way, so a killed instance never keeps the next
// one out; the file itself stays and means nothing on its own. A folder, link, FIFO or device
// at that name would keep the lock from being taken: it is moved aside as it is (as
// "keyvora.unreadable-<time>.lock", stderr says so) and a lock file made in its place.
class DataFolderLock {
public:
    static constexpr const char* kFileName = "keyvora.lock";

    DataFolderLock() = default;
    // Tries to take the folder (which must exist) without waiting.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process holds the folder (as opposed to a lock that could not be made at all).
    bool inUse() const { return inUse_; }
    // Why the lock is not held (empty when it is).
    const std::string& problem() const { return problem_; }

private:
    // What stands at the lock file's name moved aside and the lock file opened; -1 on failure.
    int MoveAsideAndOpen(const std::filesystem::path& file, std::error_code& error);
    int MoveAsideWhileHeld(const std::filesystem::path& file, std::error_code& error);

    int fd_ = -1;
    bool inUse_ = false;
    std::string problem_;
};

}  // namespace kv
