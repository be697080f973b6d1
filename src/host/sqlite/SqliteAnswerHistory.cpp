// The answer history in an SQLite database, written by a thread of its own.
#include "host/sqlite/SqliteAnswerHistory.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <optional>
#include <string_view>
#include <utility>

#include "host/AnswerTally.h"
#include "host/sqlite/SqliteQueries.h"
#include "host/storage/UnreadableName.h"
#include "host/text/PrintableText.h"

namespace kv {

namespace {

namespace fs = std::filesystem;

constexpr fs::perms kFolderPerms = fs::perms::owner_all;
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};
// SQLite's default, put back once the file has passed its check.
constexpr const char* kCheckpointAsUsual = "PRAGMA wal_autocheckpoint=1000";
// Four times what a WAL checkpointed as usual holds: beyond it, earlier runs ended with their
// answers still waiting for the check, and this one checks first rather than add to them.
constexpr off_t kMostUncheckedWalBytes = 16 << 20;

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
    // Tallies of the answers that name a pitch, per mode, kept by a trigger as rows come in: the
    // answers and right answers of each pair of pitches asked and named, and the answers of each
    // pitch asked at each response time; a summary of the whole history reads them instead of
    // every row. The indexes serve the summaries of one run and of one mode.
    "CREATE TABLE pitch_names (name TEXT PRIMARY KEY) WITHOUT ROWID;"
    "INSERT INTO pitch_names VALUES ('C'), ('C#'), ('D'), ('D#'), ('E'), ('F'), ('F#'), ('G'), ('G#'), ('A'),"
    " ('A#'), ('B');"
    "CREATE TABLE answer_pairs (mode TEXT NOT NULL, asked_pitch TEXT NOT NULL, answered TEXT NOT NULL,"
    " answers INTEGER NOT NULL, right_answers INTEGER NOT NULL, PRIMARY KEY (mode, asked_pitch, answered))"
    " WITHOUT ROWID;"
    "CREATE TABLE answer_times (mode TEXT NOT NULL, asked_pitch TEXT NOT NULL, response_ms INTEGER NOT NULL,"
    " answers INTEGER NOT NULL, PRIMARY KEY (mode, asked_pitch, response_ms)) WITHOUT ROWID;"
    "INSERT INTO answer_pairs SELECT mode, asked_pitch, answered, count(*), sum(correct != 0) FROM answers"
    " WHERE asked_pitch IN pitch_names AND answered IN pitch_names GROUP BY mode, asked_pitch, answered;"
    "INSERT INTO answer_times SELECT mode, asked_pitch, response_ms, count(*) FROM answers"
    " WHERE asked_pitch IN pitch_names AND answered IN pitch_names GROUP BY mode, asked_pitch, response_ms;"
    "CREATE TRIGGER answers_tallied AFTER INSERT ON answers"
    " WHEN NEW.asked_pitch IN pitch_names AND NEW.answered IN pitch_names BEGIN"
    " INSERT INTO answer_pairs VALUES (NEW.mode, NEW.asked_pitch, NEW.answered, 1, NEW.correct != 0)"
    "  ON CONFLICT DO UPDATE SET answers = answers + 1, right_answers = right_answers + excluded.right_answers;"
    " INSERT INTO answer_times VALUES (NEW.mode, NEW.asked_pitch, NEW.response_ms, 1)"
    "  ON CONFLICT DO UPDATE SET answers = answers + 1;"
    " END;"
    "CREATE INDEX answers_by_session ON answers (session, at_ms);"
    "CREATE INDEX answers_by_mode ON answers (mode, at_ms);",
    // Daily training's path: one row, its text as the app gives it.
    "CREATE TABLE path_state (id INTEGER PRIMARY KEY CHECK (id = 1), state TEXT NOT NULL);",
};

constexpr const char* kInsert =
    "INSERT INTO answers (at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, "
    "response_ms) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kReadPathState = "SELECT state FROM path_state WHERE id = 1";
constexpr const char* kStorePathState = "INSERT OR REPLACE INTO path_state (id, state) VALUES (1, ?)";
constexpr const char* kCount = "SELECT count(*) FROM answers WHERE at_ms >= ? AND (? = 0 OR session = ?)";
constexpr const char* kSelect =
    "SELECT at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, response_ms "
    "FROM answers WHERE at_ms >= ? AND (? = 0 OR session = ?) ORDER BY id";

