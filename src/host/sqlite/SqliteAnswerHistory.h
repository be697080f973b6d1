// The answer history in an SQLite database, "history.sqlite3" in the data folder, written by a thread of its own.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/AnswerHistory.h"
#include "host/sqlite/DatabaseCheck.h"
#include "host/storage/FileSystem.h"
#include "host/storage/MemoryAnswerHistory.h"

struct sqlite3;
struct sqlite3_stmt;

namespace kv {

class AnswerTally;

// Append only queues the answer; the writer thread opens the database (so that start-up never
// waits for it) and stores whatever has queued in one transaction at a time.
//
// The database is in WAL mode with synchronous=NORMAL: a killed process loses no committed row.
// The file is readable and writable by the user only; the folder is made as the preference store
// makes it. Its schema version is SQLite's user_version; kMigrations brings any older version,
// the empty schema 0 included, up to kSchemaVersion, one step per transaction.
//
// Opening reads only what it must (the header, the schema version), so the first answers are
// stored at once; SQLite's full integrity check of a database found there runs beside the writer
// (DatabaseCheck), and until it has passed the WAL is never checkpointed into the file. A
// database not yet in WAL mode is checked before anything is written to it, and so is one whose
// WAL runs that ended before their checks had passed left large.
//
// Set aside, never written: something that is not a regular file at the name (a link as the
// link itself), a file that is neither empty nor begins with SQLite's header, and a file that
// SQLite finds is not a database or corrupt (at opening, by the check or on a write). It is
// renamed (with its -wal, -shm and -journal files) to "history.unreadable-<time>[-n].sqlite3"
// beside it, stderr says so once, and a new database starts with the answers this run had
// stored. Something other than a regular file at the name of a -wal, -shm or -journal file is
// set aside alone, and the history kept.
//
// A passing trouble (another program holding the database, a full disk, an I/O error) leaves
// the file as it is: stderr says so once, the answers wait in memory and are tried again. A
// database of a newer schema is left untouched, and so is a file that cannot be set aside;
// answers of such a run are kept in memory only, and stderr says so.
class SqliteAnswerHistory : public AnswerHistory {
public:
    static constexpr const char* kFileName = "history.sqlite3";
    static const int kSchemaVersion;

    struct Options {
        // How long one write waits for another program's hold on the database to end.
        std::chrono::milliseconds busyTimeout{1000};
        // After a write or an opening failed for a passing reason, the wait before it is tried again.
        std::chrono::milliseconds retryInterval{2000};
        // At exit, how long answers not yet stored are still tried.
        std::chrono::milliseconds finishWait{5000};
        // Runs on the check's thread before the full check of a database found at start.
        std::function<void()> beforeCheck;
    };

    explicit SqliteAnswerHistory(std::filesystem::path folder, int64_t session = NowMs(),
                                 FileSystem& fileSystem = FileSystem::Native());
    SqliteAnswerHistory(std::filesystem::path folder, int64_t session, FileSystem& fileSystem, Options options);
    // Finishes, if that was not done yet.
    ~SqliteAnswerHistory() override;
    SqliteAnswerHistory(const SqliteAnswerHistory&) = delete;
    SqliteAnswerHistory& operator=(const SqliteAnswerHistory&) = delete;

    void Append(AnswerRecord record) override;
    std::vector<AnswerRecord> Read(int64_t sinceMs, bool sessionOnly) override;
    // From the database's tallies when the query takes in every row (of a mode), from the rows of
    // its span otherwise; with the answers not in the file added.
    AnswerSummary Summarize(const AnswerQuery& query) override;
    // Waits until every answer appended so far has been tried: stored, or waiting for another try.
    void Flush() override;
    bool Finish() override;
    // Drops the answers still queued and has the writer delete every row, in turn with its batches.
    void Clear() override;
    int64_t session() const override { return session_; }
    // Queued for the writer, as an answer; it lands in the one row of the table path_state.
    void StorePathState(std::string state) override;
    // Waits until the database was opened (not for its check); the latest path stored or read.
    std::string PathState() override;

