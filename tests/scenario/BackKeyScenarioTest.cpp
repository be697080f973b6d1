// Escape and Android's Back key close what is on top or leave the mode screen; the help button shows a mode's tutorial again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Key.h"
#include "host/runtime/PanelGroup.h"
#include "modes/Test.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

using GameState = GameManager::GameState;
constexpr const char* kHelp = "HeaderPanel/HelpButton";

class BackKeyTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
    }
    static void Seen() {
        PlayerProfile::firstTimeAccuracyTraining = false;
        PlayerProfile::firstTimeSpeedTraining = false;
        PlayerProfile::firstTimeTesting = false;
    }
    bool Open(const std::string& panel) { return Host().Get<kv::PanelGroup>(panel).blocksRaycasts(); }
    GameState State() const { return GameManager::instance->gameState; }
};

TEST_F(BackKeyTest, EachKeyClosesWhatIsOnTopOrLeavesTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> open;
        // What must hold after one press of the key.
        std::function<bool()> after;
    };
    const auto enter = [this](std::string path) { return [this, path] { Seen(); Press(path); }; };
    const auto onMenu = [this] { return State() == GameState::Menu && Open(paths::kMenu); };
    const Case cases[] = {
        {"accuracy training", enter(paths::kAccuracyButton), onMenu},
        {"speed training", enter(paths::kSpeedButton), onMenu},
        {"a test", enter(paths::kTestButton), onMenu},
        {"free play", enter("MenuPanel/FreePlayButton"), onMenu},
        {"the settings", enter("MenuPanel/SettingsButton"), onMenu},
        {"the statistics", enter(paths::kStatsButton), onMenu},
        {"the test selection", enter(paths::kTestSelectButton), [&] { return onMenu() && !Open(paths::kTestSelectPopup); }},
        {"the profile", enter(paths::kProfileButton), [&] { return onMenu() && !Open(paths::kProfile); }},
        {"the reset question",
         [this] { Press(paths::kProfileButton); Press(paths::kProfileReset); },
         [this] { return Open(paths::kProfile) && !Open(paths::kResetConfirm); }},
        {"the insight into the answers",
         [this] { Press(paths::kStatsButton); Press("StatsPanel/InsightButton"); },
         [this] { return State() == GameState::Stats && !Open("InsightPanel"); }},
        {"the rating prompt", [] { GameEvents::message_showRatingPopup.Invoke(); },
         [&] { return onMenu() && !Open("RatingPopup"); }},
        {"a tutorial", [this] { PlayerProfile::firstTimeAccuracyTraining = true; Press(paths::kAccuracyButton); },
         [this] { return !Open(paths::kTutorial) && State() == GameState::AccuracyTraining && !Targets().empty(); }},
        {"the menu, with nothing open", [] {}, onMenu},
    };
    for (const kv::Key key : {kv::Key::Escape, kv::Key::Back}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (key == kv::Key::Escape ? ", escape" : ", back"));
            Launch();
            c.open();
            Seconds(0.5);
            Host().PressKey(key);
            Seconds(1);
            EXPECT_TRUE(c.after());
        }
    }
}

TEST_F(BackKeyTest, TheEndOfATestGoesBackToTheMenu) {
    Seen();
    Press(paths::kTestButton);
    Seconds(1.5);
    while (State() == GameState::Testing) {
        Press(paths::TestKey(::Test::instance->targetNote));
        Seconds(1.5);
    }
    ASSERT_EQ(State(), GameState::EndOfTest);
    Host().PressKey(kv::Key::Escape);
    EXPECT_EQ(State(), GameState::Menu);
}

// The help button stops the mode, shows its tutorial from the first slide and starts it afresh.
TEST_F(BackKeyTest, HelpShowsTheModesTutorialAgainThenStartsItAfresh) {
    Seen();
    Press(paths::kAccuracyButton);
    Seconds(2);
    Press(KeyPath(WrongNote()));
    Seconds(1);
    ASSERT_EQ(Text(paths::kProgressText), "0/1 (0%)");  // the wrong answer; the next question is not answered yet
    Press(kHelp);
    EXPECT_TRUE(Open(paths::kTutorial));
    EXPECT_TRUE(Text(paths::kTutorialInfo).starts_with("1/"));
    Host().PressKey(kv::Key::Escape);
    Seconds(1);
    EXPECT_FALSE(Open(paths::kTutorial));
    EXPECT_EQ(State(), GameState::AccuracyTraining);
    EXPECT_EQ(Text(paths::kProgressText), "0/0 (0%)");  // a new run, its first question not answered yet
    EXPECT_FALSE(PlayerProfile::firstTimeAccuracyTraining);
}

// Only the last slide's button says that it starts the mode; a tutorial shown again starts as a next.
TEST_F(BackKeyTest, TheLastSlidesButtonReadsAsAStart) {
    const auto startShown = [this] { return Host().Find("TutorialPanel/NextButton/StartText")->activeSelf(); };
    Press(paths::kAccuracyButton);
    for (int slide = 1; slide < 4; ++slide) {
        EXPECT_FALSE(startShown()) << "slide " << slide;
        Press(paths::kTutorialNext);
    }
    EXPECT_TRUE(startShown());
    EXPECT_FALSE(Host().Find("TutorialPanel/NextButton/Icon")->activeSelf());
    Press(paths::kTutorialNext);
    Press(kHelp);
    EXPECT_FALSE(startShown());
}

TEST_F(BackKeyTest, HelpIsOfferedOnlyOnTheScreensOfModesWithATutorial) {
    Seen();
    const struct {
        const char* opener;
        bool help;
    } cases[] = {
        {paths::kAccuracyButton, true}, {paths::kSpeedButton, true}, {paths::kTestButton, true},
        {"MenuPanel/FreePlayButton", false}, {"MenuPanel/SettingsButton", false}, {paths::kStatsButton, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opener);
        Press(c.opener);
        EXPECT_EQ(Host().PressProblem(kHelp).empty(), c.help);
        Press(paths::kBack);
    }
}

TEST_F(BackKeyTest, HelpDuringATestStartsTheSameLevelAfterItsTutorial) {
    Seen();
    PlayerProfile::playerLevel = 3;
    GameEvents::playerLevelChanged.Invoke();
    Press(paths::kTestButton);
    Seconds(1.5);
    Press(kHelp);
    ASSERT_TRUE(Open(paths::kTutorial));
    Host().PressKey(kv::Key::Back);
    Seconds(1.5);
    EXPECT_EQ(State(), GameState::Testing);
    EXPECT_EQ(Text(paths::kTestLevelText), "3");
    EXPECT_GT(::Test::instance->playedNotes, 0);
}

}  // namespace
}  // namespace scenario
