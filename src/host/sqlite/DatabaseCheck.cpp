// SQLite's full integrity check on a thread of its own.
#include "host/sqlite/DatabaseCheck.h"

#include <sqlite3.h>

#include <utility>

#include "host/sqlite/SqliteQueries.h"

namespace kv {

// The thread starts in the body, once the members that Run uses have been initialised. The lambda
// owns `before`, so it lasts as long as the thread needs it.
DatabaseCheck::DatabaseCheck(std::filesystem::path file, std::function<void()> ended, std::function<void()> before)
    : file_(std::move(file)), ended_(std::move(ended)) {
    thread_ = std::thread([this, before = std::move(before)] { Run(before); });
}

// Must not run on the check's own thread, as from `ended`, since a thread cannot join itself.
DatabaseCheck::~DatabaseCheck() {
    {
        // Under the lock, either Run has published db_ and it is interrupted here, or Run will
        // find stopped_ set when it publishes. The lock is released before the join because Run
        // and End take it too.
        std::lock_guard lock(mutex_);
        stopped_ = true;
        if (db_) sqlite3_interrupt(db_);
    }
    thread_.join();
}

DatabaseCheck::Outcome DatabaseCheck::outcome() {
    std::lock_guard lock(mutex_);
    return outcome_;
}

std::string DatabaseCheck::reason() {
    std::lock_guard lock(mutex_);
    return reason_;
}

void DatabaseCheck::Run(const std::function<void()>& before) {
    if (before) before();
    sqlite3* db = nullptr;
    // Read and write, for the checkpoint that follows a check that passes.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails, and it holds the
        // message. End gets a copy of the text before the close frees it.
        End(Outcome::Unknown, db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return;
    }
    // Closing the last connection normally checkpoints the WAL. Switched off, so that a check that
    // fails or is stopped does not write to the file on its way out.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, 2000);
    bool stopped = false;
    {
        std::lock_guard lock(mutex_);
        db_ = db;
        stopped = stopped_;
    }
    if (stopped)
        End(Outcome::Unknown, "stopped before it began");
    else
        Check(db);
    {
        // Cleared before the close, so the destructor cannot interrupt a connection that has been
        // freed.
        std::lock_guard lock(mutex_);
        db_ = nullptr;
    }
    sqlite3_close(db);
}

// One step is enough: a sound database gives the single row "ok", a damaged one gives a
// description of a problem first. Row text and error message are copied before the finalize, which
// frees the former.
void DatabaseCheck::Check(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement);
    const auto* first = rc == SQLITE_ROW ? sqlite3_column_text(statement, 0) : nullptr;
    const std::string text = first ? reinterpret_cast<const char*>(first) : "";
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    // A passive checkpoint does not wait for readers or writers and may leave part of the WAL
    // behind. Its result does not change the outcome.
    if (rc == SQLITE_ROW && text == "ok") {
        // The answers that waited in the WAL for the check go into the file here, not on the
        // writer's thread, whose next answers would wait behind them.
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        End(Outcome::Passed, {});
    } else if (rc == SQLITE_ROW)
        End(Outcome::Failed, "its integrity check fails: " + text);
    else
        End(MeansUnreadable(rc) ? Outcome::Failed : Outcome::Unknown, message);
}

// `ended_` is called after the lock is released, so it can call outcome() and reason() without
// deadlock. Both are set under one lock.
void DatabaseCheck::End(Outcome outcome, std::string reason) {
    {
        std::lock_guard lock(mutex_);
        outcome_ = outcome;
        reason_ = std::move(reason);
    }
    ended_();
}

}  // namespace kv
