// The localization table: loading, missing keys, placeholders, and the shipped English table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "host/text/Localization.h"
#include "host/Platform.h"

namespace {

namespace fs = std::filesystem;

// Each fixture test writes a small JSON file into a scratch directory, which SetUp has installed
// as the assets root, then loads it by base name and looks keys up. The platform services and the
// current language are reached through static calls and so outlast a test, which is why TearDown
// puts both back. The last test uses no fixture: it points the assets root at the real assets and
// checks each key against the number of arguments its text must take.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's files.
        // Tests within one process share the path, so they rely on TearDown to empty it.
        dir = fs::temp_directory_path() / ("kv-localization-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        kv::PlatformServices services;
        services.assetsRoot = dir;
        // This has to come before any LoadTable call, because the table is looked for under the
        // installed assets root.
        kv::Platform::Install(services);
    }
    void TearDown() override {
        fs::remove_all(dir);
        kv::Platform::Install(kv::PlatformServices{});
        // Without this, a test that switched to German would leave the next one reading a language
        // its table may not have.
        kv::Localization::SetLanguage("English");
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before LoadTable reads it.
    void Write(const std::string& name, const std::string& content) { std::ofstream(dir / name) << content; }
    fs::path dir;
};

TEST_F(LocalizationTest, LooksKeysUpInTheCurrentLanguage) {
    Write("Table.json", R"({"English": {"HELLO": "Hello", "LEVEL": "Level {0} of {1}", "N": 5},
                             "German": {"HELLO": "Hallo"}})");
    kv::Localization::LoadTable("Table");
    EXPECT_EQ(kv::Localization::Get("HELLO"), "Hello");
    EXPECT_EQ(kv::Localization::Get("MISSING.KEY"), "MISSING.KEY");
    EXPECT_EQ(kv::Localization::Get("N"), "N");  // not a text
    kv::Localization::SetLanguage("German");
    EXPECT_EQ(kv::Localization::Get("HELLO"), "Hallo");
    // A key missing from the current language shows as the key itself, even though English has a
    // text for it: there is no fallback between languages.
    EXPECT_EQ(kv::Localization::Get("LEVEL"), "LEVEL");
}

TEST_F(LocalizationTest, SubstitutesNumberedPlaceholders) {
    Write("Table.json", R"({"English": {"LEVEL": "Level {0} of {1}", "TWICE": "{0}-{0}"}})");
    kv::Localization::LoadTable("Table");
    EXPECT_EQ(kv::Localization::Get("LEVEL", 3, 10), "Level 3 of 10");
    EXPECT_EQ(kv::Localization::Get("TWICE", "ab"), "ab-ab");
    EXPECT_EQ(kv::Localization::Get("MISSING", 1), "MISSING");
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // With three arguments the valid indices are 0 to 2, so {3} stays as written, as do a name, an
    // unclosed brace and empty braces. {00} is read as the number 0 and gives "a".
    for (const Case c : {Case{"{0}{1}{2}", "a1.5b"}, Case{"{3} stays", "{3} stays"}, Case{"{x} {0", "{x} {0"},
                         Case{"{}", "{}"}, Case{"{00}", "a"}}) {
        EXPECT_EQ(kv::Localization::Substitute(c.pattern, {"a", kv::Localization::ToText(1.5f), "b"}), c.expected)
            << c.pattern;
    }
    EXPECT_EQ(kv::Localization::ToText(size_t{7}), "7");
    // The nearest float to 0.1 is slightly larger, yet the text must not show the extra digits.
    EXPECT_EQ(kv::Localization::ToText(0.1f), "0.1");
}

TEST_F(LocalizationTest, MissingOrBrokenTableShowsKeys) {
    // The JSON breaks off right after key "A", so a loader that kept what it had read so far could
    // be caught by the lookup below.
    Write("Broken.json", "{\"English\": {\"A\": ");
    for (const char* name : {"Broken", "Absent"}) {
        kv::Localization::LoadTable(name);
        EXPECT_EQ(kv::Localization::Get("A"), "A") << name;
    }
}

