// Samples that arrive after the first screen: a mode waits behind the loading overlay until its instruments are in.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/GameManager.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "notes/AudioManager.h"
#include "host/runtime/Image.h"
#include "host/runtime/Key.h"
#include "host/runtime/PanelGroup.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "support/LateFolderLoader.h"

namespace scenario {
namespace {

using State = GameManager::GameState;

// Plays the scene with a folder of samples held back and checks what the player meets in the
// meantime. A test holds a folder in `late`, launches, presses a control, then lets the folder
// arrive and runs frames. The overlay, the game state, the sounds since Mark and the list
// `late.prioritized` show the outcome. Holding has to come before the launch where the start
// itself must find the folder absent, and the launch must already have `resources` pointing at
// `late`.
constexpr const char* kOverlay = "SampleLoadingPanel";
constexpr const char* kBar = "SampleLoadingPanel/ProgressBar";
constexpr const char* kPercent = "SampleLoadingPanel/Percent";
constexpr const char* kAwaited = "SampleLoadingPanel/Awaited";
constexpr const char* kCancel = "SampleLoadingPanel/CancelButton";
constexpr const char* kPiano = "Audio/Notes/Piano";
constexpr const char* kVoice = "Audio/Notes/Voice";
constexpr const char* kHarp = "Audio/Notes/Harp";

class SampleLoadingTest : public SceneTest {
protected:
    // Starts the app afresh (a new player) with the folder still on its way, `progress` of it in.
    void LaunchHolding(const std::string& folder, float progress = 0) {
        // The old host goes before its data folder is deleted, so it cannot touch the new player's
        // folder. On the first launch of a test there is no host yet, and the reset does nothing.
        host.reset();
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        late.Hold(folder, progress);
        // Launch copies this pointer into the host's options, so it has to be set first. It stays
        // set for later launches in the same test.
        resources = &late;
        Launch();
        // What the app asks for at its start is checked on its own.
        late.prioritized.clear();
    }
    // Either sign counts as shown, so a false result proves both that the panel is transparent and
    // that it lets touches through. A faded overlay that still blocked the menu would be caught.
    bool OverlayShown() const {
        const auto& panel = host->Get<kv::PanelGroup>(kOverlay);
        return panel.alpha() > 0 || panel.blocksRaycasts();
    }
    State Mode() const { return GameManager::instance->gameState; }
    float BarFill() const { return host->Get<kv::Image>(kBar).fillAmount(); }

