// Level tests played through the whole scene: start buttons, pop-up, tutorial, stream, grading, results.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/storage/FilePreferenceStore.h"
#include "host/runtime/Image.h"
#include "modes/Test.h"
#include "music/NoteNames.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// More than the scene's pause between an answer and the next note.
constexpr double kNextNote = 1.5;
// More than the pause between the last answer and the end-of-test screen.
constexpr double kResults = 1.5;

class LevelTestTest : public SceneTest {
protected:
    // Starts the app with a player who has seen the tests' tutorial and stands at `level`.
    void LaunchAtLevel(int level) {
        Launch();
        PlayerProfile::firstTimeTesting = false;
        PlayerProfile::playerLevel = level;
        GameEvents::playerLevelChanged.Invoke();
    }
    ::Test& TheTest() const { return *::Test::instance; }
    // Answers the notes of the test under way: the first `right` answers right, the rest wrong.
    void Answer(int right) {
        for (int i = 0; TheTest().playedNotes > 0 && Host().Reaches(paths::TestKey(TheTest().targetNote)); ++i) {
            const std::string target = TheTest().targetNote;
            PressTestKey(i < right ? target : WrongFor(target));
            Seconds(i + 1 < TheTest().notesToPlay ? kNextNote : kResults);
        }
    }
    // An open key of the test that is not the target.
    std::string WrongFor(const std::string& target) const { return target == "C" ? "D" : "C"; }
    void PressTestKey(const std::string& pitch) { Press(paths::TestKey(pitch)); }
    // What a fixed start button of that level does, whatever the player's level.
    static void StartTest(int level) {
        GameEvents::modeButtonPressed.Invoke(GameManager::GameState::Testing);
        GameEvents::message_startTest.Invoke(level);
    }
    bool Interactable(const std::string& path) { return Host().Get<kv::Button>(path).interactable(); }
    bool Shown(const std::string& path) { return Host().Find(path)->activeSelf(); }
    std::string Background() { return Host().Get<kv::Image>(paths::kBackground).sprite(); }
};

// Above three names a pass holds each once and no name comes twice in a row; with three or fewer
// a name may come twice in a row (never three times), so the stream cannot be foretold.
TEST_F(LevelTestTest, StreamHoldsEachNotePassesTimesAndIsNeverForetold) {
    Launch();
    const struct {
        int uniqueNotes;
        int testLength;
        int passes;
    } cases[] = {
        {2, 48, 2},
        {3, 48, 2},
        {7, 48, 2},
        {11, 5, 2},  // below twelve names the length setting plays no
                     // part
        {12, 48, 4},
        {12, 60, 5},
        {12, 50, 4},
        {12, 5, 1},
        {12, 0, 1},
        {12, -24, 1},  // a stored length that is no positive multiple of 12
        {12, 240, 20},
        {12, 2147483647, 20},  // a huge stored length plays at most twenty passes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.uniqueNotes << " names, testLength " << c.testLength);
        Settings::testLength = c.testLength;
        const bool few = c.uniqueNotes <= ::Test::kFewNames;
        bool repeated = false;
        for (int draw = 0; draw < 20; ++draw) {
            const auto stream = TheTest().CreateNoteStream(c.uniqueNotes);
            ASSERT_EQ(stream.size(), static_cast<size_t>(c.passes * c.uniqueNotes));
            std::map<std::string, int> counts;
            for (size_t i = 0; i < stream.size(); ++i) {
                ++counts[stream[i]];
                if (i > 0 && !few) {
                    ASSERT_NE(stream[i], stream[i - 1]) << "at " << i;
                }
                if (i > 1) {
                    ASSERT_FALSE(stream[i] == stream[i - 1] && stream[i] == stream[i - 2]) << "at " << i;
                }
                repeated = repeated || (i > 0 && stream[i] == stream[i - 1]);
            }
            ASSERT_EQ(counts.size(), static_cast<size_t>(c.uniqueNotes));
            for (const auto& [name, count] : counts) ASSERT_EQ(count, c.passes) << name;
        }
        if (few) {
            EXPECT_TRUE(repeated) << "a name never came twice in a row in 20 streams";
        }
        TheTest().StartMode(c.uniqueNotes);
        EXPECT_EQ(TheTest().notesToPlay, static_cast<int>(TheTest().noteStream.size()))
            << "the test plays exactly its stream";
    }
}

