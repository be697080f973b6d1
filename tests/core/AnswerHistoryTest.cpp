// The answer history's database: rows kept across runs, privacy, WAL, migration, unreadable and newer files, a killed
// writer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "host/sqlite/SqliteAnswerHistory.h"

namespace {

using coretest::ModeOf;
using coretest::ReadText;
using coretest::Sql;
using coretest::TempFolder;
using coretest::WriteText;
using kv::AnswerRecord;
using kv::SqliteAnswerHistory;
namespace fs = std::filesystem;

// Session of the first run in each test. Reopening the same folder with kSession + 1 stands for a
// later run, so rows of the two runs can be told apart.
constexpr int64_t kSession = 42;

// The correct flag is derived from the two notes: the defaults C and D give false, while Row(1000,
// "C", "C") gives true. The session is not a parameter; the history puts in its own, so a test
// comparing whole records has to set it first.
AnswerRecord Row(int64_t atMs, const std::string& asked = "C", const std::string& answered = "D") {
    return {atMs, 0, "accuracy", asked, 4, "Piano", answered, asked == answered, 812};
}

std::vector<std::string> SetAsideNames(const fs::path& folder) {
    return coretest::NamesStartingWith(folder, "history.unreadable-");
}

TEST(AnswerHistoryTest, KeepsRowsAcrossRunsInAPrivateWalDatabase) {
    TempFolder folder;
    // The test does not create this subfolder, so the mode checked below is the one the history
    // gave it.
    const fs::path data = folder.path() / "data";
    {
        SqliteAnswerHistory history(data, kSession);
        history.Append(Row(1000, "C", "C"));
        history.Append(Row(2000, "F#", "G"));
        history.Flush();
        EXPECT_EQ(ModeOf(history.path()), 0600u);
        // Checked while the history is still open, because SQLite normally removes the -wal file
        // when the last connection closes.
        EXPECT_EQ(ModeOf(history.path().string() + "-wal"), 0600u);
        EXPECT_EQ(ModeOf(data), 0700u);
    }
    SqliteAnswerHistory history(data, kSession + 1);
    history.Append(Row(3000));
    auto earlier = Row(1000, "C", "C");
    earlier.session = kSession;
    EXPECT_EQ(history.Read(0, false).front(), earlier);
    // The time bound is inclusive: of the rows at 1000, 2000 and 3000, the last two are returned.
    EXPECT_EQ(history.Read(2000, false).size(), 2u);
    // Passing true limits the result to the current session, which leaves only the row at 3000.
    ASSERT_EQ(history.Read(0, true).size(), 1u);
    EXPECT_EQ(history.Read(0, true).front().session, kSession + 1);
    EXPECT_TRUE(history.storing());
    EXPECT_EQ(Sql(history.path(), "PRAGMA journal_mode"), "wal");
    EXPECT_EQ(Sql(history.path(), "PRAGMA user_version"), std::to_string(SqliteAnswerHistory::kSchemaVersion));
    EXPECT_TRUE(SetAsideNames(data).empty());
}

// Answers queued before a clear are dropped with the stored ones; those after it are kept.
TEST(AnswerHistoryTest, ClearingDeletesEveryRowAndKeepsTheLaterAnswers) {
    TempFolder folder;
    {
        SqliteAnswerHistory history(folder.path(), kSession);
        for (int64_t i = 0; i < 200; ++i) history.Append(Row(i));
        history.Flush();
        // Not flushed, so this row may still be queued when Clear is called, unlike the 200 before
        // it. The second Clear must cope with nothing being left.
        history.Append(Row(500));
        history.Clear();
        history.Clear();
        history.Append(Row(600));
        // There is no Flush before this, so Read itself has to take account of the queued clears
        // and the append at 600.
        const auto rows = history.Read(0, false);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].atMs, 600);
    }
    SqliteAnswerHistory history(folder.path(), kSession + 1);
    ASSERT_EQ(history.Read(0, false).size(), 1u);
    EXPECT_EQ(Sql(history.path(), "SELECT count(*) FROM answers"), "1");
}

TEST(AnswerHistoryTest, MigratesADatabaseOfTheEmptySchemaAndKeepsItsOtherTables) {
    TempFolder folder;
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    // SQLite gives a new file user_version 0, so the history meets an existing database that has a
    // foreign table but no answers table.
    Sql(file, "CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine');");
    {
        SqliteAnswerHistory history(folder.path(), kSession);
        history.Append(Row(5));
        EXPECT_EQ(history.Read(0, false).size(), 1u);
        EXPECT_TRUE(history.setAsidePath().empty());
    }
    EXPECT_EQ(Sql(file, "SELECT text FROM notes"), "mine");
    EXPECT_EQ(Sql(file, "SELECT count(*) FROM answers"), "1");
}

