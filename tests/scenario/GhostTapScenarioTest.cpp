// A touch meant for one screen never acts on the next (the second tap of a double tap on every
// control that changes the screen), and on a still screen the first press acts at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"
#include "modes/Test.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// The gap between the two taps of a quick double tap, in seconds.
constexpr double kDoubleTapGap = 0.1;
// More than the rest of input after a change of screen.
constexpr double kAfterRest = 0.4;

struct Transition {
    const char* name;
    // Brings the app to the screen that holds the opener.
    std::function<void()> before;
    // The control whose press changes the screen; the ghost tap lands on its centre again.
    std::string opener;
};

class GhostTapTest : public SceneTest {
protected:
    // Counts every click of a button and every change of a toggle in the scene from now on.
    void CountControls(kv::Element& element) {
        if (auto* button = dynamic_cast<kv::Button*>(&element)) button->onClick.AddListener([this] { ++acted; });
        if (auto* toggle = dynamic_cast<kv::Toggle*>(&element))
            toggle->onValueChanged.AddListener([this](bool) { ++acted; });
        for (size_t i = 0; i < element.childCount(); ++i) CountControls(*element.child(i));
    }
    // The panels that take touches now, by path: which screen and overlays are up.
    std::vector<std::string> ShownPanels() {
        std::vector<std::string> shown;
        Collect(Host().Root(), shown);
        return shown;
    }
    static void Collect(const kv::Element& element, std::vector<std::string>& out) {
        if (!element.activeSelf()) return;
        if (const auto* panel = dynamic_cast<const kv::PanelGroup*>(&element)) {
            if (!panel->blocksRaycasts()) return;
            out.push_back(panel->Path());
        }
        for (size_t i = 0; i < element.childCount(); ++i) Collect(*element.child(i), out);
    }
    void NextUntilLastSlide(int slides) {
        for (int i = 1; i < slides; ++i) Press(paths::kTutorialNext);
    }
    // Plays a level-1 test up to its last note.
    void AllButTheLastTestNote() {
        PlayerProfile::firstTimeTesting = false;
        Press(paths::kTestButton);
        Seconds(1.5);
        while (::Test::instance->playedNotes < ::Test::instance->notesToPlay) {
            Press(paths::TestKey(::Test::instance->targetNote));
            Seconds(1.5);
        }
    }
    // Marks every tutorial seen or not: the rows share one data folder, which keeps the marks.
    static void Seen(bool seen = true) {
        PlayerProfile::firstTimeAccuracyTraining = !seen;
        PlayerProfile::firstTimeSpeedTraining = !seen;
        PlayerProfile::firstTimeTesting = !seen;
    }

    // Launches the app on a data folder that has never been used.
    void FirstLaunch(Welcome welcome) {
        host.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        Launch(7, welcome);
    }
    // Presses the opener, then taps its place again a moment later: the tap acts on nothing.
    void DoubleTap(const Transition& transition) {
        Launch();
        Seen(false);
        transition.before();
        Seconds(kAfterRest);
        const kv::Point point = Host().Find(transition.opener)->WorldRect().Center();
        const auto stateBefore = GameManager::instance->gameState;
        const auto panelsBefore = ShownPanels();
        Press(transition.opener);
        const auto state = GameManager::instance->gameState;
        const auto panels = ShownPanels();
        ASSERT_TRUE(state != stateBefore || panels != panelsBefore) << "the opener changed nothing";
        acted = 0;
        CountControls(Host().Root());
        Seconds(kDoubleTapGap);
        Host().Tap(point.x, point.y);
        EXPECT_EQ(acted, 0);
        EXPECT_EQ(GameManager::instance->gameState, state);
        EXPECT_EQ(ShownPanels(), panels);
    }

    int acted = 0;
};

