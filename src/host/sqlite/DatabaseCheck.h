// SQLite's full integrity check of a database, on a connection and a thread of its own.
#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace kv {

// Reading every page of a large history takes a while (a third of a second at 900,000 answers);
// run beside the writer, it holds up no answer. Until the check has passed, nothing reaches the
// file it is checking; once it has, this connection checkpoints the WAL that grew meanwhile,
// beside the writer too.
class DatabaseCheck {
public:
    enum class Outcome { Running, Passed, Failed, Unknown };

    // Starts the check of the database at `file`. `ended` is called on the check's thread once
    // the outcome is known; `before` (if any) first, on that thread, before the check reads.
    DatabaseCheck(std::filesystem::path file, std::function<void()> ended, std::function<void()> before = {});
    // Interrupts a check still running (its outcome is then Unknown) and waits for its thread.
    ~DatabaseCheck();
    DatabaseCheck(const DatabaseCheck&) = delete;
    DatabaseCheck& operator=(const DatabaseCheck&) = delete;

    Outcome outcome();
    // Why it failed, or could not tell.
    std::string reason();

private:
    void Run(const std::function<void()>& before);
    void Check(sqlite3* db);
    void End(Outcome outcome, std::string reason);

    const std::filesystem::path file_;
    const std::function<void()> ended_;
    std::mutex mutex_;  // all below but the thread
    sqlite3* db_ = nullptr;
    Outcome outcome_ = Outcome::Running;
    std::string reason_;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace kv