    // `late` is built on `assets`, so `assets` must be declared first: members are constructed in
    // this order and destroyed in reverse. TearDown ends the host before either goes, so the
    // pointer in `resources` stays valid for as long as the host lives.
    kv::HeadlessResourceLoader assets{KEYVORA_ASSETS_DIR};
    kvtest::LateFolderLoader late{assets};
};

TEST_F(SampleLoadingTest, AModeWaitsBehindTheOverlayUntilItsInstrumentArrivesThenAsksItsFirstQuestion) {
    LaunchHolding(kPiano, 0.25f);
    // The end of this test listens for the first question, which a new player's tutorial would
    // hold back.
    PlayerProfile::firstTimeAccuracyTraining = false;
    // With a second enabled instrument already in, the mode would start on that one and there
    // would be no wait to test.
    EnableOnly(Instrument::Piano);
    Mark();
    Press(paths::kAccuracyButton);

    EXPECT_TRUE(OverlayShown());
    EXPECT_FLOAT_EQ(BarFill(), 0.25f);
    EXPECT_EQ(Text(kPercent), "25%");
    EXPECT_NE(Text(kAwaited).find("Piano"), std::string::npos) << Text(kAwaited);
    // The whole list is compared: one request, for the folder awaited. LaunchHolding has already
    // cleared what the start asked for.
    EXPECT_EQ(late.prioritized, std::vector<std::string>{kPiano});
    EXPECT_EQ(Mode(), State::Menu);
    EXPECT_TRUE(NotesSinceMark().empty());
    // The overlay takes every touch: the menu behind it cannot be pressed.
    EXPECT_FALSE(Host().Reaches(paths::kSpeedButton));
    // The tap goes by position, at the centre of the button's rect, so it lands on whatever lies
    // on top there. The state must still be Menu.
    const kv::Rect speed = Host().Get<kv::Element>(paths::kSpeedButton).WorldRect();
    Host().Tap(speed.x + speed.width / 2, speed.y + speed.height / 2);
    EXPECT_EQ(Mode(), State::Menu);

    // Holding the same folder again only moves its progress, from 0.25 to 0.6. Two seconds of
    // frames then show that the bar follows and that time alone does not start the mode.
    late.Hold(kPiano, 0.6f);
    Seconds(2);
    EXPECT_FLOAT_EQ(BarFill(), 0.6f);
    EXPECT_EQ(Text(kPercent), "60%");
    EXPECT_EQ(Mode(), State::Menu);
    EXPECT_TRUE(NotesSinceMark().empty());

    late.Arrive(kPiano);
    // One frame after the arrival is all the start may take; the overlay must be gone and the mode
    // entered by then.
    Host().Frames(1);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Mode(), State::AccuracyTraining);
    Seconds(1);
    const auto notes = NotesSinceMark();
    // This must stop the test on failure, because front() on an empty list is undefined.
    ASSERT_FALSE(notes.empty()) << "the first question sounds";
    EXPECT_EQ(ParseSample(notes.front()).instrument, "Piano");
}

TEST_F(SampleLoadingTest, CancelOrTheBackKeyLeavesTheWaitAndTheStartNeverComes) {
    const struct {
        const char* way;
        bool key;
    } ways[] = {{"cancel button", false}, {"escape key", true}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        // The previous pass ended with Piano arrived, so each pass holds it again under a fresh
        // app and a new player.
        LaunchHolding(kPiano);
        EnableOnly(Instrument::Piano);
        Mark();
        Press(paths::kAccuracyButton);
        // If the overlay were not up, the checks after the cancel would pass without proving
        // anything.
        ASSERT_TRUE(OverlayShown());
        if (way.key)
            Host().PressKey(kv::Key::Escape);
        else
            Press(kCancel);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Mode(), State::Menu);

        // A start that was only hidden, not dropped, would run now: the samples are in and a
        // second of frames passes.
        late.Arrive(kPiano);
        Seconds(1);
        EXPECT_EQ(Mode(), State::Menu);
        EXPECT_TRUE(NotesSinceMark().empty());
        // The menu takes presses again.
        Press(paths::kStatsButton);
        EXPECT_EQ(Mode(), State::Stats);
    }
}

TEST_F(SampleLoadingTest, WithEverySampleInAPressStartsAtOnceAndNothingIsAskedFor) {
    resources = &late;
    Launch();
    Press(paths::kAccuracyButton);
    EXPECT_EQ(Mode(), State::AccuracyTraining);
    EXPECT_FALSE(OverlayShown());
    // Unlike LaunchHolding, this test does not clear the list after Launch, so it covers the
    // requests of the start as well as those of the press.
    EXPECT_TRUE(late.prioritized.empty());
}

