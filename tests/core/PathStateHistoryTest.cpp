// Daily training's path kept beside the answers: across runs of either history, past a clear of the
// answers, through the migration of an older database, and through a killed writer.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "CoreTestSupport.h"
#include "host/sqlite/SqliteAnswerHistory.h"
#include "host/storage/JsonLinesAnswerHistory.h"

namespace {

using coretest::Sql;
using coretest::TempFolder;
using kv::AnswerHistory;
namespace fs = std::filesystem;

// Only the time differs from row to row. The tests count rows and do not read the other fields
// back.
kv::AnswerRecord Row(int64_t atMs) { return {atMs, 0, "guided", "C", 4, "Piano", "C", true, 700}; }

struct Kind {
    const char* name;
    // Opens a history on a folder. Opening the same folder again stands for the next run of the
    // program.
    std::function<std::unique_ptr<AnswerHistory>(const fs::path&)> open;
};

const Kind kKinds[] = {
    {"SQLite", [](const fs::path& folder) { return std::make_unique<kv::SqliteAnswerHistory>(folder, 1); }},
    {"JSON lines", [](const fs::path& folder) { return std::make_unique<kv::JsonLinesAnswerHistory>(folder); }},
};

TEST(PathStateHistoryTest, ThePathOfARunIsReadByTheNextAndAClearOfTheAnswersKeepsIt) {
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TempFolder folder;
        {
            // The block destroys the history before the next one opens, so what the next one
            // returns must come from the folder and not from memory.
            auto history = kind.open(folder.path());
            EXPECT_EQ(history->PathState(), "");
            history->Append(Row(1));
            history->StorePathState("first");
            // The later state replaces the earlier one. Its quotes and brackets must come back
            // unchanged, also from the store that itself writes JSON.
            history->StorePathState("{\"set\":[0,4,8]}");
            history->Flush();
        }
        {
            auto history = kind.open(folder.path());
            EXPECT_EQ(history->PathState(), "{\"set\":[0,4,8]}");
            EXPECT_EQ(history->Read(0, false).size(), 1u);
            history->Clear();
            history->Flush();
        }
        auto history = kind.open(folder.path());
        EXPECT_TRUE(history->Read(0, false).empty());
        EXPECT_EQ(history->PathState(), "{\"set\":[0,4,8]}");
    }
}

TEST(PathStateHistoryTest, ADatabaseOfTheFirstSchemaKeepsItsAnswersAndGainsAnEmptyPath) {
    TempFolder folder;
    const fs::path file = folder.path() / kv::SqliteAnswerHistory::kFileName;
    // Builds by hand a version 1 database: the answers table with one row, its index, and no
    // path_state table.
    Sql(file,
        "CREATE TABLE answers (id INTEGER PRIMARY KEY, at_ms INTEGER NOT NULL, session INTEGER NOT NULL,"
        " mode TEXT NOT NULL, asked_pitch TEXT NOT NULL, asked_octave INTEGER NOT NULL, instrument TEXT NOT NULL,"
        " answered TEXT NOT NULL, correct INTEGER NOT NULL, response_ms INTEGER NOT NULL);"
        "CREATE INDEX answers_by_time ON answers (at_ms);"
        "INSERT INTO answers VALUES (1, 5, 3, 'accuracy', 'D', 4, 'Harp', 'D', 1, 640);"
        "PRAGMA user_version = 1;");
    {
        // Opening the old file is what migrates it: the path reads as empty and the one old answer
        // is still there.
        kv::SqliteAnswerHistory history(folder.path(), 4);
        EXPECT_EQ(history.PathState(), "");
        ASSERT_EQ(history.Read(0, false).size(), 1u);
        history.StorePathState("kept");
        history.Flush();
    }
    // Read from the file once the history is closed, so the new version number and the stored path
    // are known to be on disk.
    EXPECT_EQ(Sql(file, "PRAGMA user_version"), std::to_string(kv::SqliteAnswerHistory::kSchemaVersion));
    EXPECT_EQ(Sql(file, "SELECT state FROM path_state"), "kept");
}

// The child stores path after path, each the number of its turn, and reports each one that Flush
// saw stored; the path read after the kill is one of those or a later one.
TEST(PathStateHistoryTest, AKilledWriterLeavesTheLatestPathItStored) {
    TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeEnds[0]);
        // Opened after the fork, in the child alone, because an SQLite connection must not be
        // carried across a fork.
        kv::SqliteAnswerHistory history(folder.path(), 2);
        for (int64_t i = 1;; ++i) {
            // The row goes in before the path of the same number, so a stored path of i implies at
            // least i rows. The last check of the test relies on this order.
            history.Append(Row(i));
            history.StorePathState(std::to_string(i));
            history.Flush();
            // Reports i only after Flush. If the report fails, _exit ends the child without
            // running the test framework's code a second time.
            if (::write(pipeEnds[1], &i, sizeof i) != sizeof i) ::_exit(1);
        }
    }
    ::close(pipeEnds[1]);
    int64_t stored = 0;
    // Ends at turn 300, or early if the child dies: the parent has closed its own write end, so
    // read then returns 0 instead of blocking.
    while (stored < 300 && ::read(pipeEnds[0], &stored, sizeof stored) == sizeof stored) {
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(pipeEnds[0]);
    ASSERT_GE(stored, 300);

    kv::SqliteAnswerHistory history(folder.path(), 3);
    const std::string state = history.PathState();
    ASSERT_FALSE(state.empty());
    // At least, not equal: the child may have stored further turns between the last number read
    // here and the kill.
    EXPECT_GE(std::stoll(state), stored);
    EXPECT_GE(static_cast<int64_t>(history.Read(0, false).size()), std::stoll(state));
}

}  // namespace
