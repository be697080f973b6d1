// Hostile files and settings around the desktop's own files: the analytics file and the app's folders.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "host/sdl/AppFolders.h"
#include "host/sdl/JsonLinesAnalytics.h"

namespace {

namespace fs = std::filesystem;

// Puts links, FIFOs, folders, loose permissions and odd environment values where the app expects
// its own files, then checks what it leaves behind. Each test works in a TempDir, deleted with its
// contents at the end of the scope, and ScopedVariable puts the environment back the same way. The
// helpers look at entries without following links where the difference matters, so a link can be
// told from its target.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "keyvora-hostile-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempDir() { fs::remove_all(path_); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// A file that is missing or cannot be opened reads as an empty string.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Uses lstat, so a link would report its own mode. On failure the zeroed struct gives 0 and the
// test is marked as failed.
unsigned ModeOf(const fs::path& path) {
    struct stat info{};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Matches on names alone, so links, dangling ones included, and folders are found as well as
// files. The order is whatever the directory gives.
std::vector<std::string> NamesStartingWith(const fs::path& folder, const std::string& prefix) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(prefix)) names.push_back(entry.path().filename().string());
    return names;
}

// An environment variable set (or unset) for the test's scope, then put back.
class ScopedVariable {
public:
    // A null value unsets the variable, while "" sets it to empty; the two are different cases for
    // the code under test. The name is kept as a pointer, so it must outlive this object, as a
    // literal does.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may not survive the setenv
        // below.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

const std::string kOutside = "someone else's file\n";

// A FIFO at the name would block the window's thread in open(); a link, folder or FIFO is set
// aside as it is and the event goes to a new file.
TEST(HostileDesktopFiles, WhatIsNotARegularFileAtTheAnalyticsNameIsSetAside) {
    const struct {
        const char* name;
        // Puts the obstacle at the analytics name; the second path is a place in another folder
        // for links to point to.
        std::function<void(const fs::path& file, const fs::path& outside)> plant;
        bool link;
    } cases[] = {
        {"a FIFO", [](const fs::path& file, const fs::path&) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
        {"a folder", [](const fs::path& file, const fs::path&) { fs::create_directory(file); }, false},
        {"a link to a file elsewhere",
         [](const fs::path& file, const fs::path& outside) {
             std::ofstream(outside) << kOutside;
             fs::create_symlink(outside, file);
         },
         true},
        {"a dangling link", [](const fs::path& file, const fs::path& outside) { fs::create_symlink(outside, file); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Link targets live in a folder of their own, so they cannot be mistaken for something set
        // aside.
        TempDir folder, elsewhere;
        const fs::path file = folder.path() / "analytics.jsonl";
        const fs::path outside = elsewhere.path() / "target";
        c.plant(file, outside);
        // Noted before the analytics run. Only the row with a real target has text to compare at
        // the end; the others compare empty with empty.
        const bool hadTarget = fs::exists(outside);
        testing::internal::CaptureStderr();
        kv::JsonLinesAnalytics analytics(file);
        analytics.ScreenVisit("Menu");
        // The second visit must carry on in the new file. Were the name set aside again, two kept
        // entries would be found below.
        analytics.ScreenVisit("Stats");
        const std::string messages = testing::internal::GetCapturedStderr();
        // symlink_status does not follow links, so a link to a regular file would fail here.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_NE(Read(file).find("\"Stats\""), std::string::npos);
        const auto keptAs = NamesStartingWith(folder.path(), "analytics.unreadable-");
        ASSERT_EQ(keptAs.size(), 1u) << messages;
        // The link itself must have been moved, not replaced by a copy of what it points to.
        EXPECT_EQ(fs::is_symlink(folder.path() / keptAs[0]), c.link);
        EXPECT_EQ(hadTarget ? Read(outside) : "", hadTarget ? kOutside : "") << "the target is untouched";
    }
}

// The cap holds whatever stands at the older file's name, and a rolled file is the user's only.
TEST(HostileDesktopFiles, TheAnalyticsCapHoldsAndARolledFileIsPrivate) {
    TempDir folder;
    const fs::path file = folder.path() / "analytics.jsonl";
    const fs::path older = kv::JsonLinesAnalytics::OlderFile(file);
    // A folder with something in it stands where the rolled file must go; a plain rename of a file
    // cannot replace it.
    fs::create_directory(older);
    std::ofstream(older / "inside") << "kept";
    // 301 bytes with the newline, under the cap of 400, so the file is accepted as it is and has
    // to roll later.
    std::ofstream(file) << std::string(300, 'x') << '\n';
    // Starts as 0644, so the 0600 checked at the end cannot be left over from the start.
    fs::permissions(file,
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
    constexpr std::uintmax_t kMax = 400;
    testing::internal::CaptureStderr();
    kv::JsonLinesAnalytics analytics(file, kMax);
    // The visit names alone add 10 × 6 + 20 × 7 = 200 bytes, and 301 + 200 is over 400, so at
    // least one roll is certain whatever else a line holds.
    for (int i = 0; i < 30; ++i) analytics.ScreenVisit("Visit" + std::to_string(i));
    testing::internal::GetCapturedStderr();
    EXPECT_LE(fs::file_size(file), kMax);
    ASSERT_TRUE(fs::is_regular_file(older));
    EXPECT_LE(fs::file_size(older), kMax);
    EXPECT_EQ(ModeOf(older), 0600u);
    const auto keptAs = NamesStartingWith(folder.path(), "analytics.old.unreadable-");
    // Only the folder is set aside. Later rolls find a regular file at the older name and must not
    // pile up further copies.
    ASSERT_EQ(keptAs.size(), 1u);
    EXPECT_EQ(Read(folder.path() / keptAs[0] / "inside"), "kept");
}

// A cache folder that is a link is the player's own doing: what it points to keeps its mode.
TEST(HostileDesktopFiles, ALinkedCacheFolderIsNotFollowedToBeMadePrivate) {
    TempDir temp;
    const fs::path target = temp.path() / "shared";
    fs::create_directories(temp.path() / "data");
    fs::create_directory(target);
    // Set explicitly, because the mode create_directory gives depends on the umask.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::create_symlink(target, temp.path() / "data" / "cache");
    // Called for its effect on the folders; the link stands at the name used for the cache below
    // the data folder.
    kv::AppFolders::Resolve(temp.path() / "data");
    EXPECT_EQ(ModeOf(target), 0755u);
}

// An empty XDG_DATA_HOME means unset: the data go below the home folder, not to /Keyvora.
TEST(HostileDesktopFiles, AnEmptyXdgDataHomeMeansTheHomeFolders) {
    TempDir temp;
    // Cleared so that an override in the tester's own environment cannot decide the data folder.
    const ScopedVariable data("KEYVORA_DATA_DIR", nullptr);
    const ScopedVariable xdgData("XDG_DATA_HOME", "");
    // Cache and home both point into the temporary folder, so the tester's real folders are left
    // alone. These objects are declared after temp, so the variables are restored before it is
    // deleted.
    const ScopedVariable xdgCache("XDG_CACHE_HOME", (temp.path() / "cache").c_str());
    const ScopedVariable home("HOME", temp.path().c_str());
    const auto folders = kv::AppFolders::Resolve({});
    // Both sides are normalised before comparing. The empty last part gives the expected path a
    // trailing separator, so the data folder must end in one too.
    EXPECT_EQ(folders.data.lexically_normal(),
              (temp.path() / ".local" / "share" / "Keyvora" / "Keyvora" / "").lexically_normal());
}

}  // namespace
