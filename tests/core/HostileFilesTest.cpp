// Hostile and damaged files where the stores write, on the real file system: the preference file, the
// data folder's lock and the shared picture. Each is set aside untouched, or written around, and the app starts.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "host/storage/DataFolderLock.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/storage/FileSystem.h"

namespace {

using coretest::NamesStartingWith;
using coretest::ReadText;
using coretest::TempFolder;
using coretest::WriteText;
using kv::FilePreferenceStore;
namespace fs = std::filesystem;

const std::string kGood =
    "{\n  \"version\": 1,\n  \"values\": {\n    \"playerLevel\": {\"int\": 3},\n"
    "    \"playerName\": {\"string\": \"Ada\"},\n    \"volume\": {\"float\": 0.5}\n  }\n}\n";

std::string WithValue(const std::string& entry) {
    return "{\"version\": 1, \"values\": {\"playerLevel\": {\"int\": 3}, " + entry + "}}";
}

std::string FlipBit(std::string text, size_t byte, int bit) {
    text[byte] = static_cast<char>(text[byte] ^ (1 << bit));
    return text;
}

// Content that no store may load: numbers beyond a double, bytes after the value, wrong types,
// truncations and bit flips of a good file.
std::vector<std::pair<std::string, std::string>> UnreadableTexts() {
    std::vector<std::pair<std::string, std::string>> cases = {
        {"1e400 as a float", WithValue("\"volume\": {\"float\": 1e400}")},
        {"-1e400 as a float", WithValue("\"volume\": {\"float\": -1e400}")},
        {"1e999 under a key nobody reads", WithValue("\"unused\": {\"float\": 1e999}")},
        {"1e400 as the version", "{\"version\": 1e400, \"values\": {}}"},
        {"a 5000-digit integer", WithValue("\"playerLevel\": {\"int\": " + std::string(5000, '9') + "}")},
        {"a NUL byte before more text", kGood.substr(0, kGood.size() - 2) + std::string(1, '\0') + "}\n"},
        {"a NUL byte after the value", kGood + std::string(1, '\0') + "{\"more\": 1}"},
        {"a second value after the first", kGood + "{}"},
        {"text after the value", kGood + "trailing"},
        {"an int as text", WithValue("\"a\": {\"int\": \"3\"}")},
        {"a fraction as an int", WithValue("\"a\": {\"int\": 1.5}")},
        {"an int beyond 32 bits", WithValue("\"a\": {\"int\": 2147483648}")},
        {"a bool as a float", WithValue("\"a\": {\"float\": true}")},
        {"a float beyond a float", WithValue("\"a\": {\"float\": 1e39}")},
        {"two types in one value", WithValue("\"a\": {\"int\": 1, \"string\": \"x\"}")},
        {"an unknown type", WithValue("\"a\": {\"double\": 1}")},
        {"values as a list", "{\"version\": 1, \"values\": []}"},
        {"version 2", "{\"version\": 2, \"values\": {}}"},
        {"not UTF-8", WithValue("\"a\": {\"string\": \"\xff\xfe\"}")},
        {"empty", ""},
    };
    for (size_t length : {1, 10, 30, 60, 100})
        cases.push_back({"cut to " + std::to_string(length) + " bytes", kGood.substr(0, length)});
    for (size_t byte : {0, 5, 18, 40, 61})
        cases.push_back({"bit flipped in byte " + std::to_string(byte), FlipBit(kGood, byte, byte % 7)});
    return cases;
}

// Each damaged file is moved aside byte for byte and the store starts empty; the next save makes
// a good file again.
TEST(HostileFilesTest, UnreadableContentIsSetAsideByteForByte) {
    for (const auto& [name, text] : UnreadableTexts()) {
        SCOPED_TRACE(name);
        TempFolder folder;
        WriteText(folder.path() / FilePreferenceStore::kFileName, text);
        testing::internal::CaptureStderr();
        FilePreferenceStore store(folder.path());
        const std::string messages = testing::internal::GetCapturedStderr();
        if (name.starts_with("bit flipped") && store.setAsidePath().empty()) {
            // A flip inside a name or a digit can leave another good file.
            EXPECT_TRUE(messages.empty()) << messages;
            continue;
        }
        EXPECT_TRUE(store.values().empty());
        ASSERT_FALSE(store.setAsidePath().empty()) << messages;
        EXPECT_EQ(ReadText(store.setAsidePath()), text);
        EXPECT_NE(messages.find("could not be read"), std::string::npos) << messages;
        store.SetInt("playerLevel", 4);
        store.Flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_EQ(FilePreferenceStore(folder.path()).GetInt("playerLevel", 0), 4);
    }
}

// Something that is not a regular file of a sane size stands where the file goes: the start does
// not block or read without end, and the thing is set aside as it is (a link as a link).
TEST(HostileFilesTest, SpecialFilesAreSetAsideWithoutBeingRead) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& file, const fs::path& outside)> plant;
        bool link;
    };
    const std::vector<Case> cases = {
        {"a FIFO", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a link to /dev/zero", [](const fs::path& file, const fs::path&) { fs::create_symlink("/dev/zero", file); },
         true},
        {"a link to a good file elsewhere",
         [](const fs::path& file, const fs::path& outside) {
             WriteText(outside, kGood);
             fs::create_symlink(outside, file);
         },
         true},
        {"a dangling link", [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside, file); },
         true},
        {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, false},
        {"a file of 17 MB",
         [](const fs::path& file, const fs::path&) { WriteText(file, std::string(17 << 20, ' ') + kGood); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder, elsewhere;
        const fs::path file = folder.path() / FilePreferenceStore::kFileName;
        const fs::path outside = elsewhere.path() / "target.json";
        c.plant(file, outside);
        const bool hadTarget = fs::exists(outside);
        testing::internal::CaptureStderr();
        FilePreferenceStore store(folder.path());
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(store.values().empty());
        ASSERT_FALSE(store.setAsidePath().empty()) << messages;
        EXPECT_EQ(fs::is_symlink(store.setAsidePath()), c.link);
        if (c.link) {
            EXPECT_EQ(fs::read_symlink(store.setAsidePath()), c.name == "a link to /dev/zero" ? "/dev/zero" : outside);
        }
        EXPECT_EQ(hadTarget ? ReadText(outside) : "", hadTarget ? kGood : "") << "the target is untouched";
        store.SetInt("playerLevel", 4);
        store.Flush();
        EXPECT_TRUE(store.lastFlushSucceeded());
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(FilePreferenceStore(folder.path()).GetInt("playerLevel", 0), 4);
    }
}