TEST(ShippedLocalizationTest, EnglishTableHasATextForEveryKeyTheAppUses) {
    kv::PlatformServices services;
    services.assetsRoot = KEYVORA_ASSETS_DIR;
    kv::Platform::Install(services);
    kv::Localization::LoadTable("Localization");
    struct Key {
        const char* key;
        // How many arguments the text must use, numbered from 0 without gaps: 3 means {0}, {1} and
        // {2}.
        int arguments;
    };
    const Key keys[] = {
        {"MODE.QUESTION.SINGLE_NOTE", 0},
        {"MODE.QUESTION.MULTIPLE_NOTES", 0},
        {"MODE.MESSAGE.CORRECT", 0},
        {"MODE.MESSAGE.INCORRECT", 0},
        {"ACCURACY_TRAINING.MESSAGE.INCORRECT_SINGLE_NOTE", 0},
        {"ACCURACY_TRAINING.MESSAGE.INCORRECT_MULTIPLE_NOTES", 0},
        {"MODE.TRAINING_PROGRESS", 0},
        {"SPEED_TRAINING.MESSAGE.INSTRUCTION", 0},
        {"MODE.TESTING_PROGRESS", 0},
        {"TEST.MESSAGE.GET_READY", 0},
        {"TEST.MESSAGE.LOADING_RESULTS", 0},
        {"END_OF_TEST.MESSAGE.FAILURE", 0},
        {"END_OF_TEST.MESSAGE.SUCCESS", 0},
        {"END_OF_TEST.MESSAGE.SUCCESSLEVELUP", 1},
        {"STATS.TEST_RESULTS.TOTAL_ACCURACY", 3},
        {"UNIVERSAL.HEADER.TEST", 0},
        {"UNIVERSAL.HEADER.STATISTICS", 0},
        {"UNIVERSAL.HEADER.SPEED_TRAINING", 0},
        {"UNIVERSAL.HEADER.ACCURACY_TRAINING", 0},
        {"UNIVERSAL.HEADER.FREE_PLAY_KEYBOARD", 0},
        {"MENU.TEST_TITLE", 0},
        {"STATS.LIFETIME_ACCURACY", 1},
        {"STATS.LIFETIME_RESPONSE_TIME", 1},
        {"STATS.CURRENT.ACCURACY", 1},
        {"STATS.CURRENT.RESPONSE_TIME", 1},
        {"PROFILE.WELCOME_TITLE", 0},
        {"PROFILE.WELCOME_SUBTITLE", 0},
        {"PROFILE.UPDATE_TITLE", 0},
        {"PROFILE.UPDATE_SUBTITLE", 0},
        {"PROFILE.DEFAULT_NAME", 0},
        {"PROFILE_BOX.LEVEL", 0},
        {"TIP.TIP_TITLE", 0},
        {"TIP.1", 0},
        {"TIP.2", 0},
        {"TIP.3", 0},
        {"TIP.4", 0},
        {"TIP.5", 0},
        {"TIP.6", 0},
        {"TIP.7", 0},
        {"TIP.8", 0},
    };
    for (const Key& k : keys) {
        SCOPED_TRACE(k.key);
        const std::string text = kv::Localization::Get(k.key);
        // Get returns the key when it finds no text, so a result that differs from the key proves
        // the entry exists.
        EXPECT_NE(text, k.key);
        // Each argument shows up, and no placeholder is left over.
        const std::string filled = kv::Localization::Substitute(text, {"@0@", "@1@", "@2@"});
        // Checks both directions. For a count of 1, @0@ must appear while @1@ and @2@ must not, so
        // a text that uses too many arguments fails just like one that uses too few.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(filled.find("@" + std::to_string(i) + "@") != std::string::npos, i < k.arguments) << i;
        // An index of 3 or more, or a malformed placeholder, is left in place by Substitute and is
        // caught by its brace.
        EXPECT_EQ(filled.find('{'), std::string::npos);
    }
    // No TearDown runs for this plain TEST, so the default services are restored by hand.
    kv::Platform::Install(kv::PlatformServices{});
}

}  // namespace
