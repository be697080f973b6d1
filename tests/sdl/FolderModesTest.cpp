// Folders and pictures the app makes for the player are private to the user, whatever the umask.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/storage/FilePreferenceStore.h"
#include "host/headless/PngFile.h"
#include "host/sdl/AppFolders.h"
#include "host/sdl/SdlScreenCapture.h"

namespace {

namespace fs = std::filesystem;

// Creates folders and pictures under a scratch folder with nothing masked by the umask, then reads
// their permission bits back, so a private mode can only come from the code that made them. The
// fixture redirects the environment before the folders are resolved and restores it afterwards.
// ModeOf looks at the entry itself, not at a link's target, and drops the file type bits.
unsigned ModeOf(const fs::path& path) {
    struct stat info{};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// A scratch folder, the umask set to 000 (the worst a player's shell can have), and the
// environment's folders pointed inside the scratch folder; all restored at the end.
class FolderModesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "keyvora-modes-XXXXXX").string();
        // mkdtemp writes the real name over the X's in the pattern, so root is taken only
        // afterwards.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        root = pattern;
        oldMask = ::umask(0);
        for (const char* name : kVariables) {
            const char* value = std::getenv(name);
            // An unset variable is kept as nullopt, apart from one set to an empty string, so each
            // can be put back exactly.
            saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
        ::unsetenv("KEYVORA_DATA_DIR");
        ::setenv("XDG_DATA_HOME", (root / "share" / "deep").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", (root / "cache" / "deep").c_str(), 1);
    }
    void TearDown() override {
        ::umask(oldMask);
        // Counts what was saved, not the names: if SetUp stopped before saving, no variable is
        // touched.
        for (size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                ::setenv(kVariables[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(kVariables[i]);
        }
        fs::remove_all(root);
    }
    // Every folder below the scratch folder on the way to `folder`.
    std::vector<fs::path> Created(const fs::path& folder) const {
        std::vector<fs::path> folders;
        // Walks upwards and leaves out the scratch folder itself: root/given/data yields data,
        // then given. The second condition ends the walk at the filesystem root if the folder lies
        // elsewhere.
        for (fs::path at = folder; at != root && at.has_relative_path(); at = at.parent_path()) folders.push_back(at);
        return folders;
    }

    static constexpr const char* kVariables[] = {"KEYVORA_DATA_DIR", "XDG_DATA_HOME", "XDG_CACHE_HOME"};
    fs::path root;
    // The value TearDown sets if SetUp stops before it has read the real one.
    mode_t oldMask = 022;
    std::vector<std::optional<std::string>> saved;
};

TEST_F(FolderModesTest, EveryFolderMadeForTheDataOrTheCacheIsTheUsersOnly) {
    std::vector<fs::path> made;
    const kv::AppFolders overridden = kv::AppFolders::Resolve(root / "given" / "data");
    // An empty path means no override, so these folders come from the XDG variables, whose missing
    // parents must be made private too.
    const kv::AppFolders own = kv::AppFolders::Resolve({});
    kv::FilePreferenceStore store(root / "headless" / "data");
    for (const auto& folder : {overridden.data, overridden.cache, own.data, own.cache, store.folder()})
        for (const auto& f : Created(folder)) made.push_back(f);
    // Guards against a loop that passes because it had almost nothing to check; a parent shared by
    // two folders is counted twice.
    ASSERT_GT(made.size(), 8u);
    for (const auto& folder : made) {
        ASSERT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(ModeOf(folder), 0700u) << folder;
    }
}

TEST_F(FolderModesTest, ScreenshotsAndSharedPicturesAreTheUsersOnly) {
    kv::Picture picture;
    picture.width = 2;
    picture.height = 2;
    // Two by two pixels at three bytes each make 12.
    picture.rgb.assign(12, 200);
    ASSERT_TRUE(kv::SdlScreenCapture::SavePng(picture, root / "shot.png"));
    ASSERT_TRUE(kv::WritePngFile(picture, root / "headless.png"));
    EXPECT_EQ(ModeOf(root / "shot.png"), 0600u);
    EXPECT_EQ(ModeOf(root / "headless.png"), 0600u);
}

}  // namespace