// A summary's queries: of the tallies, when it takes in every row (of a mode); of the rows of its
// span otherwise, added up as they come (SQLite's GROUP BY sorts them first, several times slower).
constexpr const char* kTalliedPairs = "SELECT asked_pitch, answered, answers, right_answers FROM answer_pairs";
constexpr const char* kTalliedTimes = "SELECT asked_pitch, response_ms, answers FROM answer_times";
constexpr const char* kSpanRows = "SELECT asked_pitch, answered, correct, response_ms FROM answers";
// The tallies go with the rows, in one transaction.
constexpr const char* kErase = "BEGIN; DELETE FROM answers; DELETE FROM answer_pairs; DELETE FROM answer_times; COMMIT";
constexpr const char* kSpan = "SELECT (SELECT min(at_ms) FROM answers), (SELECT max(at_ms) FROM answers)";

std::string Text(sqlite3_stmt* statement, int column) {
    const auto* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// The text of a column, valid until the statement steps on.
std::string_view TextView(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string_view(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : "";
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void Bind(sqlite3_stmt* statement, const AnswerRecord& r) {
    sqlite3_bind_int64(statement, 1, r.atMs);
    sqlite3_bind_int64(statement, 2, r.session);
    BindText(statement, 3, r.mode);
    BindText(statement, 4, r.askedPitch);
    sqlite3_bind_int(statement, 5, r.askedOctave);
    BindText(statement, 6, r.instrument);
    BindText(statement, 7, r.answered);
    sqlite3_bind_int(statement, 8, r.correct ? 1 : 0);
    sqlite3_bind_int(statement, 9, r.responseMs);
}

void Add(std::vector<AnswerRecord>& to, std::vector<AnswerRecord>&& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
}

std::string Shown(const fs::path& path) { return PrintableText(path.string(), 4096); }

}  // namespace

const int SqliteAnswerHistory::kSchemaVersion = static_cast<int>(std::size(kMigrations));

int64_t SqliteAnswerHistory::NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

SqliteAnswerHistory::SqliteAnswerHistory(fs::path folder, int64_t session, FileSystem& fileSystem)
    : SqliteAnswerHistory(std::move(folder), session, fileSystem, Options{}) {}

SqliteAnswerHistory::SqliteAnswerHistory(fs::path folder, int64_t session, FileSystem& fileSystem, Options options)
    : folder_(std::move(folder)),
      file_(folder_ / kFileName),
      fs_(fileSystem),
      session_(session),
      options_(std::move(options)),
      unstored_(session) {
    writer_ = std::thread([this] { Run(); });
}

SqliteAnswerHistory::~SqliteAnswerHistory() { Finish(); }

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
        tried_ += queue_.size();
        queue_.clear();
        if (!clearing_) ++appended_;
        clearing_ = true;
    }
    wake_.notify_one();
}

void SqliteAnswerHistory::StorePathState(std::string state) {
    {
        std::lock_guard lock(mutex_);
        pathState_ = std::move(state);
        if (!pathStateQueued_) ++appended_;
        pathStateQueued_ = true;
    }
    wake_.notify_one();
}

std::string SqliteAnswerHistory::PathState() {
    std::unique_lock lock(mutex_);
    stored_.wait(lock, [&] { return finished_ || opened_; });
    return pathState_;
}

void SqliteAnswerHistory::Flush() {
    std::unique_lock lock(mutex_);
    const uint64_t target = appended_;
    stored_.wait(lock, [&] { return finished_ || (opened_ && tried_ >= target); });
}

bool SqliteAnswerHistory::Finish() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (writer_.joinable()) writer_.join();
    std::lock_guard db(dbMutex_);
    check_.reset();
    Close();
    return lost_ == 0;
}

std::vector<AnswerRecord> SqliteAnswerHistory::Read(int64_t sinceMs, bool sessionOnly) {
    Flush();
    // A file still under its check may yet turn out unreadable, and this run's answers then move to
    // the new history: read once that is settled, or a damaged file would hide them.
    WaitUntilChecked();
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
                           Text(statement, 3), sqlite3_column_int(statement, 4), Text(statement, 5), Text(statement, 6),
                           sqlite3_column_int(statement, 7) != 0, sqlite3_column_int(statement, 8)});
        }
    }
    sqlite3_finalize(statement);
    Add(out, AnswersSince(pending_, sinceMs, sessionOnly, session_));
    Add(out, unstored_.Read(sinceMs, sessionOnly));
    return out;
}

