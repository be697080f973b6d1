// The preference file on disk: typed values, exact floats, text, privacy, unreadable files, failed writes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CoreTestSupport.h"
#include "host/storage/FilePreferenceStore.h"

namespace {

using coretest::ReadText;
using coretest::TempFolder;
using coretest::WriteText;
using kv::FilePreferenceStore;
namespace fs = std::filesystem;

// Saves preferences through the store, reads them back through a new store on the same folder, and
// looks at the file itself in between. Floats are compared by their bits, because == takes -0 for
// 0 and finds NaN unequal to itself. Failed saves are made by a file system that passes calls on
// to the native one and can be told to fail at one step. Messages are checked by capturing the
// standard error stream around the calls that may write them.
uint32_t Bits(float f) { return std::bit_cast<uint32_t>(f); }

using coretest::ModeOf;
using coretest::NamesStartingWith;

// The search goes on one character after the last hit, so overlapping hits count too: "aa" is
// found twice in "aaa".
int Occurrences(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Both zeros are here because they differ in the sign bit alone. 16777216 is 2 to the 24th, from
// where neighbouring floats lie 2 apart, and the limits cover the smallest and largest magnitudes
// and the infinities, for which JSON has no number.
const std::vector<float> kFloats = {0.5f, 1.1f, 0.1f, -0.0f, 0.0f, 1.0f, 3.14159274f, 87.5f, 200.0f / 3.0f, 123456.789f,
                                    1e10f, 16777216.0f, std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::min(), std::numeric_limits<float>::max(),
                                    -std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                    -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN(),
                                    // The only finite floats (with their negatives) whose shortest text, read as a
                                    // double and narrowed, lands on the neighbouring float.
                                    7.038531e-26f, -7.038531e-26f};
const std::vector<int32_t> kInts = {
    0, 1, -1, 48, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()};
// The length 10 is given because a plain literal would end at the nul and test only "nul". The
// last string looks like a stored typed value and must still come back as text.
const std::vector<std::string> kStrings = {
    "", "Player", "Zoë 🎹 の", std::string("nul\0inside", 10), "\"quoted\" \\ back\nnew line\ttab\x01", "{\"int\": 3}"};

TEST(FilePreferenceStoreTest, TypedValuesComeBackExactlyFromTheFile) {
    TempFolder folder;
    {
        // The block ends this store before the next one is made, so the values below can come only
        // from the file.
        FilePreferenceStore store(folder.path());
        for (size_t i = 0; i < kFloats.size(); ++i) store.SetFloat("float" + std::to_string(i), kFloats[i]);
        for (size_t i = 0; i < kInts.size(); ++i) store.SetInt("int" + std::to_string(i), kInts[i]);
        for (size_t i = 0; i < kStrings.size(); ++i) store.SetString("string" + std::to_string(i), kStrings[i]);
        store.SetString("ключ 🔑", "key in another script");
        store.Flush();
    }
    FilePreferenceStore store(folder.path());
    for (size_t i = 0; i < kFloats.size(); ++i) {
        // The default 42 is not in the list, so a missing key fails the comparison instead of
        // passing by chance. The ints and strings below use defaults chosen the same way.
        const float back = store.GetFloat("float" + std::to_string(i), 42.0f);
        // A NaN only has to come back as some NaN; its exact bits are not required.
        if (std::isnan(kFloats[i]))
            EXPECT_TRUE(std::isnan(back));
        else
            EXPECT_EQ(Bits(back), Bits(kFloats[i])) << kFloats[i];
    }
    for (size_t i = 0; i < kInts.size(); ++i) EXPECT_EQ(store.GetInt("int" + std::to_string(i), 42), kInts[i]);
    for (size_t i = 0; i < kStrings.size(); ++i)
        EXPECT_EQ(store.GetString("string" + std::to_string(i), "?"), kStrings[i]);
    EXPECT_EQ(store.GetString("ключ 🔑", "?"), "key in another script");
    // The three types stay apart: a read of another type gives the default.
    EXPECT_EQ(store.GetFloat("int3", 2.5f), 2.5f);
    EXPECT_EQ(store.GetString("int3", "none"), "none");
    EXPECT_EQ(store.GetInt("float0", -7), -7);
    EXPECT_EQ(store.GetInt("string1", -7), -7);
}

TEST(FilePreferenceStoreTest, EveryFloatBitPatternSurvivesTheText) {
    // A fixed seed gives the same sample of bit patterns on each run, so a failure can be
    // repeated.
    std::mt19937 random(20240611);
    kv::MemoryPreferenceStore::Values values;
    std::vector<float> written;
    for (int i = 0; i < 200000; ++i) {
        const float f = std::bit_cast<float>(static_cast<uint32_t>(random()));
        // NaNs are left out because the comparison below is by bits, which a NaN need not keep.
        // They are about one pattern in 256, so nearly the whole sample remains.
        if (std::isnan(f)) continue;
        // Numbered by what was kept, not by i, so the keys have no gaps.
        values.emplace("k" + std::to_string(written.size()), f);
        written.push_back(f);
    }
    kv::MemoryPreferenceStore::Values back;
    std::string reason;
    // Goes through the text form alone, without a file, which keeps so large a sample quick.
    ASSERT_TRUE(FilePreferenceStore::Parse(FilePreferenceStore::Serialize(values), back, reason)) << reason;
    ASSERT_EQ(back.size(), values.size());
    // Counted and checked once, so a broken conversion gives one failure rather than thousands.
    int mismatches = 0;
    for (const auto& [key, value] : values)
        mismatches += Bits(std::get<float>(back.at(key))) != Bits(std::get<float>(value));
    EXPECT_EQ(mismatches, 0);
}

TEST(FilePreferenceStoreTest, TheFileIsReadableJsonPrivateToTheUser) {
    TempFolder base;
    // Neither level exists yet, so the store has to create both, and both must be closed to other
    // users.
    const fs::path folder = base.path() / "data" / "keyvora";
    FilePreferenceStore store(folder);
    EXPECT_EQ(ModeOf(base.path() / "data"), 0700u);
    EXPECT_EQ(ModeOf(folder), 0700u);
    store.SetInt("playerLevel", 3);
    store.SetFloat("timeBetweenTargetNotes", 1.1f);
    store.SetString("playerName", "Ada");
    store.Flush();
    EXPECT_EQ(ModeOf(store.path()), 0600u);
    EXPECT_EQ(store.path(), folder / "preferences.json");
    const std::string text = ReadText(store.path());
    // Widened to a double, 1.1f is about 1.10000002384. The file must show the short text that
    // still reads back as the same float.
    EXPECT_NE(text.find("\"timeBetweenTargetNotes\": {\"float\": 1.1}"), std::string::npos) << text;
    const auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["playerLevel"]["int"], 3);
    EXPECT_EQ(doc["values"]["playerName"]["string"], "Ada");
    EXPECT_EQ(coretest::Entries(folder), std::vector<std::string>{"preferences.json"}) << "no temporary file is left";
}

TEST(FilePreferenceStoreTest, TextThatIsNotUtf8IsStoredWithReplacementsAndTheFileStaysJson) {
    TempFolder folder;
    {
        FilePreferenceStore store(folder.path());
        // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that the following
        // space does not complete.
        store.SetString("playerName", "ok\xff\xc3 end");
        store.SetString("bad\xfekey", "value");
        store.Flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        // The replacement happens in the text written, not in the store, so the two differ until
        // the file is loaded again.
        EXPECT_EQ(store.GetString("playerName", ""), "ok\xff\xc3 end") << "memory keeps what was set";
    }
    EXPECT_TRUE(nlohmann::json::accept(ReadText(folder.path() / "preferences.json")));
    FilePreferenceStore store(folder.path());
    const std::string name = store.GetString("playerName", "");
    // Only the start and the end are checked, which leaves open how many replacement characters
    // stand for the bad bytes.
    EXPECT_TRUE(name.starts_with("ok\uFFFD")) << name;
    EXPECT_TRUE(name.ends_with(" end")) << name;
    // Keys are repaired as well, so this value is found only under its changed name.
    EXPECT_EQ(store.GetString("bad\uFFFDkey", ""), "value");
}

TEST(FilePreferenceStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
    // A readable file with level 5. Its first half makes the truncated case, and a store that took
    // anything from that half could show the 5 instead of the default 1.
    const std::string good = "{\n  \"version\": 1,\n  \"values\": {\n    \"playerLevel\": {\"int\": 5}\n  }\n}\n";
    struct Case {
        const char* what;
        std::string content;
    };
    const std::vector<Case> cases = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"garbage", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 16)},
        {"not UTF-8", "{\"version\": 1, \"values\": {\"playerName\": {\"string\": \"caf\xe9\"}}}"},
        {"not an object", "[1, 2, 3]"},
        {"no version", "{\"values\": {}}"},
        {"a later version", "{\"version\": 2, \"values\": {}}"},
        {"values not an object", "{\"version\": 1, \"values\": [1]}"},
        {"int as text", "{\"version\": 1, \"values\": {\"playerLevel\": {\"int\": \"5\"}}}"},
        {"int with a fraction", "{\"version\": 1, \"values\": {\"playerLevel\": {\"int\": 5.5}}}"},
        {"int beyond 32 bits", "{\"version\": 1, \"values\": {\"playerLevel\": {\"int\": 3000000000}}}"},
        {"float beyond 32 bits", "{\"version\": 1, \"values\": {\"x\": {\"float\": 1e300}}}"},
        {"float as a bool", "{\"version\": 1, \"values\": {\"x\": {\"float\": true}}}"},
        {"string as a number", "{\"version\": 1, \"values\": {\"x\": {\"string\": 3}}}"},
        {"unknown type", "{\"version\": 1, \"values\": {\"x\": {\"colour\": 3}}}"},
        {"two types", "{\"version\": 1, \"values\": {\"x\": {\"int\": 3, \"float\": 3}}}"},
        {"bare value", "{\"version\": 1, \"values\": {\"x\": 3}}"},
        {"a name cut short", "{\"version\": 1, \"values\": {\"playerName\": {\"string\": \"Jane Q. Priv"},
        {"a number beyond a double", "{\"version\": 1, \"values\": {\"Jane\": {\"float\": 1e400}}}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        WriteText(folder.path() / "preferences.json", c.content);
        // Capture begins before the store is made because loading happens in the constructor, and
        // it runs on past both saves so that a repeated message would be counted.
        testing::internal::CaptureStderr();
        FilePreferenceStore store(folder.path());
        EXPECT_EQ(store.GetInt("playerLevel", 1), 1);
        EXPECT_TRUE(store.values().empty());
        store.SetInt("playerLevel", 2);
        // Saving must not bring the message back nor set a second file aside; the counts of one
        // below cover the load and both flushes.
        store.Flush();
        store.Flush();
        const std::string messages = testing::internal::GetCapturedStderr();
        const auto aside = NamesStartingWith(folder.path(), "preferences.unreadable");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadText(folder.path() / aside[0]), c.content) << "kept byte for byte";
        EXPECT_EQ(Occurrences(messages, "could not be read"), 1) << messages;
        // The message says where the file broke, never what it holds.
        EXPECT_EQ(messages.find("Jane"), std::string::npos) << messages;
        // The message has to name the file kept aside, so that the user can find it.
        EXPECT_NE(messages.find(aside[0]), std::string::npos) << messages;
        // Yet another store reads level 2, so the new file is complete and readable although the
        // old one was not.
        EXPECT_EQ(FilePreferenceStore(folder.path()).GetInt("playerLevel", 0), 2) << "a new file is written beside it";
    }
}

