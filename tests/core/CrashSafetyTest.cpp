// The preference file survives a process killed at any moment while it saves.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "CoreTestSupport.h"
#include "host/storage/FilePreferenceStore.h"

namespace {

constexpr int kKeys = 150;
constexpr int kCycles = 200;

// Every value of state n is derived from n, so a file mixing two states is detected.
void WriteState(kv::PreferenceStore& store, int n) {
    store.SetInt("state", n);
    for (int k = 0; k < kKeys; ++k) {
        const std::string suffix = std::to_string(k);
        store.SetInt("int_" + suffix, n * 1000 + k);
        store.SetFloat("float_" + suffix, static_cast<float>(n) + static_cast<float>(k) / 7.0f);
        store.SetString("string_" + suffix,
                        "state " + std::to_string(n) + " key " + suffix + " " + std::string(k % 40, '~'));
    }
}

// The number of keys of the file whose value is not that of its state.
int Mismatches(const kv::PreferenceStore& store, int n) {
    if (n == 0) return store.HasKey("int_0") ? 1 : 0;  // nothing saved yet: the file is empty or absent
    kv::MemoryPreferenceStore expected;
    WriteState(expected, n);
    int wrong = 0;
    for (const auto& [key, value] : expected.values()) {
        if (const auto* i = std::get_if<int32_t>(&value))
            wrong += store.GetInt(key, -1) != *i;
        else if (const auto* f = std::get_if<float>(&value))
            wrong += store.GetFloat(key, -1) != *f;
        else
            wrong += store.GetString(key, "?") != std::get<std::string>(value);
    }
    return wrong;
}

int TemporaryFiles(const std::filesystem::path& folder) {
    int count = 0;
    for (const auto& name : coretest::Entries(folder)) count += name.starts_with("preferences.json.tmp");
    return count;
}

// The child: saves state after state, continuing from the state on disk, and reports each one
// that Flush completed on the pipe. Runs until it is killed.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int reportFd) {
    kv::FilePreferenceStore store(folder);
    for (int n = store.GetInt("state", 0) + 1;; ++n) {
        WriteState(store, n);
        store.Flush();
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(3);
    }
}

// The time one state takes to save on this disk (the fastest of a few: the first fsyncs in a
// new folder are slow), so that the kills fall across whole saves.
std::chrono::microseconds TimeOfOneSave() {
    coretest::TempFolder scratch;
    kv::FilePreferenceStore store(scratch.path());
    auto fastest = std::chrono::microseconds::max();
    for (int n = 1; n <= 8; ++n) {
        const auto start = std::chrono::steady_clock::now();
        WriteState(store, n);
        store.Flush();
        fastest = std::min(
            fastest, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    }
    return fastest;
}

// The highest state the child reported complete, or `last` if it reported none.
int DrainReports(int fd, int last) {
    int n = 0;
    while (::read(fd, &n, sizeof n) == sizeof n) last = std::max(last, n);
    return last;
}

TEST(CrashSafetyTest, AProcessKilledWhileSavingLeavesTheOldOrTheNewCompleteFile) {
    coretest::TempFolder folder;
    const auto saveTime = TimeOfOneSave();
    std::mt19937 random(7340);
    // From a kill before the child has loaded to one after several saves.
    std::uniform_int_distribution<long> delayMicros(0, 2000 + 6 * saveTime.count());
    int confirmed = 0;  // the newest state known to be complete on disk
    int newerThanReported = 0, exactlyReported = 0, temporaryLeft = 0;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        SCOPED_TRACE("cycle " + std::to_string(cycle));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveForever(folder.path(), fds[1]);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child stopped by itself: " << status;
        const int reported = DrainReports(fds[0], confirmed);
        ::close(fds[0]);

        temporaryLeft += TemporaryFiles(folder.path()) > 0;
        testing::internal::CaptureStderr();
        kv::FilePreferenceStore store(folder.path());
        const std::string messages = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(messages.empty()) << messages;
        ASSERT_TRUE(store.setAsidePath().empty());
        ASSERT_EQ(TemporaryFiles(folder.path()), 0) << "a killed save's temporary file is cleared at the next start";
        const int onDisk = store.GetInt("state", 0);
        // Flush had returned for `reported`; the child may have renamed the next one in before it died.
        ASSERT_GE(onDisk, reported);
        ASSERT_LE(onDisk, reported + 1);
        ASSERT_EQ(Mismatches(store, onDisk), 0) << "state " << onDisk << " is mixed or truncated";
        (onDisk == reported ? exactlyReported : newerThanReported) += 1;
        confirmed = onDisk;
    }
    EXPECT_GT(confirmed, 0) << "no child lived long enough to save";
    std::cout << "[ kill cycles ] one save takes " << saveTime.count() << " us; " << kCycles << " cycles, " << confirmed
              << " states saved in all; file held the last "
              << "reported state " << exactlyReported << " times, a newer complete state " << newerThanReported
              << " times; a temporary file was left by " << temporaryLeft << " kills; no file lost or mixed\n";
    RecordProperty("kill_cycles", kCycles);
    RecordProperty("states_saved", confirmed);
}

}  // namespace