// Each start waits for the instruments it plays, and only for those.
TEST_F(SampleLoadingTest, EachStartWaitsForTheInstrumentsItPlays) {
    const struct {
        const char* name;
        const char* held;
        std::vector<std::string> before;  // presses that lead to the start
        std::string press;
        // Decides two checks at once: when true, the overlay shows and a request is made; when
        // false, neither happens.
        bool waits;
        State after;             // the state once the folder has arrived
        bool pianoOnly = false;  // only Piano enabled, else the default instruments
    } cases[] = {
        // Voice is off for training by default, but announces speed training's targets.
        {"accuracy training does not wait for Voice",
         kVoice,
         {},
         paths::kAccuracyButton,
         false,
         State::AccuracyTraining},
        {"speed training waits for Voice", kVoice, {}, paths::kSpeedButton, true, State::SpeedTraining},
        // The exercises play the enabled instruments that are in.
        {"speed training starts on the enabled instruments that are in",
         kHarp,
         {},
         paths::kSpeedButton,
         false,
         State::SpeedTraining},
        {"accuracy training starts on the enabled instruments that are in",
         kPiano,
         {},
         paths::kAccuracyButton,
         false,
         State::AccuracyTraining},
        {"the level test waits when no enabled instrument is in",
         kPiano,
         {},
         paths::kTestButton,
         true,
         State::Testing,
         true},
        {"a level of the test popup waits",
         kPiano,
         {paths::kTestSelectButton},
         paths::LevelButton(1),
         true,
         State::Testing,
         true},
        {"free play waits for its instrument",
         "Audio/Notes/Piano",
         {},
         "MenuPanel/FreePlayButton",
         true,
         State::FreeKeyboard},
        {"free play does not wait for another", kVoice, {}, "MenuPanel/FreePlayButton", false, State::FreeKeyboard},
        {"the settings open at once", kPiano, {}, "MenuPanel/SettingsButton", false, State::AccuracySettings},
        {"switching an instrument off plays none of it",
         kHarp,
         {"MenuPanel/SettingsButton"},
         "AccuracySettingsPanel/Instruments/Harp",
         false,
         State::AccuracySettings},
        {"switching an instrument on waits for its preview",
         kVoice,
         {"MenuPanel/SettingsButton"},
         "AccuracySettingsPanel/Instruments/Voice",
         true,
         State::AccuracySettings},
        {"a free-play instrument waits before it takes over",
         kVoice,
         {"MenuPanel/FreePlayButton"},
         "FreePlayPanel/Instruments/Voice",
         true,
         State::FreeKeyboard},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LaunchHolding(c.held);
        // The free-play rows rest on this: holding Piano makes free play wait, while holding Voice
        // leaves its instrument in. It also lets the last row enter free play before Voice is
        // chosen.
        Settings::freeplayInstrument = Instrument::Piano;
        // With Piano both the only enabled instrument and the held one, nothing enabled is in, so
        // the start has to wait.
        if (c.pianoOnly) EnableOnly(Instrument::Piano);
        for (const auto& path : c.before) {
            Press(path);
            Seconds(0.5);
        }
        Mark();
        Press(c.press);
        EXPECT_EQ(OverlayShown(), c.waits);
        // The list was cleared at the launch, so a row that does not wait also shows that its
        // `before` presses asked for nothing.
        EXPECT_EQ(late.prioritized.empty(), !c.waits);
        // Rows that did not wait get the arrival too, and it must leave their state as it was.
        late.Arrive(c.held);
        Seconds(0.5);
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(Mode(), c.after);
        late.prioritized.clear();
    }
}

TEST_F(SampleLoadingTest, TheStartAsksForWhatIsHeardFirstAndTheExercisesDrawFromWhatIsIn) {
    // Set up by hand because LaunchHolding holds a single folder and clears the requests of the
    // start, which are what this test reads.
    late.Hold(kHarp);
    late.Hold(kVoice);
    resources = &late;
    Launch();
    // Each request goes before the earlier ones: Piano (enabled), then Voice, then the free-play
    // instrument (Piano too).
    EXPECT_EQ(late.prioritized, (std::vector<std::string>{kPiano, kVoice, kPiano}));

    for (auto& [instrument, enabled] : Settings::enabledInstruments)
        enabled = instrument == Instrument::Piano || instrument == Instrument::Harp;
    const auto draws = [] {
        std::set<Instrument> drawn;
        // The draws are random, so the set is filled from many of them. With two instruments drawn
        // evenly, the chance that all 64 fall on the same one is 2/2^64, so a missing instrument
        // means it was not in the pool.
        for (int i = 0; i < 64; ++i) drawn.insert(AudioManager::instance->GetRandomInstrument());
        return drawn;
    };
    EXPECT_EQ(draws(), std::set<Instrument>{Instrument::Piano}) << "Harp is not in yet";
    late.Arrive(kHarp);
    Host().Frames(1);
    EXPECT_EQ(draws(), (std::set<Instrument>{Instrument::Piano, Instrument::Harp}));
}

TEST_F(SampleLoadingTest, AnInstrumentSwitchedOnSoundsItsPreviewOnceItArrives) {
    LaunchHolding(kVoice, 0.5f);
    Press("MenuPanel/SettingsButton");
    Seconds(0.5);
    Mark();
    Press("AccuracySettingsPanel/Instruments/Voice");
    EXPECT_TRUE(NotesSinceMark().empty());
    // Voice starts switched off, so the press is a switch on, and the setting must not change
    // before the samples are there.
    EXPECT_FALSE(*Settings::enabledInstruments.Find(Instrument::Voice)) << "the switch waits with the preview";
    late.Arrive(kVoice);
    Seconds(0.5);
    EXPECT_TRUE(*Settings::enabledInstruments.Find(Instrument::Voice));
    // Comparing the whole list shows that the preview sounds exactly once.
    EXPECT_EQ(NotesSinceMark(), std::vector<std::string>{"Audio/Notes/Voice/C4"});
}

}  // namespace
}  // namespace scenario
