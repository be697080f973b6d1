// The answer history in an SQLite database, written by a thread of its own.
#include "host/sqlite/SqliteAnswerHistory.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <iostream>
#include <utility>

#include "host/text/PrintableText.h"
#include "host/storage/UnreadableName.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kFolderPerms = fs::perms::owner_all;
constexpr const char* kCompanions[] = {"-wal", "-shm"};

// Step i brings schema version i to version i + 1.
constexpr const char* kMigrations[] = {
    "CREATE TABLE answers ("
    " id INTEGER PRIMARY KEY,"
    " at_ms INTEGER NOT NULL,"
    " session INTEGER NOT NULL,"
    " mode TEXT NOT NULL,"
    " asked_pitch TEXT NOT NULL,"
    " asked_octave INTEGER NOT NULL,"
    " instrument TEXT NOT NULL,"
    " answered TEXT NOT NULL,"
    " correct INTEGER NOT NULL,"
    " response_ms INTEGER NOT NULL);"
    "CREATE INDEX answers_by_time ON answers (at_ms);",
};

constexpr const char* kInsert =
    "INSERT INTO answers (at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, "
    "response_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kCount = "SELECT count(*) FROM answers WHERE at_ms >= ? AND (? = 0 OR session = ?)";
constexpr const char* kSelect =
    "SELECT at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, response_ms "
    "FROM answers WHERE at_ms >= ? AND (? = 0 OR session = ?) ORDER BY id";

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// Integer result of a one-row query, or false.
bool QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW;
    if (ok) out = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

bool QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW;
    if (ok) out = Text(statement, 0);
    sqlite3_finalize(statement);
    return ok;
}

}  // namespace

const int SqliteAnswerHistory::kSchemaVersion = static_cast<int>(std::size(kMigrations));

int64_t SqliteAnswerHistory::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SqliteAnswerHistory::SqliteAnswerHistory(fs::path folder, int64_t session, FileSystem& fileSystem)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      fs_(fileSystem),
      session_(session),
      unstored_(session) {
    writer_ = std::thread([this] { Run(); });
}

SqliteAnswerHistory::~SqliteAnswerHistory() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();
    Close();
}

void SqliteAnswerHistory::Append(AnswerRecord record) {
    record.session = session_;
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(record));
        ++appended_;
    }
    wake_.notify_one();
}

void SqliteAnswerHistory::Clear() {
    {
        std::lock_guard lock(mutex_);
        done_ += queue_.size();
        queue_.clear();
        if (!clearing_) ++appended_;
        clearing_ = true;
    }
    wake_.notify_one();
}

void SqliteAnswerHistory::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = appended_;
    stored_.wait(lock, [&] { return opened_ && done_ >= target; });
}

std::vector<AnswerRecord> SqliteAnswerHistory::Read(int64_t sinceMs, bool sessionOnly) {
    Flush();
    std::lock_guard lock(dbMutex_);
    std::vector<AnswerRecord> out;
    // Counted first, so that the rows are read into one allocation.
    if (sqlite3_stmt* count = Select(kCount, sinceMs, sessionOnly)) {
        if (sqlite3_step(count) == SQLITE_ROW) out.reserve(static_cast<size_t>(sqlite3_column_int64(count, 0)));
        sqlite3_finalize(count);
    }
    sqlite3_stmt* statement = Select(kSelect, sinceMs, sessionOnly);
    if (statement) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            out.push_back({sqlite3_column_int64(statement, 0), sqlite3_column_int64(statement, 1), Text(statement, 2),
                           Text(statement, 3), sqlite3_column_int(statement, 4), Text(statement, 5),
                           Text(statement, 6), sqlite3_column_int(statement, 7) != 0,
                           sqlite3_column_int(statement, 8)});
        }
    }
    sqlite3_finalize(statement);
    for (auto& r : unstored_.Read(sinceMs, sessionOnly)) out.push_back(std::move(r));
    return out;
}

sqlite3_stmt* SqliteAnswerHistory::Select(const char* sql, int64_t sinceMs, bool sessionOnly) {
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    sqlite3_bind_int64(statement, 1, sinceMs);
    sqlite3_bind_int(statement, 2, sessionOnly ? 1 : 0);
    sqlite3_bind_int64(statement, 3, session_);
    return statement;
}

fs::path SqliteAnswerHistory::setAsidePath() {
    Flush();
    std::lock_guard lock(dbMutex_);
    return setAside_;
}

bool SqliteAnswerHistory::storing() {
    Flush();
    std::lock_guard lock(dbMutex_);
    return db_ != nullptr && !failing_;
}

void SqliteAnswerHistory::Run() {
    {
        std::lock_guard lock(dbMutex_);
        Open();
    }
    std::unique_lock lock(mutex_);
    opened_ = true;
    stored_.notify_all();
    while (true) {
        wake_.wait(lock, [&] { return stopping_ || clearing_ || !queue_.empty(); });
        if (clearing_) {
            clearing_ = false;
            lock.unlock();
            {
                std::lock_guard db(dbMutex_);
                Erase();
            }
            lock.lock();
            ++done_;
            stored_.notify_all();
            continue;
        }
        if (queue_.empty()) return;
        // Whatever queued while the last batch was written goes into one transaction.
        std::vector<AnswerRecord> batch;
        batch.swap(queue_);
        lock.unlock();
        {
            std::lock_guard db(dbMutex_);
            Store(batch);
        }
        lock.lock();
        done_ += batch.size();
        stored_.notify_all();
    }
}

