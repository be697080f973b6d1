// Hostile, damaged and held answer histories, and their export: nothing is written through a planted
// file, a file SQLite cannot read is set aside byte for byte, a passing trouble keeps the file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "CoreTestSupport.h"
#include "host/sqlite/HistoryExport.h"
#include "host/sqlite/SqliteAnswerHistory.h"

namespace {

using coretest::NamesStartingWith;
using coretest::ReadText;
using coretest::Sql;
using coretest::TempFolder;
using coretest::WriteText;
using kv::AnswerRecord;
using kv::SqliteAnswerHistory;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int64_t kSession = 7;

AnswerRecord Row(int64_t atMs) { return {atMs, 0, "accuracy", "C", 4, "Piano", "D", false, 812}; }

std::vector<std::string> SetAsideNames(const fs::path& folder) {
    return NamesStartingWith(folder, "history.unreadable-");
}

// Short waits, so that a test of a held database takes a fraction of a second.
SqliteAnswerHistory::Options Quick(std::chrono::milliseconds finishWait = 2000ms) {
    SqliteAnswerHistory::Options options;
    options.busyTimeout = 20ms;
    options.retryInterval = 20ms;
    options.finishWait = finishWait;
    return options;
}

// A history of our own with `rows` answers in it, closed.
void MakeHistory(const fs::path& folder, int rows) {
    SqliteAnswerHistory history(folder, 1);
    for (int i = 0; i < rows; ++i) history.Append(Row(i));
    ASSERT_TRUE(history.Finish());
}

// Another program's connection to a database, held open for the test.
class OtherConnection {
public:
    explicit OtherConnection(const fs::path& file) { EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK); }
    ~OtherConnection() { sqlite3_close(db_); }
    void Run(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }

private:
    sqlite3* db_ = nullptr;
};

struct Planted {
    std::string name;
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
    bool link;
};

const std::string kOutside = "someone else's file\n";

std::vector<Planted> PlantedThings() {
    return {
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }, false},
        {"a FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, false},
        {"a link to a file elsewhere",
         [](const fs::path& at, const fs::path& outside) {
             WriteText(outside, kOutside);
             fs::create_symlink(outside, at);
         },
         true},
    };
}

// Something other than a regular file at the history's name is set aside as it is; nothing is
// written through it, and a new history starts.
TEST(HostileHistoryTest, WhatIsNotARegularFileAtTheHistoryIsSetAsideAsItIs) {
    TempFolder scratch;
    MakeHistory(scratch.path(), 3);
    const std::string database = ReadText(scratch.path() / SqliteAnswerHistory::kFileName);
    struct Case {
        std::string name;
        std::function<void(const fs::path& file, const fs::path& outside)> plant;
        std::string outside;  // what the file elsewhere holds before and after
    };
    auto cases = std::vector<Case>{
        {"a link to a database elsewhere",
         [&](const fs::path& file, const fs::path& outside) {
             WriteText(outside, database);
             fs::create_symlink(outside, file);
         },
         database},
        {"a link to an empty file elsewhere",
         [](const fs::path& file, const fs::path& outside) {
             WriteText(outside, "");
             fs::create_symlink(outside, file);
         },
         ""},
        {"a link to a device", [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/null", file); },
         ""},
        {"a dangling link", [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside, file); },
         ""},
    };
    for (const auto& p : PlantedThings())
        if (!p.link) cases.push_back({p.name, p.plant, ""});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, elsewhere;
        const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
        const fs::path outside = elsewhere.path() / "other.sqlite3";
        c.plant(file, outside);
        const bool link = fs::is_symlink(file);
        testing::internal::CaptureStderr();
        {
            SqliteAnswerHistory history(folder.path(), kSession);
            history.Append(Row(1));
            EXPECT_EQ(history.Read(0, false).size(), 1u);
            EXPECT_TRUE(history.storing());
            ASSERT_FALSE(history.setAsidePath().empty());
            EXPECT_EQ(fs::is_symlink(history.setAsidePath()), link);
        }
        testing::internal::GetCapturedStderr();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(fs::exists(outside) ? ReadText(outside) : "", c.outside) << "the file elsewhere is untouched";
        EXPECT_EQ(coretest::Entries(elsewhere.path()).size(), fs::exists(outside) ? 1u : 0u) << "no journal there";
        EXPECT_FALSE(fs::exists("/dev/null-wal") || fs::exists("/dev/null-journal")) << "no journal beside the device";
    }
}