AnswerSummary SqliteAnswerHistory::Summarize(const AnswerQuery& query) {
    Flush();
    WaitUntilChecked();
    std::lock_guard lock(dbMutex_);
    AnswerTally tally;
    if (db_) TallyStored(query, tally);
    for (const auto& r : pending_)
        if (query.Takes(r, session_)) tally.Add(r);
    for (const auto& r : unstored_.Read(query.sinceMs, query.sessionOnly))
        if (query.Takes(r, session_)) tally.Add(r);
    return tally.Summary();
}

void SqliteAnswerHistory::TallyStored(const AnswerQuery& query, AnswerTally& tally) {
    const bool whole = !query.sessionOnly && TakesEveryRow(query);
    std::string where = whole ? " WHERE 1" : " WHERE at_ms >= :since AND at_ms < :until";
    if (query.sessionOnly) where += " AND session = :session";
    if (!query.mode.empty()) where += " AND mode = :mode";
    if (!whole) {
        sqlite3_stmt* statement = Prepared(kSpanRows + where, query);
        while (statement && sqlite3_step(statement) == SQLITE_ROW)
            tally.Add(TextView(statement, 0), TextView(statement, 1), sqlite3_column_int(statement, 2) != 0,
                      sqlite3_column_int(statement, 3));
        sqlite3_finalize(statement);
        return;
    }
    sqlite3_stmt* pairs = Prepared(kTalliedPairs + where, query);
    while (pairs && sqlite3_step(pairs) == SQLITE_ROW)
        tally.AddPair(TextView(pairs, 0), TextView(pairs, 1), sqlite3_column_int64(pairs, 2),
                      sqlite3_column_int64(pairs, 3));
    sqlite3_finalize(pairs);
    sqlite3_stmt* times = Prepared(kTalliedTimes + where, query);
    while (times && sqlite3_step(times) == SQLITE_ROW)
        tally.AddTimes(TextView(times, 0), sqlite3_column_int(times, 1), sqlite3_column_int64(times, 2));
    sqlite3_finalize(times);
}