void SqliteAnswerHistory::Open() {
    if (!fs_.Exists(folder_)) {
        if (auto error = fs_.CreateFolders(folder_, kFolderPerms)) {
            std::cerr << "keyvora: cannot create the folder " << folder_.string() << " for the answer history ("
                      << error.message() << "); this run's answers are kept in memory only.\n";
            return;
        }
    }
    std::string reason;
    if (OpenChecked(reason)) return;
    if (reason.empty()) return;  // a newer schema, already reported
    SetAside(reason);
    if (setAside_.empty()) return;
    if (!OpenChecked(reason))
        std::cerr << "keyvora: cannot start a new answer history " << file_.string() << " (" << reason
                  << "); this run's answers are kept in memory only.\n";
}

bool SqliteAnswerHistory::OpenChecked(std::string& reason) {
    // Made here with the user's permissions only; SQLite gives its -wal and -shm files the same.
    if (const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        reason = std::string("cannot open it: ") + (db_ ? sqlite3_errmsg(db_) : "out of memory");
        Close();
        return false;
    }
    std::string mode;
    std::string check;
    int64_t version = 0;
    // Only read until the file has passed: one that fails is kept exactly as it was found.
    if (!QueryText(db_, "PRAGMA integrity_check", check) || check != "ok") {
        reason = check.empty() ? std::string("not a database: ") + sqlite3_errmsg(db_) : "its integrity check fails: " + check;
    } else if (!QueryInt(db_, "PRAGMA user_version", version)) {
        reason = std::string("cannot read its schema version: ") + sqlite3_errmsg(db_);
    } else if (version > kSchemaVersion) {
        std::cerr << "keyvora: the answer history " << file_.string() << " is of schema version " << version
                  << ", newer than this app's " << kSchemaVersion
                  << "; it is left as it is and this run's answers are kept in memory only.\n";
        reason.clear();
    } else if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode) || mode != "wal") {
        reason = std::string("cannot switch it to WAL mode: ") + sqlite3_errmsg(db_);
    } else if (Exec("PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456", reason) && Migrate(reason) &&
               sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) == SQLITE_OK) {
        return true;
    } else if (reason.empty()) {
        reason = sqlite3_errmsg(db_);
    }
    Close();
    return false;
}

bool SqliteAnswerHistory::Migrate(std::string& reason) {
    int64_t version = 0;
    if (!QueryInt(db_, "PRAGMA user_version", version)) return false;
    for (auto step = static_cast<size_t>(version); step < std::size(kMigrations); ++step) {
        const std::string sql = std::string("BEGIN IMMEDIATE;") + kMigrations[step] +
                                "PRAGMA user_version = " + std::to_string(step + 1) + ";COMMIT;";
        if (!Exec(sql.c_str(), reason)) {
            std::string ignored;
            Exec("ROLLBACK", ignored);
            reason = "cannot bring its schema to version " + std::to_string(step + 1) + ": " + reason;
            return false;
        }
    }
    return true;
}

void SqliteAnswerHistory::SetAside(const std::string& reason) {
    std::cerr << "keyvora: the answer history " << file_.string() << " could not be read (" << PrintableText(reason, 200)
              << ")";
    const fs::path candidate = UnreadableName(fs_, folder_, "history", ".sqlite3");
    if (auto error = fs_.Rename(file_, candidate)) {
        std::cerr << " nor moved aside (" << error.message()
                  << "); it will not be overwritten, and this run's answers are kept in memory only.\n";
        return;
    }
    for (const char* suffix : kCompanions) {
        const fs::path companion = file_.string() + suffix;
        if (fs_.Exists(companion)) fs_.Rename(companion, candidate.string() + suffix);
    }
    fs_.SyncFolder(folder_);
    setAside_ = candidate;
    std::cerr << "; it is kept as " << setAside_.string() << " and a new history starts.\n";
}

void SqliteAnswerHistory::Close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteAnswerHistory::Store(const std::vector<AnswerRecord>& batch) {
    std::string reason;
    bool ok = db_ && !failing_ && Exec("BEGIN", reason);
    for (size_t i = 0; ok && i < batch.size(); ++i) {
        const AnswerRecord& r = batch[i];
        sqlite3_bind_int64(insert_, 1, r.atMs);
        sqlite3_bind_int64(insert_, 2, r.session);
        BindText(insert_, 3, r.mode);
        BindText(insert_, 4, r.askedPitch);
        sqlite3_bind_int(insert_, 5, r.askedOctave);
        BindText(insert_, 6, r.instrument);
        BindText(insert_, 7, r.answered);
        sqlite3_bind_int(insert_, 8, r.correct ? 1 : 0);
        sqlite3_bind_int(insert_, 9, r.responseMs);
        ok = sqlite3_step(insert_) == SQLITE_DONE;
        if (!ok) reason = sqlite3_errmsg(db_);
        sqlite3_reset(insert_);
    }
    if (ok && Exec("COMMIT", reason)) return;
    if (db_ && !failing_) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
        std::cerr << "keyvora: cannot store answers in " << file_.string() << " (" << reason
                  << "); from now on this run's answers are kept in memory only.\n";
        failing_ = true;
    }
    for (const auto& r : batch) unstored_.Append(r);
}

void SqliteAnswerHistory::Erase() {
    unstored_.Clear();
    std::string reason;
    if (db_ && !failing_ && !Exec("DELETE FROM answers", reason))
        std::cerr << "keyvora: cannot clear the answer history " << file_.string() << " (" << reason
                  << "); its answers stay.\n";
}

bool SqliteAnswerHistory::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    reason = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    return false;
}

}  // namespace kv