// A guesser who alternates the two names of level 1 (C D C D) passes only the streams that
// happen to alternate the same way: a few of twenty, not about half.
TEST_F(LevelTestTest, AnAlternatingGuesserRarelyPassesLevelOne) {
    int passed = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Launch(seed);
        const auto stream = TheTest().CreateNoteStream(TheTest().tests.front().uniqueNotes);
        int right = 0;
        for (size_t i = 0; i < stream.size(); ++i) right += stream[i] == (i % 2 == 0 ? "C" : "D");
        passed += right * 100 >= 80 * static_cast<int>(stream.size());
    }
    EXPECT_LE(passed, 6) << "of 20 streams";
}

TEST_F(LevelTestTest, LevelsRiseOneNameAtATimeToAllTwelve) {
    Launch();
    const auto& tests = TheTest().tests;
    ASSERT_EQ(tests.size(), 10u);
    EXPECT_EQ(tests.front().uniqueNotes, 2);
    EXPECT_EQ(tests.back().uniqueNotes, 12);
    for (size_t i = 1; i < tests.size(); ++i) EXPECT_GT(tests[i].uniqueNotes, tests[i - 1].uniqueNotes);
}

TEST_F(LevelTestTest, PassRuleAtItsEdges) {
    const struct {
        const char* name;
        int playerLevel;
        int testLevel;  // 0: the menu's own button
        int notes;
        int right;
        bool passes;
        int levelAfter;
        int offered;  // the level the end screen offers next; 0: none
    } cases[] = {
        {"8 of 10 passes", 4, 0, 10, 8, true, 5, 5},
        {"7 of 10 fails", 4, 0, 10, 7, false, 4, 0},
        {"39 of 48 passes", 9, 10, 48, 39, true, 9, 0},  // a pass above one's level raises nothing
        {"38 of 48 fails", 10, 0, 48, 38, false, 10, 0},
        {"the top level stays at 10", 10, 0, 48, 48, true, 10, 0},
        {"a lower level raises nothing", 5, 4, 10, 10, true, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchAtLevel(c.playerLevel);
        if (c.testLevel == 0)
            Press(paths::kTestButton);
        else
            StartTest(c.testLevel);
        ASSERT_EQ(TheTest().notesToPlay, c.notes);
        Mark();
        Answer(c.right);
        EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::EndOfTest);
        EXPECT_EQ(PlayerProfile::playerLevel, c.levelAfter);
        EXPECT_EQ(Shown(paths::kRetry), !c.passes);
        EXPECT_EQ(Shown(paths::kNextLevel), c.offered > 0);
        if (c.offered > 0) {
            EXPECT_EQ(Text(std::string(paths::kNextLevel) + "/Label"),
                      kv::Localization::Get("END_OF_TEST.NEXT_LEVEL", c.offered));
        }
        EXPECT_EQ(CountSinceMark(c.passes ? "correctSound" : "incorrectSound"), 1);
        const bool ownLevel = c.testLevel == 0 || c.testLevel == c.playerLevel;
        const std::string heading = !c.passes ? kv::Localization::Get("END_OF_TEST.MESSAGE.FAILURE")
                                    : ownLevel
                                        ? kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESSLEVELUP", c.levelAfter)
                                        : kv::Localization::Get("END_OF_TEST.MESSAGE.SUCCESS");
        EXPECT_EQ(Text(paths::kEndHeading), heading);
    }
}

TEST_F(LevelTestTest, TwoProgressLinesAndNoFeedbackDuringTheTest) {
    LaunchAtLevel(1);
    Press(paths::kTestButton);
    EXPECT_EQ(Text(paths::kProgressText), "Note 1/4") << "the note now asked, of four";
    EXPECT_EQ(Text(paths::kTestLevelText), "1");
    EXPECT_EQ(Text(paths::kModeName), kv::Localization::Get("UNIVERSAL.HEADER.TEST"));
    Mark();
    PressTestKey(WrongFor(TheTest().targetNote));
    PressTestKey(TheTest().targetNote);  // a second press while the first is handled counts for nothing
    EXPECT_EQ(Text(paths::kProgressText), "Note 2/4");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"neutralSound"});
    EXPECT_EQ(Text(paths::kTestPrompt), kv::Localization::Get("TEST.MESSAGE.GET_READY"));
    EXPECT_EQ(TheTest().correctNotes, 0);
}