// A planted -wal or -shm file is set aside alone: the history and its answers stay.
TEST(HostileHistoryTest, WhatIsNotARegularFileAtAJournalsNameIsSetAsideAndTheHistoryKept) {
    for (const char* suffix : {"-wal", "-shm"}) {
        for (const auto& c : PlantedThings()) {
            SCOPED_TRACE(std::string(suffix) + " is " + c.name);
            TempFolder folder, elsewhere;
            MakeHistory(folder.path(), 3);
            const fs::path outside = elsewhere.path() / "target";
            c.plant(folder.path() / (std::string(SqliteAnswerHistory::kFileName) + suffix), outside);
            testing::internal::CaptureStderr();
            SqliteAnswerHistory history(folder.path(), kSession);
            history.Append(Row(9));
            EXPECT_EQ(history.Read(0, false).size(), 4u);
            EXPECT_TRUE(history.setAsidePath().empty());
            const std::string messages = testing::internal::GetCapturedStderr();
            const auto keptAs = SetAsideNames(folder.path());
            ASSERT_EQ(keptAs.size(), 1u) << messages;
            EXPECT_TRUE(keptAs[0].ends_with(std::string(".sqlite3") + suffix)) << keptAs[0];
            EXPECT_EQ(fs::is_symlink(folder.path() / keptAs[0]), c.link);
            EXPECT_EQ(fs::exists(outside) ? ReadText(outside) : kOutside, kOutside) << "the target is untouched";
        }
    }
}

// SQLite takes a file shorter than its header for an empty database: anything but an empty file
// that does not begin with the header is set aside, byte for byte.
TEST(HostileHistoryTest, AFileTooShortForADatabaseIsSetAsideByteForByte) {
    const std::vector<std::string> contents = {"x", std::string(1, '\0'), "ab", "SQLite format 3", "SQLite format 2\0"};
    for (const auto& bytes : contents) {
        SCOPED_TRACE(bytes.size());
        TempFolder folder;
        WriteText(folder.path() / SqliteAnswerHistory::kFileName, bytes);
        testing::internal::CaptureStderr();
        SqliteAnswerHistory history(folder.path(), kSession);
        history.Append(Row(1));
        EXPECT_TRUE(history.storing());
        testing::internal::GetCapturedStderr();
        const auto keptAs = SetAsideNames(folder.path());
        ASSERT_EQ(keptAs.size(), 1u);
        EXPECT_TRUE(ReadText(folder.path() / keptAs[0]) == bytes) << "the set-aside file differs";
    }
}

// Another program holding the database when the app opens it is a passing trouble: said once, the
// file kept, the answers stored once it lets go.
TEST(HostileHistoryTest, ADatabaseHeldAtOpeningIsKeptAndWrittenOnceFree) {
    TempFolder folder;
    MakeHistory(folder.path(), 3);
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    auto holder = std::make_unique<OtherConnection>(file);
    holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
    testing::internal::CaptureStderr();
    SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick());
    history.Append(Row(9));
    history.Flush();
    EXPECT_FALSE(history.storing()) << "the answer waits";
    holder.reset();
    EXPECT_TRUE(history.Finish());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(SetAsideNames(folder.path()).empty()) << messages;
    EXPECT_NE(messages.find("cannot be written for now"), std::string::npos) << messages;
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM answers"), "4");
}