TEST(FilePreferenceStoreTest, ALaterUnreadableFileDoesNotReplaceAnEarlierOneKeptAside) {
    TempFolder folder;
    const std::vector<std::string> contents = {"first broken", "second broken", "third broken"};
    testing::internal::CaptureStderr();
    for (const auto& content : contents) {
        WriteText(folder.path() / "preferences.json", content);
        // Made only for what its constructor does: it moves the broken file out of the way, so the
        // next round can write another under the same name.
        FilePreferenceStore store(folder.path());
    }
    testing::internal::GetCapturedStderr();
    std::vector<std::string> kept;
    for (const auto& name : NamesStartingWith(folder.path(), "preferences.unreadable"))
        kept.push_back(ReadText(folder.path() / name));
    // Compared by content in sorted order, so the test does not depend on how the kept files are
    // numbered or named.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first broken", "second broken", "third broken"}));
}

// The native file system, with one operation that can be made to fail.
class FlakyFileSystem : public kv::FileSystem {
public:
    enum class Op { None, Write, Rename, SyncFolder };
    // With None each call goes straight to the native file system. Tests change this while a store
    // is using the object.
    Op failing = Op::None;
    // The code returned by the failing step; the store's message is expected to carry its text.
    std::errc error = std::errc::no_space_on_device;
    // Counts attempts, including those made to fail.
    int writes = 0;