TEST_F(LevelTestTest, FirstTestWaitsForItsTutorialAndPlaysTheLevelAskedFor) {
    for (int level : {1, 3}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        std::filesystem::remove(dataDir / kv::FilePreferenceStore::kFileName);  // a new player
        Launch();
        ASSERT_TRUE(PlayerProfile::firstTimeTesting);
        // A profile from an older build may stand above level 1 before its first test.
        PlayerProfile::playerLevel = level;
        Mark();
        Press(paths::kTestButton);
        EXPECT_EQ(Alpha(paths::kTutorial), 1.0f);
        EXPECT_EQ(Text(paths::kTutorialHeading), "Level Tests");
        EXPECT_EQ(FileInt("firstTimeTesting"), 0);
        Seconds(3);
        EXPECT_TRUE(NotesSinceMark().empty());
        for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
        EXPECT_EQ(NotesSinceMark().size(), 1u);
        const int names = TheTest().tests[static_cast<size_t>(level - 1)].uniqueNotes;
        EXPECT_EQ(TheTest().notesToPlay, 2 * names) << "the stream matches the keys that opened";
        for (const auto& note : TheTest().noteStream) EXPECT_TRUE(Interactable(paths::TestKey(note))) << note;
    }
}

TEST_F(LevelTestTest, LevelOutsideTheTableTakesTheNearestDefinition) {
    const struct {
        int storedLevel;
        int notes;
    } cases[] = {{15, 48}, {0, 4}, {-3, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedLevel);
        LaunchAtLevel(c.storedLevel);
        Press(paths::kTestButton);
        EXPECT_EQ(TheTest().notesToPlay, c.notes);
        EXPECT_EQ(NotesSinceMark().size(), 1u);
    }
}

TEST_F(LevelTestTest, TestLeftHalfwayKeepsItsPartialResults) {
    LaunchAtLevel(1);
    Press(paths::kTestButton);
    EXPECT_EQ(Background(), "backgrounds/orange.svg");
    PressTestKey(TheTest().targetNote);
    Seconds(kNextNote);
    PressTestKey(WrongFor(TheTest().targetNote));
    Seconds(kNextNote);
    Press(paths::kBack);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Menu);
    EXPECT_EQ(Background(), "backgrounds/blue.svg");
    EXPECT_EQ(Text(paths::kProgressText), "");
    int occurrences = 0;
    int right = 0;
    for (const auto& [name, stats] : Stats::recentTestNoteStats) {
        occurrences += stats.totalOccurences;
        right += stats.correctIdentifications;
    }
    EXPECT_EQ(occurrences, 2) << "the note asked when the test was left has no answer and counts nowhere";
    EXPECT_EQ(right, 1);
    EXPECT_FLOAT_EQ(Stats::recentTest_percentage, 50);
    EXPECT_TRUE(Stats::RecentTestLeft());
    Seconds(5);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Menu) << "nothing of the test goes on";
}