TEST_F(GhostTapTest, TheSecondTapOfADoubleTapActsOnNothing) {
    const auto none = [] {};
    const auto seen = [this] { Seen(); };
    const auto to = [this](std::string path) {
        return [this, path] {
            Seen();
            Press(path);
        };
    };
    const Transition transitions[] = {
        {"menu to the accuracy tutorial", none, paths::kAccuracyButton},
        {"menu to accuracy training", seen, paths::kAccuracyButton},
        {"menu to the speed tutorial", none, paths::kSpeedButton},
        {"menu to speed training", seen, paths::kSpeedButton},
        {"menu to the test tutorial", none, paths::kTestButton},
        {"menu to a test", seen, paths::kTestButton},
        {"menu to free play", none, "MenuPanel/FreePlayButton"},
        {"menu to the settings", none, "MenuPanel/SettingsButton"},
        {"menu to the statistics", none, paths::kStatsButton},
        {"menu to the test selection", none, paths::kTestSelectButton},
        {"menu to the profile", none, paths::kProfileButton},
        {"accuracy tutorial's last slide to training",
         [this] {
             Press(paths::kAccuracyButton);
             NextUntilLastSlide(4);
         },
         paths::kTutorialNext},
        {"speed tutorial's last slide to training",
         [this] {
             Press(paths::kSpeedButton);
             NextUntilLastSlide(3);
         },
         paths::kTutorialNext},
        {"test tutorial's last slide to the test",
         [this] {
             Press(paths::kTestButton);
             NextUntilLastSlide(4);
         },
         paths::kTutorialNext},
        {"accuracy training back to the menu", to(paths::kAccuracyButton), paths::kBack},
        {"speed training back to the menu", to(paths::kSpeedButton), paths::kBack},
        {"a test back to the menu", to(paths::kTestButton), paths::kBack},
        {"free play back to the menu", to("MenuPanel/FreePlayButton"), paths::kBack},
        {"settings back to the menu", to("MenuPanel/SettingsButton"), paths::kBack},
        {"statistics back to the menu", to(paths::kStatsButton), paths::kBack},
        {"test selection to a test", to(paths::kTestSelectButton), paths::LevelButton(1)},
        {"test selection closed", to(paths::kTestSelectButton), paths::kTestSelectClose},
        {"profile closed", to(paths::kProfileButton), paths::kProfileClose},
        {"profile to its reset question", to(paths::kProfileButton), paths::kProfileReset},
        {"reset question kept",
         [this] {
             Press(paths::kProfileButton);
             Press(paths::kProfileReset);
         },
         paths::kResetKeep},
        {"reset question confirmed",
         [this] {
             Press(paths::kProfileButton);
             Press(paths::kProfileReset);
         },
         paths::kResetConfirmed},
        {"end of test back to the menu",
         [this] {
             AllButTheLastTestNote();
             Press(paths::TestKey(::Test::instance->targetNote));
             Seconds(1.5);
         },
         paths::kEndMenu},
    };
    for (const bool idleHost : {false, true}) {
        idle = idleHost;
        for (const auto& transition : transitions) {
            SCOPED_TRACE(std::string(transition.name) + (idle ? ", idle host" : ""));
            DoubleTap(transition);
        }
    }
}

// The last answer of a test leads to the end-of-test screen by itself, a moment later; a tap
// then, where the key was, reaches no button of that screen.
TEST_F(GhostTapTest, ATapAsTheEndOfTestAppearsActsOnNothing) {
    Launch();
    AllButTheLastTestNote();
    Press(paths::TestKey(::Test::instance->targetNote));
    while (GameManager::instance->gameState != GameManager::GameState::EndOfTest) Host().Frames(1);
    acted = 0;
    CountControls(Host().Root());
    const kv::Point menu = Host().Find(paths::kEndMenu)->WorldRect().Center();
    Host().Tap(menu.x, menu.y);
    EXPECT_EQ(acted, 0);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::EndOfTest);
}

// A new screen fades in while the old one fades out; the old one takes no touch from the start.
TEST_F(GhostTapTest, ScreensFadeInAndOut) {
    Launch();
    Seen();
    Press(paths::kAccuracyButton);
    EXPECT_GT(Alpha(paths::kTraining), 0.0f);
    EXPECT_LT(Alpha(paths::kTraining), 1.0f);
    EXPECT_GT(Alpha(paths::kMenu), 0.0f);
    EXPECT_FALSE(Host().Get<kv::PanelGroup>(paths::kMenu).blocksRaycasts());
    Seconds(style::kScreenFadeSeconds);
    EXPECT_EQ(Alpha(paths::kTraining), 1.0f);
    EXPECT_EQ(Alpha(paths::kMenu), 0.0f);
}

// Input comes back once the finger has been up for a moment, and not while it is held.
TEST_F(GhostTapTest, TheNewScreenTakesTouchesOnceTheFingerHasRested) {
    Launch();
    Seen();
    Press(paths::kAccuracyButton);
    acted = 0;
    CountControls(Host().Root());
    const kv::Point replay = Host().Find(paths::kReplay)->WorldRect().Center();
    Host().Tap(replay.x, replay.y);
    EXPECT_EQ(acted, 0) << "a tap during the rest";
    Seconds(kAfterRest);
    Host().Tap(replay.x, replay.y);
    EXPECT_EQ(acted, 1) << "a tap after the rest";
}