// Bytes of a database of many rows with a page in the middle overwritten.
std::string DamagedDatabase(const fs::path& folder) {
    // The 3000 rows of 100 digits make a file of over 300,000 bytes, so bytes 20480 to 21079 lie
    // well inside it. The header at the start stays intact, so the file still looks like SQLite
    // and the damage shows only further in.
    const fs::path file = folder / "source.sqlite3";
    Sql(file,
        "CREATE TABLE t (x TEXT); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
        "INSERT INTO t SELECT printf('%0100d', i) FROM n;");
    std::string bytes = ReadText(file);
    for (size_t i = 4096 * 5; i < 4096 * 5 + 600; ++i) bytes[i] = '\xA5';
    return bytes;
}

TEST(AnswerHistoryTest, SetsAsideAnUnreadableDatabaseUnchangedAndStartsANewOne) {
    TempFolder scratch;
    // The cases run from no SQLite header at all to a valid one with damage behind it. The header
    // case passes a length of 16 because its terminating NUL belongs to the signature and would
    // otherwise be cut off.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"text", "this is not a database\n"},
        {"zeros", std::string(8192, '\0')},
        {"header only", std::string("SQLite format 3\0", 16) + std::string(200, '\x7f')},
        {"damaged page", DamagedDatabase(scratch.path())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so exactly one set-aside name is expected every time.
        TempFolder folder;
        WriteText(folder.path() / SqliteAnswerHistory::kFileName, c.bytes);
        SqliteAnswerHistory history(folder.path(), kSession);
        history.Append(Row(7));
        EXPECT_EQ(history.Read(0, false).size(), 1u);
        EXPECT_TRUE(history.storing());
        const auto names = SetAsideNames(folder.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].ends_with(".sqlite3"));
        EXPECT_EQ(history.setAsidePath(), folder.path() / names[0]);
        EXPECT_TRUE(ReadText(folder.path() / names[0]) == c.bytes) << "the set-aside file differs";
    }
}

TEST(AnswerHistoryTest, LeavesADatabaseOfANewerSchemaAsItIsAndKeepsAnswersInMemory) {
    TempFolder folder;
    const fs::path file = folder.path() / SqliteAnswerHistory::kFileName;
    // The test depends on 99 staying above kSchemaVersion.
    Sql(file, "CREATE TABLE future (x); PRAGMA user_version = 99;");
    const std::string before = ReadText(file);
    {
        SqliteAnswerHistory history(folder.path(), kSession);
        history.Append(Row(9));
        EXPECT_EQ(history.Read(0, false).size(), 1u);
        EXPECT_FALSE(history.storing());
        EXPECT_TRUE(history.setAsidePath().empty());
    }
    // Compared after the history has closed, so a write made while closing would be noticed too.
    EXPECT_TRUE(ReadText(file) == before) << "the newer database was changed";
    EXPECT_TRUE(SetAsideNames(folder.path()).empty());
}

// A child appends rows without end and reports each count it has flushed; it is killed mid-write.
TEST(AnswerHistoryTest, AKilledWriterLeavesADatabaseWithEveryCommittedRow) {
    TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Opened only after the fork, since an SQLite connection must not be carried into a child
        // process.
        SqliteAnswerHistory history(folder.path(), kSession);
        for (int64_t i = 0;; ++i) {
            history.Append(Row(i));
            if (i % 64 == 63) {
                // The flush comes before the report, so a count the parent reads covers only rows
                // already committed. With i at 63 the first count is 64.
                history.Flush();
                const int64_t count = i + 1;
                if (::write(pipeEnds[1], &count, sizeof count) != sizeof count) ::_exit(1);
            }
        }
    }
    ::close(pipeEnds[1]);
    int64_t committed = 0;
    // Counts arrive in steps of 64, so the loop normally ends at 2048. If the child dies early,
    // the read returns 0 because the parent has closed its own write end, and the assertion below
    // fails instead of the test hanging.
    while (committed < 2000 && ::read(pipeEnds[0], &committed, sizeof committed) == sizeof committed) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeEnds[0]);
    ASSERT_GE(committed, 2000);

    SqliteAnswerHistory history(folder.path(), kSession + 1);
    const auto rows = history.Read(0, false);
    EXPECT_TRUE(history.setAsidePath().empty());
    // More rows than reported may be there, as the child goes on committing until the kill lands.
    ASSERT_GE(static_cast<int64_t>(rows.size()), committed);
    // Row i was written with time i, so this finds gaps, duplicates and rows out of order.
    for (size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i].atMs, static_cast<int64_t>(i));
}

}  // namespace