// One right answer, then the test is left: the statistics say so, and never as a whole test's total.
TEST_F(LevelTestTest, TheStatisticsSayATestWasLeftAtWhichNoteAndWhichLevel) {
    const struct {
        const char* how;
        int answers;
        std::string test, total;
    } cases[] = {
        {"left at the second note", 1, "Last test: level 1, left at note 2 of 4",
         "Answered before leaving: 100% (1 / 1)"},
        {"left before any answer", 0, "Last test: level 1, left at note 1 of 4", "Answered before leaving: 0% (0 / 0)"},
        {"finished", 4, "Last test: level 1", "Total accuracy: 100% (4 / 4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        LaunchAtLevel(1);
        Press(paths::kTestButton);
        for (int i = 0; i < c.answers; ++i) {
            PressTestKey(TheTest().targetNote);
            Seconds(i + 1 < TheTest().notesToPlay ? kNextNote : kResults);
        }
        Press(c.answers < TheTest().notesToPlay ? paths::kBack : paths::kEndMenu);
        Press(paths::kStatsButton);
        EXPECT_EQ(Text("StatsPanel/ResultsTest"), c.test);
        EXPECT_EQ(Text("StatsPanel/ResultsTotal"), c.total);
    }
}

// A level the player has reached shows no lock and offers a practice of its notes; the others
// show their lock and offer none.
TEST_F(LevelTestTest, FixedButtonsOpenWithTheLevelAndAfterAReset) {
    const auto open = [this](int level) {
        return !Shown(paths::LevelButton(level) + "/Lock") && Shown(paths::LevelPractise(level));
    };
    LaunchAtLevel(3);
    Press(paths::kTestSelectButton);
    EXPECT_EQ(Alpha(paths::kTestSelectPopup), 1.0f);
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(open(level), level <= 3) << level;
    PlayerProfile::LevelUp();
    EXPECT_TRUE(open(4));
    EXPECT_FALSE(open(5));
    PlayerProfile::ClearPlayerProfile();
    for (int level = 1; level <= 10; ++level) EXPECT_EQ(open(level), level == 1) << level;

    Press(paths::kTestSelectClose);
    EXPECT_EQ(Alpha(paths::kTestSelectPopup), 0.0f);
    Press(paths::kTestSelectButton);
    Press(paths::LevelButton(1));
    EXPECT_EQ(Alpha(paths::kTestSelectPopup), 0.0f) << "a test start closes the pop-up";
}

// A press on a locked level starts nothing and says, under the levels, which passes open it.
TEST_F(LevelTestTest, ALockedLevelSaysWhatOpensIt) {
    LaunchAtLevel(3);
    Press(paths::kTestSelectButton);
    const std::string hint = Text(paths::kTestSelectHint);
    EXPECT_EQ(hint, kv::Localization::Get("TEST_SELECT.HINT"));
    const struct {
        int level;
        std::string says;
    } cases[] = {
        {4, "Pass the level 3 test to open level 4."},
        {6, "Pass the tests of levels 3 to 5 to open level 6."},
        {10, "Pass the tests of levels 3 to 9 to open level 10."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Mark();
        Press(paths::LevelButton(c.level));
        Seconds(1);
        EXPECT_EQ(Text(paths::kTestSelectHint), c.says);
        EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Menu);
        EXPECT_EQ(Alpha(paths::kTestSelectPopup), 1.0f);
        EXPECT_TRUE(NotesSinceMark().empty());
    }
    Press(paths::kTestSelectClose);
    Press(paths::kTestSelectButton);
    EXPECT_EQ(Text(paths::kTestSelectHint), hint) << "a new visit begins with the hint";
}

// The notes each level's row names are the keys its test opens: white keys, then black keys.
TEST_F(LevelTestTest, EachLevelNamesTheNotesItsTestAsks) {
    LaunchAtLevel(10);
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        std::string shown = Text(paths::LevelButton(level) + "/Notes");
        std::ranges::replace(shown, '\n', ' ');
        StartTest(level);
        std::string open;
        for (const auto& name : NoteNames())
            if (Interactable(paths::TestKey(name))) open += (open.empty() ? "" : " ") + name;
        EXPECT_EQ(shown, open);
    }
}

// Practising a level asks only its notes, for that visit of accuracy training; the player's own
// notes stay switched on as they were, in the settings and in the file.
TEST_F(LevelTestTest, PractisingALevelAsksOnlyItsNotesForOneVisit) {
    const std::vector<std::string> level3 = {"C", "D", "E", "F"};
    const auto openKeys = [this] {
        std::vector<std::string> open;
        for (const auto& name : NoteNames())
            if (Interactable(KeyPath(name))) open.push_back(name);
        return open;
    };
    LaunchAtLevel(3);
    PlayerProfile::firstTimeAccuracyTraining = false;
    Press(paths::kTestSelectButton);
    Press(paths::LevelPractise(3));
    EXPECT_EQ(Alpha(paths::kTestSelectPopup), 0.0f);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::AccuracyTraining);
    EXPECT_EQ(Text(paths::kModeName), "Practise level 3");
    EXPECT_EQ(openKeys(), level3);
    for (int question = 0; question < 20; ++question) {
        for (const auto& name : Targets()) EXPECT_NE(std::ranges::find(level3, name), level3.end()) << name;
        for (const auto& name : Targets()) PressKey(name);
        Seconds(2);
    }
    Host().Notice(kv::HeadlessHost::AppNotice::Pause);
    EXPECT_EQ(FileInt("enabledNotes_G"), 1);
    EXPECT_EQ(FileInt("enabledNotes_A#"), 1);

    Press(paths::kBack);
    Seconds(1);
    Press(paths::kAccuracyButton);
    EXPECT_EQ(Text(paths::kModeName), kv::Localization::Get("UNIVERSAL.HEADER.ACCURACY_TRAINING"));
    EXPECT_EQ(openKeys().size(), 12u) << "the next visit asks the player's own notes";
}