bool SqliteAnswerHistory::TakesEveryRow(const AnswerQuery& query) {
    sqlite3_stmt* statement = nullptr;
    bool every = false;
    if (sqlite3_prepare_v2(db_, kSpan, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        every =
            sqlite3_column_type(statement, 0) == SQLITE_NULL ||
            (query.sinceMs <= sqlite3_column_int64(statement, 0) && query.untilMs > sqlite3_column_int64(statement, 1));
    sqlite3_finalize(statement);
    return every;
}

sqlite3_stmt* SqliteAnswerHistory::Prepared(const std::string& sql, const AnswerQuery& query) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    // Each parameter the query's text holds; binding one it lacks (index 0) does nothing.
    sqlite3_bind_int64(statement, sqlite3_bind_parameter_index(statement, ":since"), query.sinceMs);
    sqlite3_bind_int64(statement, sqlite3_bind_parameter_index(statement, ":until"), query.untilMs);
    sqlite3_bind_int64(statement, sqlite3_bind_parameter_index(statement, ":session"), session_);
    BindText(statement, sqlite3_bind_parameter_index(statement, ":mode"), query.mode);
    return statement;
}

sqlite3_stmt* SqliteAnswerHistory::Select(const char* sql, int64_t sinceMs, bool sessionOnly) {
    sqlite3_stmt* statement = nullptr;
    if (!db_ || sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK) return nullptr;
    sqlite3_bind_int64(statement, 1, sinceMs);
    sqlite3_bind_int(statement, 2, sessionOnly ? 1 : 0);
    sqlite3_bind_int64(statement, 3, session_);
    return statement;
}

void SqliteAnswerHistory::WaitUntilChecked() {
    std::unique_lock lock(mutex_);
    stored_.wait(lock, [&] { return finished_ || (opened_ && !checking_); });
}

fs::path SqliteAnswerHistory::setAsidePath() {
    Flush();
    WaitUntilChecked();
    std::lock_guard lock(dbMutex_);
    return setAside_;
}

bool SqliteAnswerHistory::storing() {
    Flush();
    WaitUntilChecked();
    std::lock_guard lock(dbMutex_);
    return mode_ == Mode::Open && pending_.empty();
}

void SqliteAnswerHistory::Run() {
    std::string found;
    {
        std::lock_guard db(dbMutex_);
        Open();
        found = ReadPathState();
    }
    std::unique_lock lock(mutex_);
    // A path stored before the database was open is the newer one.
    if (!pathStateQueued_) pathState_ = found;
    opened_ = true;
    checking_ = check_ != nullptr;
    stored_.notify_all();
    for (;;) {
        const auto due = [&] { return stopping_ || clearing_ || !queue_.empty() || checkEnded_ || pathStateQueued_; };
        // Answers waiting for another try are tried when it is due, new ones or not.
        if (pending_.empty() && !unstoredPathState_)
            wake_.wait(lock, due);
        else
            wake_.wait_until(lock, retryAt_, due);
        std::vector<AnswerRecord> batch;
        batch.swap(queue_);
        const bool checkEnded = std::exchange(checkEnded_, false);
        const bool clearing = std::exchange(clearing_, false);
        const bool stopping = stopping_;
        std::optional<std::string> state;
        if (std::exchange(pathStateQueued_, false)) state = pathState_;
        const uint64_t count = batch.size() + (clearing ? 1 : 0) + (state ? 1 : 0);
        lock.unlock();
        {
            std::lock_guard db(dbMutex_);
            if (checkEnded) TakeCheckOutcome();
            // Answers that came after the Clear are in the batch, and stay.
            if (clearing) Erase();
            Add(pending_, std::move(batch));
            if (state) {
                lastPathState_ = *state;
                unstoredPathState_ = std::move(state);
            }
            if ((!pending_.empty() || unstoredPathState_) && Clock::now() >= retryAt_) TryStore();
        }
        lock.lock();
        tried_ += count;
        checking_ = check_ != nullptr;
        stored_.notify_all();
        if (stopping) break;
    }
    lock.unlock();
    FinishStoring();
    lock.lock();
    finished_ = true;
    stored_.notify_all();
}

void SqliteAnswerHistory::FinishStoring() {
    const auto deadline = Clock::now() + options_.finishWait;
    std::unique_lock db(dbMutex_);
    while ((!pending_.empty() || unstoredPathState_) && mode_ != Mode::MemoryOnly && Clock::now() < deadline) {
        const auto at = std::min(retryAt_, deadline);
        db.unlock();
        std::this_thread::sleep_until(at);
        db.lock();
        TryStore();
    }
    KeepInMemory();
    const auto lost = unstored_.Read(0, false).size();
    if (lost > 0) {
        std::cerr << "keyvora: " << lost << " answer(s) of this run could not be written to the answer history "
                  << Shown(file_) << (lastFailure_.empty() ? "" : " (" + lastFailure_ + ")") << "; they are lost.\n";
    }
    std::lock_guard lock(mutex_);
    lost_ = lost;
}

void SqliteAnswerHistory::Open() {
    if (!fs_.Exists(folder_)) {
        if (auto error = fs_.CreateFolders(folder_, kFolderPerms)) {
            std::cerr << "keyvora: cannot create the folder " << Shown(folder_) << " for the answer history ("
                      << error.message() << "); this run's answers are kept in memory only.\n";
            lastFailure_ = "its folder cannot be made";
            mode_ = Mode::MemoryOnly;
            return;
        }
    }
    SetAsideOddCompanions();
    std::string reason;
    Verdict verdict = OpenDatabase(reason);
    if (verdict == Verdict::Unreadable) {
        if (!SetAside(reason)) {
            mode_ = Mode::MemoryOnly;
            return;
        }
        verdict = OpenDatabase(reason);
    }
    if (verdict == Verdict::Open) {
        mode_ = Mode::Open;
    } else if (verdict == Verdict::MemoryOnly) {
        mode_ = Mode::MemoryOnly;
    } else {
        mode_ = Mode::Closed;
        FailedForNow(reason);
    }
}

SqliteAnswerHistory::Verdict SqliteAnswerHistory::OpenDatabase(std::string& reason) {
    switch (DatabaseFileKindOf(file_)) {
        case DatabaseFileKind::NotRegular:
            reason = "not a regular file";
            return Verdict::Unreadable;
        case DatabaseFileKind::NotDatabase:
            reason = "not a database: it does not begin with SQLite's header";
            return Verdict::Unreadable;
        case DatabaseFileKind::Unopenable:
            reason = "cannot read it";
            return Verdict::Passing;
        case DatabaseFileKind::Missing:
            // Made here with the user's permissions only; SQLite gives its -wal and -shm files the same.
            if (const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                fd >= 0)
                ::close(fd);
            break;
        case DatabaseFileKind::Empty:
        case DatabaseFileKind::Database:
            break;
    }
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        const Verdict verdict = db_ ? Failed("cannot open it", reason) : Verdict::Passing;
        if (!db_) reason = "cannot open it: out of memory";
        Close();
        return verdict;
    }
    sqlite3_busy_timeout(db_, static_cast<int>(options_.busyTimeout.count()));
    const Verdict verdict = Prepare(reason);
    if (verdict != Verdict::Open) Close();
    return verdict;
}

