// Where the app looks for its assets: the build tree, an install wherever its prefix is, the override.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/sdl/AppFolders.h"

namespace {

namespace fs = std::filesystem;

// Lays out a throwaway prefix in the temporary folder and checks which asset folder is chosen from
// the program's place in it. The first test calls `FindAssets` directly with tables present or
// absent; the second runs a copy of the real program and reads its error output. A folder counts
// as assets once it holds `Localization.json`. Both tests rely on `SetUp` for a fresh `bin`
// folder, and the tree is removed after each.
class AssetLookup : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders; a
        // leftover under the same id is cleared next.
        root_ = fs::temp_directory_path() / ("keyvora-assets-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(bin());
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path bin() const { return root_ / "usr" / "bin"; }
    fs::path buildTree() const { return bin() / "assets"; }
    fs::path installed() const { return root_ / "usr" / "share" / "keyvora"; }
    fs::path other() const { return root_ / "other"; }

    static void MakeAssets(const fs::path& folder) {
        fs::create_directories(folder);
        // The temporary stream closes at the end of the statement, so the file is on disk before
        // the lookup runs.
        std::ofstream(folder / "Localization.json") << "{}";
    }

    fs::path root_;
};

TEST_F(AssetLookup, TakesTheFirstPlaceHoldingTheTableAndNamesEveryPlaceWhenNoneDoes) {
    // Separate bits, so that `present` can name several places at once; `kBuildTree | kInstalled`
    // is 3.
    enum Place { kBuildTree = 1, kInstalled = 2, kOther = 4 };
    struct Case {
        const char* what;
        int present;
        bool overridden;
        Place expected;
        bool warns;
    };
    // Without an override the build tree comes before the install, and its path is also the answer
    // when neither has the table. An override is final: it is returned even when empty, with a
    // warning, though both other places would do.
    const Case cases[] = {
        {"build tree", kBuildTree, false, kBuildTree, false},
        {"install", kInstalled, false, kInstalled, false},
        {"both: the build tree wins", kBuildTree | kInstalled, false, kBuildTree, false},
        {"none: the build tree's place", 0, false, kBuildTree, true},
        {"an override wins", kBuildTree | kInstalled | kOther, true, kOther, false},
        {"an empty override is no fallback", kBuildTree | kInstalled, true, kOther, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(buildTree());
        fs::remove_all(installed());
        fs::remove_all(other());
        fs::create_directories(buildTree());  // a folder without the table does not count
        if (c.present & kBuildTree) MakeAssets(buildTree());
        if (c.present & kInstalled) MakeAssets(installed());
        if (c.present & kOther) MakeAssets(other());
        const fs::path expected = c.expected == kBuildTree   ? buildTree()
                                  : c.expected == kInstalled ? installed()
                                                             : other();

        std::ostringstream err;
        // An empty path stands for no override.
        EXPECT_EQ(kv::AppFolders::FindAssets(bin(), c.overridden ? other() : fs::path(), err), expected);
        if (!c.warns) {
            EXPECT_EQ(err.str(), "");
        } else if (c.overridden) {
            // The warning names the override alone, since no other place was considered; without
            // one, both places must be listed in the order tried.
            EXPECT_NE(err.str().find("KEYVORA_ASSETS_DIR names:\n  " + other().string() + "\n"), std::string::npos)
                << err.str();
        } else {
            EXPECT_NE(err.str().find("\n  " + buildTree().string() + "\n  " + installed().string() + "\n"),
                      std::string::npos)
                << err.str();
        }
    }
}

// The program itself, copied into a prefix: it runs from there with the assets installed beside
// it, and without them says where it looked.
TEST_F(AssetLookup, ACopiedProgramFindsItsPrefixOrSaysWhereItLooked) {
    fs::remove_all(buildTree());
    fs::copy_file(KEYVORA_BINARY, bin() / "keyvora");
    const auto run = [&] {
        const fs::path log = root_ / "stderr.txt";
        // Both variables are dropped from the environment, since a value set for the test run
        // would bypass the lookup. The change of folder puts the relative `shot.png` under the
        // root, and the quotes keep paths with spaces whole.
        const std::string command = "cd '" + root_.string() + "' && env -u KEYVORA_ASSETS_DIR -u KEYVORA_DATA_DIR '" +
                                    (bin() / "keyvora").string() + "' --screenshot shot.png 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        std::stringstream text;
        text << std::ifstream(log).rdbuf();
        return std::make_pair(status, text.str());
    };

    // Nothing is installed yet, so this run is expected to complain; only its message is checked,
    // not its status.
    const std::string missing = run().second;
    EXPECT_NE(missing.find("are not in any of these folders:\n  " + buildTree().string() + "\n  " +
                           installed().string() + "\n"),
              std::string::npos)
        << missing;

    // A link cannot be made in a folder that does not exist, so `share` comes first. The assets
    // are linked, not copied, and `remove_all` later deletes the link without following it.
    fs::create_directories(installed().parent_path());
    fs::create_directory_symlink(KEYVORA_ASSETS_DIR, installed());
    const auto [foundStatus, found] = run();
    EXPECT_EQ(foundStatus, 0);
    // Silence on the error stream shows that the installed folder was found without a warning, and
    // the picture that the program really ran.
    EXPECT_EQ(found, "");
    EXPECT_TRUE(fs::is_regular_file(root_ / "shot.png"));
}

}  // namespace