// Data folders that cannot hold the file: the values stay in memory and nothing outside is written.
TEST(HostileFilesTest, AFolderThatCannotBeMadeKeepsTheValuesInMemory) {
    TempFolder folder;
    WriteText(folder.path() / "plain", "x");
    const std::vector<fs::path> folders = {folder.path() / "plain", folder.path() / "plain" / "below"};
    for (const auto& data : folders) {
        SCOPED_TRACE(data.string());
        testing::internal::CaptureStderr();
        FilePreferenceStore store(data);
        store.SetInt("playerLevel", 4);
        store.Flush();
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(store.lastFlushSucceeded());
        EXPECT_EQ(store.GetInt("playerLevel", 0), 4);
        EXPECT_NE(messages.find(data.string()), std::string::npos) << messages;
        EXPECT_EQ(ReadText(folder.path() / "plain"), "x");
    }
}

// What can stand where a store's file goes, each made at `file`; `outside` is a file elsewhere
// that a link may point to (made with `kOutside` when the case needs it to exist).
struct Planted {
    std::string name;
    std::function<void(const fs::path& file, const fs::path& outside)> plant;
    bool link;
};

const std::string kOutside = "someone else's file\n";

std::vector<Planted> PlantedThings() {
    return {
        {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, false},
        {"a FIFO", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a link to a file elsewhere",
         [](const fs::path& file, const fs::path& outside) {
             WriteText(outside, kOutside);
             fs::create_symlink(outside, file);
         },
         true},
        {"a dangling link", [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside, file); },
         true},
    };
}

// A lock file that cannot be locked would let two instances share the folder: what stands there is
// moved aside as it is and the guard holds.
TEST(HostileFilesTest, ALockFileThatIsNotARegularFileIsSetAsideAndTheGuardHolds) {
    for (const auto& c : PlantedThings()) {
        SCOPED_TRACE(c.name);
        TempFolder folder, elsewhere;
        const fs::path outside = elsewhere.path() / "target";
        c.plant(folder.path() / kv::DataFolderLock::kFileName, outside);
        const bool hadTarget = fs::exists(outside);
        testing::internal::CaptureStderr();
        const kv::DataFolderLock first(folder.path());
        const kv::DataFolderLock second(folder.path());
        const std::string messages = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(first.held()) << first.problem();
        EXPECT_TRUE(second.inUse()) << second.problem();
        const auto keptAs = NamesStartingWith(folder.path(), "keyvora.unreadable-");
        ASSERT_EQ(keptAs.size(), 1u) << messages;
        EXPECT_EQ(fs::is_symlink(folder.path() / keptAs[0]), c.link);
        EXPECT_NE(messages.find("was not a regular file"), std::string::npos) << messages;
        EXPECT_EQ(hadTarget ? ReadText(outside) : "", hadTarget ? kOutside : "") << "the target is untouched";
    }
}

// The picture goes to a new file of a name nobody can plant before, renamed over the old one: a
// link or FIFO at the old temporary name or at the picture's own is neither followed nor waited on.
TEST(HostileFilesTest, APictureIsWrittenThroughNoPlantedFile) {
    for (const char* at : {"sharedimg.png.partial", "sharedimg.png"}) {
        for (const auto& c : PlantedThings()) {
            if (c.name == "a folder" && std::string(at) == "sharedimg.png") continue;  // a rename cannot replace it
            SCOPED_TRACE(std::string(at) + " is " + c.name);
            TempFolder folder, elsewhere;
            const fs::path outside = elsewhere.path() / "target";
            const fs::path picture = folder.path() / "sharedimg.png";
            c.plant(folder.path() / at, outside);
            const bool hadTarget = fs::exists(outside);
            ASSERT_FALSE(kv::ReplaceFileWhole(picture, "PNG bytes", fs::perms::owner_read | fs::perms::owner_write));
            EXPECT_FALSE(fs::is_symlink(picture));
            EXPECT_EQ(ReadText(picture), "PNG bytes");
            EXPECT_EQ(hadTarget ? ReadText(outside) : "", hadTarget ? kOutside : "") << "the target is untouched";
            const auto partials = NamesStartingWith(folder.path(), "sharedimg.png.partial");
            EXPECT_EQ(partials.size(), std::string(at) == "sharedimg.png.partial" ? 1u : 0u) << "no temporary is left";
        }
    }
}

}  // namespace