    std::error_code ReadFile(const fs::path& file, std::string& content) override {
        return native.ReadFile(file, content);
    }
    std::error_code WriteNewFile(const fs::path& file, std::string_view content, fs::perms perms) override {
        ++writes;
        if (failing == Op::Write) {
            // Half the content really reaches the disk before the error is returned, as on a full
            // disk, so the store has a leftover to clear away. The result of this write is
            // ignored, since the chosen error is reported in any case.
            native.WriteNewFile(file, content.substr(0, content.size() / 2), perms);  // a partial temporary file
            return std::make_error_code(error);
        }
        return native.WriteNewFile(file, content, perms);
    }
    std::error_code Rename(const fs::path& from, const fs::path& to) override {
        // A failed rename touches nothing: the new content stays under its temporary name and the
        // old file in its place.
        return failing == Op::Rename ? std::make_error_code(error) : native.Rename(from, to);
    }
    std::error_code Remove(const fs::path& file) override { return native.Remove(file); }
    std::error_code SyncFolder(const fs::path& folder) override {
        return failing == Op::SyncFolder ? std::make_error_code(error) : native.SyncFolder(folder);
    }
    std::error_code CreateFolders(const fs::path& folder, fs::perms perms) override {
        return native.CreateFolders(folder, perms);
    }
    bool Exists(const fs::path& path) override { return native.Exists(path); }
    std::error_code List(const fs::path& folder, std::vector<std::string>& names) override {
        return native.List(folder, names);
    }

private:
    // A reference to the shared native object, not owned here.
    kv::FileSystem& native = kv::FileSystem::Native();
};