    const std::filesystem::path& path() const { return file_; }
    // After Flush and the full check: where an unreadable database was kept (empty if none was),
    // and whether every answer so far reached the file.
    std::filesystem::path setAsidePath();
    bool storing();

    static int64_t NowMs();

private:
    using Clock = std::chrono::steady_clock;
    enum class Mode { Closed, Open, MemoryOnly };
    enum class Verdict { Open, Passing, Unreadable, MemoryOnly };

    void Run();
    void FinishStoring();
    void Open();
    Verdict OpenDatabase(std::string& reason);
    Verdict Prepare(std::string& reason);
    Verdict CheckNow(std::string& reason);
    off_t WalBytes() const;
    Verdict Migrate(std::string& reason);
    // The verdict on the last SQLite call that failed, with `what` and SQLite's message as the reason.
    Verdict Failed(const std::string& what, std::string& reason);
    void SetAsideOddCompanions();
    bool SetAside(const std::string& reason);
    void ReplaceUnreadable(const std::string& reason);
    void StartCheck();
    void TakeCheckOutcome();
    void Close();
    void TryStore();
    int Store(const std::vector<AnswerRecord>& batch, std::string& reason);
    int StorePathStateNow(const std::string& state, std::string& reason);
    // The path in the database just opened; "" when it has none.
    std::string ReadPathState();
    // Once the file opens after a failed start: a path found there is kept over this run's.
    void ReadPathStateLate();
    void FailedForNow(const std::string& reason);
    void KeepInMemory();
    void Erase();
    int Exec(const char* sql, std::string& reason);
    // A query of the answers since `sinceMs` (of this session only, if asked), ready to step; null on failure.
    sqlite3_stmt* Select(const char* sql, int64_t sinceMs, bool sessionOnly);
    void WaitUntilChecked();
    void TallyStored(const AnswerQuery& query, AnswerTally& tally);
    // Whether no row lies outside the query's times.
    bool TakesEveryRow(const AnswerQuery& query);
    // A summary's query with the parameters of `query` bound; null on failure.
    sqlite3_stmt* Prepared(const std::string& sql, const AnswerQuery& query);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    FileSystem& fs_;
    const int64_t session_;
    const Options options_;

    std::mutex mutex_;  // the queue, the counters and the flags below
    std::condition_variable wake_;
    std::condition_variable stored_;
    std::vector<AnswerRecord> queue_;
    uint64_t appended_ = 0;
    uint64_t tried_ = 0;  // answers stored, waiting for another try, or kept in memory
    bool opened_ = false;
    bool checking_ = false;    // the full check runs, or its outcome is not taken yet
    bool checkEnded_ = false;  // the check has an outcome for the writer
    bool stopping_ = false;
    bool finished_ = false;  // the writer has stopped
    bool clearing_ = false;  // a Clear waits for the writer; it counts as one more piece of work
    uint64_t lost_ = 0;
    std::string pathState_;         // the latest path, given or read
    bool pathStateQueued_ = false;  // given, and not yet taken by the writer

    std::mutex dbMutex_;  // the database, the set-aside path and the answers not in the file
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    Mode mode_ = Mode::Closed;
    std::filesystem::path setAside_;
    std::vector<AnswerRecord> pending_;             // waiting for another try
    std::vector<AnswerRecord> unchecked_;           // stored in a database whose check has not passed yet
    MemoryAnswerHistory unstored_;                  // kept in memory for good
    std::optional<std::string> unstoredPathState_;  // waiting to be stored
    std::string lastPathState_;                     // the latest the writer had, stored or not
    // Whether the file's path was read when it opened; a path this run could not read is the
    // player's, and this run's path, started afresh without it, never replaces it.
    enum class StoredPath { Unread, Read, KeptOver };
    StoredPath storedPath_ = StoredPath::Unread;
    std::unique_ptr<DatabaseCheck> check_;
    Clock::time_point retryAt_{};
    std::string lastFailure_;
    bool toldPassing_ = false;

    std::thread writer_;
};

}  // namespace kv