// One screen or overlay held still, and the one press that must act on it.
struct StillScreen {
    const char* name;
    // Launches the app and brings it there.
    std::function<void()> reach;
    // The press, its finger held that many seconds where it is a touch.
    std::function<void(double hold)> press;
};

// The host idles as the window does: on a still screen no frame runs until input comes.
TEST_F(GhostTapTest, TheIdleHostRunsNoFrameOnAStillScreen) {
    idle = true;
    Launch();
    Seconds(1);
    const long frames = Host().frameCount();
    Seconds(3);
    EXPECT_EQ(Host().frameCount(), frames);
    Press(paths::kStatsButton);
    EXPECT_GT(Host().frameCount(), frames);
    EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Stats);
}

// After the player has looked at a screen for a while, the first press acts at once, tapped,
// clicked or held, and so do a key and a slider's drag, on the idle host as in the window.
TEST_F(GhostTapTest, OnAStillScreenTheFirstPressActsHoweverLongItIsHeld) {
    idle = true;
    const auto at = [this](std::vector<std::string> presses) {
        return [this, presses] {
            Launch();
            Seen();
            for (const auto& path : presses) Press(path);
        };
    };
    const auto hold = [this](std::string path) {
        return [this, path](double seconds) { ASSERT_EQ(Host().TryHold(path, seconds), ""); };
    };
    const auto key = [this](kv::Key which) { return [this, which](double) { Host().PressKey(which); }; };
    const std::string settings = "MenuPanel/SettingsButton";
    const std::string freePlay = "MenuPanel/FreePlayButton";
    const std::string notesSlider = "AccuracySettingsPanel/NotesSlider";
    const StillScreen screens[] = {
        {"the first launch's welcome", [this] { FirstLaunch(Welcome::KeepOpen); }, hold(paths::kProfileClose)},
        {"the menu", at({}), hold(paths::kStatsButton)},
        {"the statistics", at({paths::kStatsButton}), hold("StatsPanel/InsightButton")},
        {"the insight overlay", at({paths::kStatsButton, "StatsPanel/InsightButton"}), hold("InsightPanel/Span/Week")},
        {"free play", at({freePlay}), hold("FreePlayPanel/Keyboard/C4")},
        {"the settings", at({settings}), hold("AccuracySettingsPanel/RepeatToggle")},
        {"the accuracy tutorial",
         [this, at] {
             at({})();
             Seen(false);
             Press(paths::kAccuracyButton);
         },
         hold(paths::kTutorialNext)},
        {"accuracy training", at({paths::kAccuracyButton}), hold(paths::kKeyboard + std::string("/C"))},
        {"speed training", at({paths::kSpeedButton}), hold(paths::kBack)},
        {"a test", at({paths::kTestButton}), hold(paths::kBack)},
        {"the test selection", at({paths::kTestSelectButton}), hold(paths::kTestSelectClose)},
        {"the profile", at({paths::kProfileButton}), hold(paths::kProfileReset)},
        {"the profile's reset question", at({paths::kProfileButton, paths::kProfileReset}), hold(paths::kResetKeep)},
        // On a first launch, so that no earlier pass has brought the rating prompt over it.
        {"the end of a test",
         [this] {
             FirstLaunch(Welcome::Close);
             AllButTheLastTestNote();
             Press(paths::TestKey(::Test::instance->targetNote));
             Seconds(1.5);
         },
         hold(paths::kEndMenu)},
        {"the statistics, Escape", at({paths::kStatsButton}), key(kv::Key::Escape)},
        {"free play, a computer key", at({freePlay}), key(kv::Key::A)},
        {"the settings, the notes slider dragged", at({settings}),
         [this, notesSlider](double) {
             ASSERT_EQ(Host().TrySlide(notesSlider, 3), "");
             acted += Host().Get<kv::Slider>(notesSlider).value() == 3;
         }},
    };
    constexpr double kGaps[] = {0.5, 1.5, 3.0};
    constexpr double kHolds[] = {0.0, 0.1, 0.5};
    for (size_t s = 0; s < std::size(screens); ++s) {
        for (size_t h = 0; h < std::size(kHolds); ++h) {
            const double gap = kGaps[(s + h) % std::size(kGaps)];
            SCOPED_TRACE(std::string(screens[s].name) + ", held " + std::to_string(kHolds[h]) + " s after " +
                         std::to_string(gap) + " s");
            screens[s].reach();
            Seconds(gap);
            acted = 0;
            CountControls(Host().Root());
            screens[s].press(kHolds[h]);
            EXPECT_EQ(acted, 1);
        }
    }
}

}  // namespace
}  // namespace scenario