// A daily training path that could not be read because the file was held at opening stays the
// stored one: this run's path, started without it, does not replace it once the file is free.
TEST(HostileHistoryTest, APathStoredInADatabaseHeldAtOpeningIsNotReplaced) {
    TempFolder folder;
    {
        SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick());
        history.StorePathState("stored");
        EXPECT_TRUE(history.Finish());
    }
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    auto holder = std::make_unique<OtherConnection>(file);
    holder->Run("PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;");
    testing::internal::CaptureStderr();
    SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick());
    EXPECT_EQ(history.PathState(), "");
    history.Append(Row(9));
    history.StorePathState("afresh");
    history.Flush();
    holder.reset();
    EXPECT_TRUE(history.Finish());
    const std::string messages = testing::internal::GetCapturedStderr();
    EXPECT_NE(messages.find("could not read"), std::string::npos) << messages;
    EXPECT_EQ(Sql(file, "SELECT state FROM path_state"), "stored");
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM answers"), "1");
}

// A write held up by another program's transaction waits and is tried again; at exit, answers that
// still could not be written are said to be lost.
TEST(HostileHistoryTest, ABusyDatabaseIsWaitedForAndWhatCannotBeWrittenIsToldAtExit) {
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "the holder lets go" : "the holder keeps it");
        TempFolder folder;
        MakeHistory(folder.path(), 1);
        const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
        auto holder = std::make_unique<OtherConnection>(file);
        testing::internal::CaptureStderr();
        bool finished = false;
        {
            SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick(200ms));
            history.Append(Row(2));
            history.Flush();
            holder->Run("BEGIN IMMEDIATE");
            for (int i = 3; i < 6; ++i) history.Append(Row(i));
            history.Flush();
            EXPECT_EQ(history.Read(0, true).size(), 4u) << "waiting answers are read too";
            std::this_thread::sleep_for(100ms);
            if (letsGo) holder->Run("ROLLBACK");
            finished = history.Finish();
        }
        const std::string messages = testing::internal::GetCapturedStderr();
        holder.reset();
        EXPECT_EQ(finished, letsGo);
        EXPECT_EQ(Sql(file, "SELECT count(*) FROM answers"), letsGo ? "5" : "2");
        EXPECT_EQ(messages.find("they are lost") != std::string::npos, !letsGo) << messages;
        EXPECT_TRUE(SetAsideNames(folder.path()).empty());
    }
}

// A full disk at opening: the file is kept, never set aside. Run in a child whose files may not grow.
TEST(HostileHistoryTest, AFullDiskKeepsTheHistory) {
    TempFolder folder;
    MakeHistory(folder.path(), 3);
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    const std::string before = ReadText(file);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick(100ms));
        history.Append(Row(9));
        ::_exit(history.Finish() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_TRUE(SetAsideNames(folder.path()).empty());
    EXPECT_TRUE(ReadText(file) == before) << "the history was changed";
}

// The first answers are stored while the full check of a large history is still to run.
TEST(HostileHistoryTest, AnswersAreStoredBeforeTheFullCheckRuns) {
    TempFolder folder;
    MakeHistory(folder.path(), 2000);
    std::promise<void> release;
    auto options = Quick();
    options.beforeCheck = [gate = release.get_future().share()] { gate.wait(); };
    SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), options);
    history.Append(Row(5000));
    history.Flush();
    EXPECT_EQ(Sql(history.path(), "SELECT count(*) FROM answers WHERE at_ms = 5000"), "1") << "committed already";
    release.set_value();
    EXPECT_TRUE(history.storing());
    EXPECT_TRUE(history.setAsidePath().empty());
}

// The bytes of a history of 3,000 rows with one page damaged where only the full check finds it.
std::string DamagedHistory() {
    TempFolder scratch;
    MakeHistory(scratch.path(), 3000);
    std::string bytes = ReadText(scratch.path() / SqliteAnswerHistory::kFileName);
    EXPECT_GT(bytes.size(), 4096u * 12);
    for (size_t i = 4096 * 10 + 200; i < 4096 * 10 + 900; ++i) bytes[i] = '\x5A';
    return bytes;
}