SqliteAnswerHistory::Verdict SqliteAnswerHistory::Prepare(std::string& reason) {
    int64_t version = 0;
    int64_t pages = 0;
    std::string mode;
    if (!QueryInt(db_, "PRAGMA user_version", version)) return Failed("cannot read its schema version", reason);
    if (version > kSchemaVersion) {
        std::cerr << "keyvora: the answer history " << Shown(file_) << " is of schema version " << version
                  << ", newer than this app's " << kSchemaVersion
                  << "; it is left as it is and this run's answers are kept in memory only.\n";
        lastFailure_ = "it is of a newer schema";
        return Verdict::MemoryOnly;
    }
    if (!QueryInt(db_, "PRAGMA page_count", pages) || !QueryText(db_, "PRAGMA journal_mode", mode))
        return Failed("cannot read it", reason);
    // A WAL database is checked beside the writer; any other is checked before it is changed, and
    // so is one whose WAL grew large through runs that ended before their checks had passed.
    const bool backlog = mode == "wal" && WalBytes() > kMostUncheckedWalBytes;
    const bool checkBeside = pages > 0 && mode == "wal" && !backlog;
    if (pages > 0 && !checkBeside) {
        if (const Verdict verdict = CheckNow(reason); verdict != Verdict::Open) return verdict;
        if (backlog && Exec("PRAGMA wal_checkpoint(TRUNCATE)", reason) != SQLITE_OK) return Failed("", reason);
    }
    if (checkBeside) {
        // Nothing reaches the file itself until it has passed: the answers wait in its WAL.
        std::string ignored;
        Exec("PRAGMA wal_autocheckpoint=0", ignored);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    if (!QueryText(db_, "PRAGMA journal_mode=WAL", mode) || mode != "wal")
        return Failed("cannot switch it to WAL mode", reason);
    // The size limit has a WAL that a checkpoint emptied cut back to it.
    if (Exec("PRAGMA synchronous=NORMAL; PRAGMA mmap_size=268435456; PRAGMA journal_size_limit=4194304", reason) !=
        SQLITE_OK)
        return Failed("", reason);
    if (const Verdict verdict = Migrate(reason); verdict != Verdict::Open) return verdict;
    if (sqlite3_prepare_v2(db_, kInsert, -1, &insert_, nullptr) != SQLITE_OK)
        return Failed("cannot store in it", reason);
    if (checkBeside) StartCheck();
    return Verdict::Open;
}

off_t SqliteAnswerHistory::WalBytes() const {
    struct stat info{};
    return ::lstat((file_.string() + "-wal").c_str(), &info) == 0 ? info.st_size : 0;
}

SqliteAnswerHistory::Verdict SqliteAnswerHistory::CheckNow(std::string& reason) {
    std::string check;
    if (!QueryText(db_, "PRAGMA integrity_check", check)) return Failed("cannot check it", reason);
    if (check == "ok") return Verdict::Open;
    reason = "its integrity check fails: " + check;
    return Verdict::Unreadable;
}

SqliteAnswerHistory::Verdict SqliteAnswerHistory::Migrate(std::string& reason) {
    int64_t version = 0;
    if (!QueryInt(db_, "PRAGMA user_version", version)) return Failed("cannot read its schema version", reason);
    for (auto step = static_cast<size_t>(version); step < std::size(kMigrations); ++step) {
        const std::string sql = std::string("BEGIN IMMEDIATE;") + kMigrations[step] +
                                "PRAGMA user_version = " + std::to_string(step + 1) + ";COMMIT;";
        if (Exec(sql.c_str(), reason) != SQLITE_OK) {
            const Verdict verdict = Failed("cannot bring its schema to version " + std::to_string(step + 1), reason);
            std::string ignored;
            Exec("ROLLBACK", ignored);
            return verdict;
        }
    }
    return Verdict::Open;
}

SqliteAnswerHistory::Verdict SqliteAnswerHistory::Failed(const std::string& what, std::string& reason) {
    const std::string message = sqlite3_errmsg(db_);
    reason = what.empty() ? message : what + ": " + message;
    return MeansUnreadable(sqlite3_extended_errcode(db_)) ? Verdict::Unreadable : Verdict::Passing;
}

void SqliteAnswerHistory::SetAsideOddCompanions() {
    for (const char* suffix : kCompanions) {
        const fs::path companion = file_.string() + suffix;
        if (DatabaseFileKindOf(companion) != DatabaseFileKind::NotRegular) continue;
        fs::path keptAs;
        if (MoveAside(fs_, companion, "history", std::string(".sqlite3") + suffix, keptAs)) continue;
        std::cerr << "keyvora: " << Shown(companion) << " was not a regular file; it is kept as " << Shown(keptAs)
                  << " and the answer history goes on.\n";
    }
}

bool SqliteAnswerHistory::SetAside(const std::string& reason) {
    std::cerr << "keyvora: the answer history " << Shown(file_) << " could not be read (" << PrintableText(reason, 200)
              << ")";
    fs::path keptAs;
    if (auto error = MoveAside(fs_, file_, "history", ".sqlite3", keptAs)) {
        std::cerr << " nor moved aside (" << error.message()
                  << "); it will not be overwritten, and this run's answers are kept in memory only.\n";
        lastFailure_ = "it could not be read nor moved aside";
        return false;
    }
    for (const char* suffix : kCompanions) {
        const fs::path companion = file_.string() + suffix;
        if (fs_.Exists(companion)) fs_.Rename(companion, keptAs.string() + suffix);
    }
    fs_.SyncFolder(folder_);
    setAside_ = keptAs;
    std::cerr << "; it is kept as " << Shown(setAside_) << " and a new history starts.\n";
    return true;
}

// The database turned out unreadable after answers were stored in it: they go to the new one.
void SqliteAnswerHistory::ReplaceUnreadable(const std::string& reason) {
    check_.reset();
    // Closing would otherwise checkpoint the WAL into the file being set aside.
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    Close();
    if (!SetAside(reason)) {
        mode_ = Mode::MemoryOnly;
    } else {
        std::string why;
        const Verdict verdict = OpenDatabase(why);
        mode_ = verdict == Verdict::Open ? Mode::Open : Mode::Closed;
        if (mode_ != Mode::Open) FailedForNow(why);
    }
    // The path stored in the file set aside goes to the new one too.
    if (!unstoredPathState_ && !lastPathState_.empty()) unstoredPathState_ = lastPathState_;
    unchecked_.insert(unchecked_.end(), std::make_move_iterator(pending_.begin()),
                      std::make_move_iterator(pending_.end()));
    pending_ = std::move(unchecked_);
    unchecked_.clear();
}

void SqliteAnswerHistory::StartCheck() {
    check_ = std::make_unique<DatabaseCheck>(
        file_,
        [this] {
            {
                std::lock_guard lock(mutex_);
                checkEnded_ = true;
            }
            wake_.notify_one();
        },
        options_.beforeCheck);
}

void SqliteAnswerHistory::TakeCheckOutcome() {
    if (!check_) return;
    const auto outcome = check_->outcome();
    if (outcome == DatabaseCheck::Outcome::Running) return;
    if (outcome == DatabaseCheck::Outcome::Failed) return ReplaceUnreadable(check_->reason());
    if (outcome == DatabaseCheck::Outcome::Passed) {
        std::string ignored;
        Exec(kCheckpointAsUsual, ignored);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    // When the check could not tell, the file stays unwritten for this run; the next one checks again.
    check_.reset();
    unchecked_.clear();
}

void SqliteAnswerHistory::Close() {
    sqlite3_finalize(insert_);
    insert_ = nullptr;
    sqlite3_close(db_);
    db_ = nullptr;
}

void SqliteAnswerHistory::TryStore() {
    if (mode_ == Mode::Closed) Open();
    if (mode_ == Mode::MemoryOnly) return KeepInMemory();
    if (mode_ != Mode::Open) return;
    std::string reason;
    int result = Store(pending_, reason);
    if (MeansUnreadable(result)) {
        ReplaceUnreadable("writing to it fails: " + reason);
        if (mode_ == Mode::MemoryOnly) return KeepInMemory();
        if (mode_ != Mode::Open) return;
        result = Store(pending_, reason);
    }
    if (result != SQLITE_OK) return FailedForNow(reason);
    if (check_) Add(unchecked_, std::move(pending_));
    pending_.clear();
    if (storedPath_ == StoredPath::Unread) ReadPathStateLate();
    if (!unstoredPathState_ || storedPath_ == StoredPath::KeptOver) return unstoredPathState_.reset();
    if (const int stored = StorePathStateNow(*unstoredPathState_, reason); stored != SQLITE_OK)
        return FailedForNow(reason);
    unstoredPathState_.reset();
}

void SqliteAnswerHistory::ReadPathStateLate() {
    if (ReadPathState().empty()) return;
    storedPath_ = StoredPath::KeptOver;
    std::cerr << "keyvora: the answer history " << Shown(file_)
              << " holds a daily training path this run could not read when it started; that path is "
                 "kept, and this run's changes to it are not.\n";
}

int SqliteAnswerHistory::StorePathStateNow(const std::string& state, std::string& reason) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_, kStorePathState, -1, &statement, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    BindText(statement, 1, state);
    int result = SQLITE_OK;
    if (sqlite3_step(statement) != SQLITE_DONE) {
        result = sqlite3_extended_errcode(db_);
        reason = sqlite3_errmsg(db_);
    }
    sqlite3_finalize(statement);
    return result;
}

std::string SqliteAnswerHistory::ReadPathState() {
    std::string state;
    if (mode_ != Mode::Open) return "";
    if (storedPath_ == StoredPath::Unread) storedPath_ = StoredPath::Read;
    if (!QueryText(db_, kReadPathState, state)) return "";
    lastPathState_ = state;
    return state;
}

int SqliteAnswerHistory::Store(const std::vector<AnswerRecord>& batch, std::string& reason) {
    // IMMEDIATE takes the write lock first, so that a busy database is waited for here.
    int result = Exec("BEGIN IMMEDIATE", reason);
    for (size_t i = 0; result == SQLITE_OK && i < batch.size(); ++i) {
        Bind(insert_, batch[i]);
        if (sqlite3_step(insert_) != SQLITE_DONE) {
            result = sqlite3_extended_errcode(db_);
            reason = sqlite3_errmsg(db_);
        }
        sqlite3_reset(insert_);
    }
    if (result == SQLITE_OK) result = Exec("COMMIT", reason);
    if (result != SQLITE_OK && !sqlite3_get_autocommit(db_)) {
        std::string ignored;
        Exec("ROLLBACK", ignored);
    }
    return result;
}

void SqliteAnswerHistory::FailedForNow(const std::string& reason) {
    retryAt_ = Clock::now() + options_.retryInterval;
    lastFailure_ = reason;
    if (std::exchange(toldPassing_, true)) return;
    std::cerr << "keyvora: the answer history " << Shown(file_) << " cannot be written for now ("
              << PrintableText(reason, 200) << "); its answers wait in memory and are tried again.\n";
}

void SqliteAnswerHistory::KeepInMemory() {
    for (auto& r : pending_) unstored_.Append(std::move(r));
    pending_.clear();
    // The path stays as it was given, in memory (PathState).
    unstoredPathState_.reset();
}

void SqliteAnswerHistory::Erase() {
    unstored_.Clear();
    pending_.clear();
    // Nor do the rows this run stored before the check go to a new history, should it fail.
    unchecked_.clear();
    std::string reason;
    if (mode_ == Mode::Open && Exec(kErase, reason) != SQLITE_OK) {
        std::string ignored;
        if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK", ignored);
        std::cerr << "keyvora: cannot clear the answer history " << Shown(file_) << " (" << reason
                  << "); its answers stay.\n";
    }
}

int SqliteAnswerHistory::Exec(const char* sql, std::string& reason) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK) {
        reason = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return sqlite3_extended_errcode(db_);
    }
    return SQLITE_OK;
}

}  // namespace kv
