// The claim of one process on a data folder, so that two instances never write the same files.
#pragma once

#include <filesystem>
#include <string>

namespace kv {

// Holds an advisory lock on "keyvora.lock" in the folder for as long as it lives. The system
// drops the lock when the process ends in any way, so a killed instance never keeps the next
// one out; the file itself stays and means nothing on its own.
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
    int fd_ = -1;
    bool inUse_ = false;
    std::string problem_;
};

}  // namespace kv