// A history whose damage only the full check finds: the file is set aside unchanged once the check
// fails, and the answers this run had stored in it go to the new one, unless the player cleared them.
TEST(HostileHistoryTest, ADatabaseTheFullCheckFailsIsSetAsideWithThisRunsAnswersMoved) {
    const std::string bytes = DamagedHistory();
    for (const bool cleared : {false, true}) {
        SCOPED_TRACE(cleared ? "cleared before the check ended" : "kept");
        TempFolder folder;
        WriteText(folder.path() / SqliteAnswerHistory::kFileName, bytes);
        std::promise<void> release;
        auto options = Quick();
        options.beforeCheck = [gate = release.get_future().share()] { gate.wait(); };
        testing::internal::CaptureStderr();
        SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), options);
        history.Append(Row(5000));
        history.Flush();
        if (cleared) {
            history.Clear();
            history.Flush();
        }
        release.set_value();
        const fs::path keptAs = history.setAsidePath();
        history.Append(Row(5001));
        std::vector<int64_t> times;
        for (const auto& r : history.Read(0, false)) times.push_back(r.atMs);
        const std::string messages = testing::internal::GetCapturedStderr();
        // Clearing may have freed the damaged page, and left a file the check passes.
        ASSERT_EQ(keptAs.empty(), cleared && messages.find("could not be read") == std::string::npos) << messages;
        if (!keptAs.empty()) {
            EXPECT_TRUE(ReadText(keptAs) == bytes) << "the set-aside file differs";
        }
        const std::vector<int64_t> expected = cleared ? std::vector<int64_t>{5001} : std::vector<int64_t>{5000, 5001};
        EXPECT_EQ(times, expected);
    }
}

// Answers left in the WAL by runs that ended before their checks passed: past a bound, the next
// run checks first and empties the WAL into the file, so that it cannot grow without end.
TEST(HostileHistoryTest, AWalGrownLargeWhileUncheckedIsCheckedFirstAndCutBack) {
    TempFolder folder;
    MakeHistory(folder.path(), 1);
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        ASSERT_EQ(sqlite3_exec(db,
                               "PRAGMA wal_autocheckpoint=0; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                               "FROM n WHERE i < 60000) INSERT INTO answers (at_ms, session, mode, asked_pitch, "
                               "asked_octave, instrument, answered, correct, response_ms) SELECT i, 1, 'accuracy', "
                               "printf('%0300d', i), 4, 'Piano', 'C', 0, 500 FROM n;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const fs::path wal = file.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 16u << 20);
    SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), Quick());
    history.Append(Row(70000));
    EXPECT_EQ(history.Read(0, false).size(), 60002u);
    EXPECT_LE(fs::file_size(wal), 4u << 20);
    EXPECT_TRUE(history.setAsidePath().empty());
}

// What the export can meet where it writes: it writes a new private file in place of a link and
// refuses what is not a file, never following or waiting.
TEST(HostileHistoryTest, TheExportWritesANewPrivateFileAndRefusesWhatIsNotOne) {
    TempFolder data;
    MakeHistory(data.path(), 2);
    const mode_t mask = ::umask(0);
    for (const auto& c : PlantedThings()) {
        SCOPED_TRACE(c.name);
        TempFolder out, elsewhere;
        const fs::path target = out.path() / "answers\x1b[2J.csv";
        const fs::path outside = elsewhere.path() / "target";
        c.plant(target, outside);
        size_t rows = 0;
        const std::string problem = kv::ExportHistory(data.path(), target, rows);
        if (c.link) {
            EXPECT_EQ(problem, "");
            EXPECT_EQ(rows, 2u);
            EXPECT_FALSE(fs::is_symlink(target));
            EXPECT_EQ(coretest::ModeOf(target), 0600u);
            EXPECT_EQ(ReadText(outside), kOutside) << "the link's target is untouched";
        } else {
            EXPECT_NE(problem.find("is not a regular file"), std::string::npos) << problem;
            EXPECT_NE(problem.find("answers\\x1b[2J.csv"), std::string::npos) << "escaped: " << problem;
        }
        EXPECT_EQ(NamesStartingWith(out.path(), "answers\x1b[2J.csv.partial").size(), 0u);
    }
    size_t rows = 0;
    EXPECT_NE(kv::ExportHistory(data.path(), "/dev/null", rows), "");
    ::umask(mask);
}