TEST(FilePreferenceStoreTest, AFailedWriteKeepsTheOldFileAndTheValuesAndIsRetried) {
    struct Case {
        FlakyFileSystem::Op op;
        std::errc error;
        // A failed write is told with the temporary file's name, a failed rename with that of the
        // preference file; the colon tells the second from the first.
        const char* named;  // what the message names (the temporary file's name begins so)
    };
    const std::vector<Case> cases = {
        {FlakyFileSystem::Op::Write, std::errc::no_space_on_device, "preferences.json.tmp-"},
        {FlakyFileSystem::Op::Write, std::errc::read_only_file_system, "preferences.json.tmp-"},
        {FlakyFileSystem::Op::Rename, std::errc::permission_denied, "preferences.json:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named + std::string(": ") + std::make_error_code(c.error).message());
        TempFolder folder;
        // Declared before the store, so it is destroyed after it; the store calls it for its file
        // work.
        FlakyFileSystem flaky;
        FilePreferenceStore store(folder.path(), flaky);
        store.SetInt("playerLevel", 3);
        // The first save succeeds, so there is an old file that the failures could damage.
        store.Flush();
        const std::string before = ReadText(store.path());

        flaky.failing = c.op;
        flaky.error = c.error;
        store.SetInt("playerLevel", 4);
        store.SetString("playerName", "Lin");
        testing::internal::CaptureStderr();
        store.Flush();
        // A new value between the two failed saves shows that the store goes on taking changes,
        // and that a further change does not start a new message.
        store.SetInt("playerLevel", 5);
        store.Flush();
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.lastFlushSucceeded());
        EXPECT_EQ(ReadText(store.path()), before) << "the old file is untouched";
        // The half-written or unrenamed temporary file is gone again, even though the save failed.
        EXPECT_EQ(coretest::Entries(folder.path()), std::vector<std::string>{"preferences.json"});
        EXPECT_EQ(store.GetInt("playerLevel", 0), 5);
        EXPECT_EQ(store.GetString("playerName", ""), "Lin");
        EXPECT_EQ(Occurrences(messages, "could not save"), 1) << "one message for the episode: " << messages;
        EXPECT_NE(messages.find((folder.path() / c.named).string()), std::string::npos) << messages;
        EXPECT_NE(messages.find(std::make_error_code(c.error).message()), std::string::npos) << messages;

        flaky.failing = FlakyFileSystem::Op::None;
        // Nothing was set since the last failure, yet this flush must write: a failed save leaves
        // the changes pending. A new store then finds level 5 on disk.
        store.Flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_EQ(FilePreferenceStore(folder.path()).GetInt("playerLevel", 0), 5);

        flaky.failing = c.op;
        // A change is needed here, since after the successful save a flush would have nothing to
        // write and so nothing to fail at.
        store.SetInt("playerLevel", 6);
        testing::internal::CaptureStderr();
        store.Flush();
        EXPECT_EQ(Occurrences(testing::internal::GetCapturedStderr(), "could not save"), 1)
            << "a new episode is told again";
    }
}