TEST_F(LevelTestTest, RetryRepeatsTheFailedLevel) {
    LaunchAtLevel(4);
    Press(paths::kTestSelectButton);
    Press(paths::LevelButton(2));
    Answer(0);
    ASSERT_TRUE(Shown(paths::kRetry));
    Press(paths::kRetry);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Testing);
    EXPECT_EQ(TheTest().testLevel, 2);
    EXPECT_EQ(TheTest().notesToPlay, 6);
    EXPECT_EQ(Text(paths::kTestLevelText), "2");
}

TEST_F(LevelTestTest, NextLevelStartsTheLevelAboveTheOnePassed) {
    LaunchAtLevel(3);
    Press(paths::kTestButton);
    Answer(8);
    ASSERT_EQ(PlayerProfile::playerLevel, 4);
    Press(paths::kNextLevel);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Testing);
    EXPECT_EQ(TheTest().testLevel, 4);
    EXPECT_EQ(TheTest().notesToPlay, 10);
    EXPECT_EQ(Text(paths::kTestLevelText), "4");
    Answer(0);
    EXPECT_FALSE(Shown(paths::kNextLevel)) << "a failure offers the same level again instead";
}

// The test gives no reference: every note it plays, replays included, is the note it asks.
TEST_F(LevelTestTest, TheTestPlaysOnlyTheNoteItAsks) {
    LaunchAtLevel(3);
    Mark();
    Press(paths::kTestButton);
    std::vector<std::string> asked;
    for (int i = 0; TheTest().playedNotes > 0 && Host().Reaches(paths::TestKey(TheTest().targetNote)); ++i) {
        const ::Test& test = TheTest();
        const std::string note =
            "Audio/Notes/" + InstrumentName(test.targetInstrument) + "/" + test.targetNote + test.targetOctave;
        asked.push_back(note);
        if (i % 2 == 0) {
            Press(paths::kTestReplay);
            asked.push_back(note);
        }
        PressTestKey(TheTest().targetNote);
        Seconds(kNextNote);
    }
    EXPECT_EQ(asked.size(), 12u) << "eight notes, four of them replayed";
    EXPECT_EQ(NotesSinceMark(), asked);
    for (const auto& clip : SoundsSinceMark())
        EXPECT_TRUE(clip.starts_with("Audio/Notes/") || clip == "neutralSound" || clip == "correctSound") << clip;
}

TEST_F(LevelTestTest, BarsGrowToTheirExactShareAndHideNotesOutsideTheTest) {
    LaunchAtLevel(1);
    Stats::ClearRecentTestNotes();
    Stats::recentTestNoteStats["C"] = {4, 3};
    Stats::recentTestNoteStats["D"] = {4, 0};
    Stats::SetRecentTestPercentage(8, 3);
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::EndOfTest);
    const std::string c = std::string(paths::kResults) + "/C";
    auto& fill = Host().Get<kv::Image>(c + "/Bar/Fill");
    Seconds(0.5);
    EXPECT_GT(fill.fillAmount(), 0.2f);
    EXPECT_LT(fill.fillAmount(), 0.6f);
    Seconds(0.6);
    EXPECT_EQ(fill.fillAmount(), 0.75f);
    EXPECT_EQ(Text(c + "/Bar/Share"), "75%");
    const kv::Color amberToGreen = fill.color();
    EXPECT_GT(amberToGreen.g, amberToGreen.r * 0.9f) << "three quarters leans to green";
    EXPECT_EQ(Text(std::string(paths::kResults) + "/D/Bar/Share"), "0%");
    EXPECT_FALSE(Shown(std::string(paths::kResults) + "/E"));
    EXPECT_EQ(Text(paths::kResultsTotal), "Total accuracy: 37.5% (3 / 8)");

    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::Menu);
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::EndOfTest);
    EXPECT_LT(fill.fillAmount(), 0.1f) << "an unchanged bar grows again from empty";
}

}  // namespace
}  // namespace scenario
