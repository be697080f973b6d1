// The answer history in an SQLite database, "history.sqlite3" in the data folder, written by a thread of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "host/AnswerHistory.h"
#include "host/storage/FileSystem.h"
#include "host/storage/MemoryAnswerHistory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

// Append only queues the answer; the writer thread opens the database (so that start-up never
// waits for its check) and stores whatever has queued in one transaction at a time.
//
// The database is in WAL mode with synchronous=NORMAL: a killed process loses no committed row.
// The file is readable and writable by the user only; the folder is made as the preference store
// makes it. Its schema version is SQLite's user_version; kMigrations brings any older version,
// the empty schema 0 included, up to kSchemaVersion, one step per transaction.
//
// A file that cannot be opened as a database, or fails SQLite's integrity check, is never
// written: it is renamed (with its -wal and -shm files) to "history.unreadable-<time>[-n].sqlite3"
// beside it, stderr says so once, and a new database starts. A database of a newer schema is
// left untouched; so is every file when no database can be opened at all. Answers of such a run
// are then kept in memory only, and stderr says so.
class SqliteAnswerHistory : public AnswerHistory {
public:
    static constexpr const char* kFileName = "history.sqlite3";
    static const int kSchemaVersion;

    explicit SqliteAnswerHistory(std::filesystem::path folder, int64_t session = NowMs(),
                                 FileSystem& fileSystem = FileSystem::Native());
    ~SqliteAnswerHistory() override;
    SqliteAnswerHistory(const SqliteAnswerHistory&) = delete;
    SqliteAnswerHistory& operator=(const SqliteAnswerHistory&) = delete;

    void Append(AnswerRecord record) override;
    std::vector<AnswerRecord> Read(int64_t sinceMs, bool sessionOnly) override;
    void Flush() override;
    // Drops the answers still queued and has the writer delete every row, in turn with its batches.
    void Clear() override;
    int64_t session() const override { return session_; }

    const std::filesystem::path& path() const { return file_; }
    // After Flush: where an unreadable database was kept (empty if none was), and whether answers
    // reach the file.
    std::filesystem::path setAsidePath();
    bool storing();

    static int64_t NowMs();

private:
    void Run();
    void Open();
    // Opens and checks the file; on failure closes it, says why in `reason` and returns false.
    bool OpenChecked(std::string& reason);
    bool Migrate(std::string& reason);
    void SetAside(const std::string& reason);
    void Close();
    void Store(const std::vector<AnswerRecord>& batch);
    void Erase();
    bool Exec(const char* sql, std::string& reason);
    // A query of the answers since `sinceMs` (of this session only, if asked), ready to step; null on failure.
    sqlite3_stmt* Select(const char* sql, int64_t sinceMs, bool sessionOnly);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    FileSystem& fs_;
    const int64_t session_;

    std::mutex mutex_;  // the queue and the counters
    std::condition_variable wake_;
    std::condition_variable stored_;
    std::vector<AnswerRecord> queue_;
    uint64_t appended_ = 0;
    uint64_t done_ = 0;  // answers stored, or kept in memory when they could not be
    bool opened_ = false;
    bool stopping_ = false;
    bool clearing_ = false;  // a Clear waits for the writer; it counts as one more piece of work

    std::mutex dbMutex_;  // the database, the set-aside path and the answers kept in memory
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    std::filesystem::path setAside_;
    MemoryAnswerHistory unstored_;
    bool failing_ = false;

    std::thread writer_;
};

}  // namespace kv