// Whatever stands at a temporary file's name (a link planted by someone else, a folder, an old
// temporary file) neither receives the save nor blocks it, and what a killed save left is removed.
TEST(FilePreferenceStoreTest, WhatStandsAtATemporaryNameNeitherTakesNorBlocksTheSave) {
    struct Case {
        const char* name;
        // Puts the obstacle at the given name; victim is a file in another folder that a link can
        // point to.
        std::function<void(const fs::path& at, const fs::path& victim)> plant;
    };
    const std::vector<Case> cases = {
        {"a link to another file", [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim, at); }},
        {"a link to a missing file",
         [](const fs::path& at, const fs::path& victim) { fs::create_symlink(victim.string() + ".new", at); }},
        {"a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
        {"a file", [](const fs::path& at, const fs::path&) { WriteText(at, "half a sa"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, elsewhere;
        const fs::path victim = elsewhere.path() / "victim";
        WriteText(victim, "not yours");
        // Made read-only (0444) so that a change of permissions through the link would show as
        // well as a change of content.
        fs::permissions(victim, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        {
            // Leaves a good file with the old name, so the check for the new one shows that the
            // later save really took its place.
            FilePreferenceStore store(folder.path());
            store.SetString("playerName", "Old");
            store.Flush();
        }
        c.plant(folder.path() / "preferences.json.tmp", victim);
        // Planted before this store is made, so its start meets the obstacle and its save comes
        // after.
        FilePreferenceStore store(folder.path());
        store.SetString("playerName", "New");
        testing::internal::CaptureStderr();
        store.Flush();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_EQ(ReadText(victim), "not yours");
        EXPECT_EQ(ModeOf(victim), 0444u);
        // Writing through the link to a missing file would have created this one.
        EXPECT_FALSE(fs::exists(victim.string() + ".new"));
        EXPECT_EQ(FilePreferenceStore(folder.path()).GetString("playerName", ""), "New");
        // A folder is left where it stands, while links and plain files are removed. Removing a
        // link leaves its target alone, as the checks on the victim show.
        const bool folderStays = std::string(c.name) == "a folder";
        EXPECT_EQ(NamesStartingWith(folder.path(), "preferences.json.tmp").size(), folderStays ? 1u : 0u)
            << "a temporary name left by an earlier save is cleared at the start";
    }
}

TEST(FilePreferenceStoreTest, AFlushWithNothingChangedWritesNothing) {
    TempFolder folder;
    // Never told to fail; it serves to count the writes.
    FlakyFileSystem counting;
    FilePreferenceStore store(folder.path(), counting);
    store.Flush();
    EXPECT_EQ(counting.writes, 0) << "nothing to write yet";
    store.SetInt("playerLevel", 2);
    store.SetFloat("zero", 0.0f);
    store.Flush();
    // Setting the value it already has is no change, so the second flush adds no write and the
    // count stays at 1.
    store.SetInt("playerLevel", 2);
    store.Flush();
    EXPECT_EQ(counting.writes, 1);
    // The two zeros are equal under ==, so the store has to tell them apart by more than that, or
    // the sign would never reach the file.
    store.SetFloat("zero", -0.0f);
    store.Flush();
    EXPECT_EQ(counting.writes, 2) << "-0 is another value than 0";
    // Shares the counter with the first store, so a needless save after loading would raise it to
    // 3.
    FilePreferenceStore reopened(folder.path(), counting);
    reopened.Flush();
    EXPECT_EQ(counting.writes, 2) << "a loaded file is already on disk";
}

}  // namespace