// The export only reads: a missing, damaged or foreign history fails with a reason and stays as
// it was, and a good one is read without a file of SQLite's own made beside it.
TEST(HostileHistoryTest, TheExportOnlyReadsTheHistory) {
    TempFolder scratch;
    const struct {
        const char* name;
        std::string bytes;  // of the history; none when empty
        const char* problem;
    } cases[] = {
        {"no history", "", "there is no answer history"},
        {"text", "not a database\n", "is not a database"},
        {"one byte", "x", "is not a database"},
        {"a header and garbage", std::string("SQLite format 3\0", 16) + std::string(4000, '\x7f'),
         "is not a readable database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        if (!c.bytes.empty()) WriteText(data.path() / SqliteAnswerHistory::kFileName, c.bytes);
        const auto before = coretest::Entries(data.path());
        size_t rows = 0;
        const std::string problem = kv::ExportHistory(data.path(), scratch.path() / "out.csv", rows);
        EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
        EXPECT_EQ(coretest::Entries(data.path()), before);
        if (!c.bytes.empty()) {
            EXPECT_TRUE(ReadText(data.path() / SqliteAnswerHistory::kFileName) == c.bytes);
        }
        EXPECT_FALSE(fs::exists(scratch.path() / "out.csv"));
    }
    size_t rows = 0;
    EXPECT_NE(kv::ExportHistory(scratch.path() / "missing", scratch.path() / "out.csv", rows), "");
    EXPECT_FALSE(fs::exists(scratch.path() / "missing")) << "no folder is made";

    TempFolder data;
    MakeHistory(data.path(), 2);
    const auto before = coretest::Entries(data.path());
    EXPECT_EQ(kv::ExportHistory(data.path(), scratch.path() / "out.csv", rows), "");
    EXPECT_EQ(coretest::Entries(data.path()), before) << "nothing made beside the history";
}

// Values are written as they are stored, whatever put them there: integers beyond 32 bits, text
// with a NUL byte, a number in a text column (which names no pitch, so the error size is empty).
TEST(HostileHistoryTest, TheExportWritesWhatIsStoredFaithfully) {
    TempFolder data;
    MakeHistory(data.path(), 0);
    const fs::path file = data.path() / SqliteAnswerHistory::kFileName;
    Sql(file,
        "INSERT INTO answers (at_ms, session, mode, asked_pitch, asked_octave, instrument, answered, correct, "
        "response_ms) VALUES (9223372036854775807, -1, 'accuracy', 'C', 2147483648, 'Pi' || char(0) || 'ano', "
        "1.5, 1, 2147483648)");
    size_t rows = 0;
    ASSERT_EQ(kv::ExportHistory(data.path(), data.path() / "out.csv", rows), "");
    const std::string csv = ReadText(data.path() / "out.csv");
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              std::string("9223372036854775807,-1,accuracy,C,2147483648,Pi") + '\0' + "ano,1.5,1,2147483648,\r\n");
}

// A read while the check is still to run waits for its verdict, so a damaged file cannot hide this
// run's answers, which move to the new history once the check fails.
TEST(HostileHistoryTest, AReadDuringTheCheckWaitsForItsVerdict) {
    TempFolder folder;
    WriteText(folder.path() / SqliteAnswerHistory::kFileName, DamagedHistory());
    std::promise<void> release;
    auto options = Quick();
    options.beforeCheck = [gate = release.get_future().share()] { gate.wait(); };
    testing::internal::CaptureStderr();
    SqliteAnswerHistory history(folder.path(), kSession, kv::FileSystem::Native(), options);
    history.Append(Row(5000));
    history.Flush();
    auto reading = std::async(std::launch::async, [&history] { return history.Read(0, true); });
    EXPECT_EQ(reading.wait_for(100ms), std::future_status::timeout) << "the read waits for the check";
    release.set_value();
    const auto rows = reading.get();
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].atMs, 5000);
    EXPECT_FALSE(history.setAsidePath().empty());
}

}  // namespace
