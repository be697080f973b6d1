// The game state machine, start-up loading, the first-launch greeting, saving on the app notices,
// and the small input components.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "core/BlockInputDuringSplash.h"
#include "core/ClosePopupButton.h"
#include "core/GameEvents.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/ModeStartButton.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Button.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/TouchDispatcher.h"
#include "host/runtime/TouchInputModule.h"

namespace {

using GameState = GameManager::GameState;
using coretest::RecordingPreferenceStore;

// Stores what the game announces so that a test can check it after the raise. The state handler
// also reads gameState through GameManager::instance while the raise is running, which shows
// whether the manager changes its state before or after announcing it; an instance must therefore
// exist whenever that event is raised.
struct Recorder {
    std::vector<GameEvents::GameStateChangedArgs> changes;
    std::vector<GameState> stateDuringHandler;
    std::vector<std::string> events;
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
        changes.push_back(args);
        stateDuringHandler.push_back(GameManager::instance->gameState);
    }
    void OnFirstTimeLaunch() { events.push_back("firstTimeLaunch"); }
    void OnProfileClose() { events.push_back("playerProfileCloseButtonPressed"); }
    void OnStatsReset() { events.push_back("statsResetButtonPressed"); }
    void OnProfileReset() { events.push_back("playerProfileResetButtonPressed"); }
};

// One run of the app: a runtime with a GameManager, on a given store.
class App {
public:
    // The listeners go on before the runtime and manager exist, so whatever is announced during
    // start-up is recorded. The scene is not started here: a test either calls StartScene itself
    // or lets the first frame do it. The store and the recorder are held by reference and have to
    // outlive the App.
    explicit App(kv::PreferenceStore& prefs, Recorder& recorder) {
        coretest::InstallWorld(prefs);
        GameEvents::gameStateChanged.AddListener(&recorder, &Recorder::OnGameStateChanged);
        GameEvents::firstTimeLaunch.AddListener(&recorder, &Recorder::OnFirstTimeLaunch);
        runtime = std::make_unique<kv::Runtime>();
        manager = &runtime->Root().AddChild("Game").AddComponent<GameManager>();
    }
    // The runtime goes first, taking the manager with it, while the static state its components
    // use is still in place. The reset then clears that state, so a later App in the same test can
    // get values only from its store.
    ~App() {
        runtime.reset();
        ResetCoreStatics();
    }
    // The clock carries on between calls: Frames(1) followed by Frames(2) runs frames at 0, 1/60
    // and 2/60 seconds.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Frame(time, 1.0f / 60);
            time += 1.0 / 60;
        }
    }
    std::unique_ptr<kv::Runtime> runtime;
    GameManager* manager;
    double time = 0;
};

class GameManagerTest : public ::testing::Test {
protected:
    RecordingPreferenceStore prefs;
    Recorder recorder;
};

TEST_F(GameManagerTest, CreationSetsTheInstanceSetsUpEnglishAndLoadsTheStoresInOrder) {
    App app(prefs, recorder);
    // Start-up has to replace this language and read this level, so "English" and 4 afterwards can
    // come only from StartScene. The log is cleared after the SetInt so that the test's own write
    // does not count as one made by loading.
    kv::Localization::SetLanguage("Klingon");
    prefs.SetInt("playerLevel", 4);
    prefs.log.clear();
    EXPECT_EQ(GameManager::instance, nullptr);
    app.runtime->StartScene();
    EXPECT_EQ(GameManager::instance, app.manager);
    EXPECT_EQ(kv::Localization::Language(), "English");
    EXPECT_EQ(PlayerProfile::playerLevel, 4);
    const auto reads = prefs.Entries("get ");
    ASSERT_FALSE(reads.empty());
    EXPECT_EQ(reads.front(), "ratingChoice");
    // Gives the index of the first read of a key. A key that was not read gives the length of the
    // list and so ranks behind those that were.
    const auto position = [&](const std::string& key) {
        return std::find(reads.begin(), reads.end(), key) - reads.begin();
    };
    EXPECT_LT(position("testLength"), position("accuracyTraining_correctNotes")) << "Settings before Stats";
    EXPECT_LT(position("recentTest_percentage"), position("playerLevel")) << "Stats before PlayerProfile";
    EXPECT_EQ(reads.back(), "firstTimeDailyTraining");
    EXPECT_TRUE(prefs.Entries("set ").empty()) << "loading writes nothing";
    EXPECT_TRUE(recorder.changes.empty()) << "no state change is announced at start-up";
}

TEST_F(GameManagerTest, FirstLaunchIsGreetedOnceBeforeTheFirstFrameUntilTheFlagIsSaved) {
    // The flag survives a run only through the store. Runs 1 and 2 leave it set, so the next run
    // greets again; run 3 is greeted, then clears it and saves on quit; run 4 loads the cleared
    // flag and stays silent.
    struct Run {
        std::function<void()> beforeQuit;
        int greetings;
    };
    // Each run is one start of the app on the same store, in order.
    const std::vector<Run> runs = {
        {[] {}, 1},                                           // first launch
        {[] {}, 1},                                           // profile screen never closed
        {[] { PlayerProfile::firstTimeLaunch = false; }, 1},  // closed in this run, saved on quit
        {[] {}, 0},
    };
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE("run " + std::to_string(i + 1));
        // A fresh recorder makes the count belong to this run alone. It is declared before the App
        // so that it is destroyed after it.
        Recorder r;
        App app(prefs, r);
        app.runtime->StartScene();
        EXPECT_TRUE(r.events.empty()) << "not while the scene is created";
        // The greeting comes with the frames, not with StartScene. Running three of them also
        // shows that it is not repeated on later frames.
        app.Frames(3);
        EXPECT_EQ(static_cast<int>(r.events.size()), runs[i].greetings);
        runs[i].beforeQuit();
        // Quitting is what writes the flag, so it must follow beforeQuit. The other way round, the
        // change made in run 3 would be lost and run 4 would greet again.
        app.runtime->NotifyQuit();
    }
}

TEST_F(GameManagerTest, TheNoticesOfLeavingSaveTheThreeStoresInOrder) {
    struct Case {
        const char* notice;
        std::function<void(kv::Runtime&)> send;
        bool saves;
    };
    const std::vector<Case> cases = {
        {"quit", [](kv::Runtime& r) { r.NotifyQuit(); }, true},
        {"focus lost", [](kv::Runtime& r) { r.NotifyFocus(false); }, true},
        {"pause", [](kv::Runtime& r) { r.NotifyPause(true); }, true},
        {"focus gained", [](kv::Runtime& r) { r.NotifyFocus(true); }, false},
        {"resume", [](kv::Runtime& r) { r.NotifyPause(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        RecordingPreferenceStore store;
        App app(store, recorder);
        // One frame gets the stores loaded, without which a notice saves nothing. Clearing the log
        // then leaves only what the notice itself causes.
        app.Frames(1);
        store.log.clear();
        c.send(*app.runtime);
        const auto writes = store.Entries("set ");
        if (!c.saves) {
            EXPECT_TRUE(writes.empty());
            continue;
        }
        // Flushes appear among the writes, one for each of the three stores. The assertion also
        // guarantees enough entries for the front and size-minus-two lookups below.
        ASSERT_EQ(std::count(writes.begin(), writes.end(), "flush"), 3);
        EXPECT_EQ(writes.front(), "ratingChoice");
        const auto first = [&](const std::string& key) { return std::find(writes.begin(), writes.end(), key); };
        EXPECT_LT(first("testLength"), first("flush"));
        // The first flush falls between a Settings key and a Stats key, so Settings is flushed
        // before Stats begins to write.
        EXPECT_LT(first("flush"), first("accuracyTraining_correctNotes"));
        EXPECT_LT(first("recentTest_percentage"), first("playerLevel"));
        // The very last entry is the final flush, which puts the last key written one place before
        // it.
        EXPECT_EQ(writes[writes.size() - 2], "firstTimeDailyTraining");
    }
}

// No frame has run and the scene has not started, so nothing is loaded yet. A save at this point
// would put unloaded values over the stored ones. The whole log must be empty, which rules out
// reads as well as writes.
TEST_F(GameManagerTest, ANoticeBeforeLoadingSavesNothing) {
    App app(prefs, recorder);
    app.runtime->NotifyPause(true);
    app.runtime->NotifyFocus(false);
    app.runtime->NotifyQuit();
    EXPECT_TRUE(prefs.log.empty());
}

TEST_F(GameManagerTest, ANameKeptOnlyInMemoryReachesTheStoreAtThePause) {
    App app(prefs, recorder);
    app.Frames(1);
    PlayerProfile::playerName = "Mira";
    // The assignment alone changes only memory; the key turns up in the store once the pause has
    // saved it.
    EXPECT_FALSE(prefs.HasKey("playerName"));
    app.runtime->NotifyPause(true);
    EXPECT_EQ(prefs.GetString("playerName", ""), "Mira");
}

TEST_F(GameManagerTest, ModeButtonsChangeTheStateAndEveryRequestIsAnnounced) {
    App app(prefs, recorder);
    auto& button = app.runtime->Root().AddChild("Button").AddComponent<ModeStartButton>();
    app.Frames(1);
    struct Step {
        GameState requested;
        GameState previous;
    };
    // The rows build on one another: each previous state is the state requested by the row before,
    // starting from Menu. The second row asks for Stats while in Stats and still expects an
    // announcement, so listeners must cope with equal old and new states.
    const std::vector<Step> steps = {
        {GameState::Stats, GameState::Menu},
        {GameState::Stats, GameState::Stats},  // the current state again
        {GameState::EndOfTest, GameState::Stats},
        {GameState::Menu, GameState::EndOfTest},
    };
    for (const auto& step : steps) {
        recorder.changes.clear();
        recorder.stateDuringHandler.clear();
        button.mode = step.requested;
        button.ButtonPressed();
        ASSERT_EQ(recorder.changes.size(), 1u);
        EXPECT_EQ(recorder.changes[0].previousState, step.previous);
        EXPECT_EQ(recorder.changes[0].newState, step.requested);
        EXPECT_EQ(recorder.stateDuringHandler[0], step.requested) << "gameState is set before the raise";
        EXPECT_EQ(app.manager->gameState, step.requested);
    }
    recorder.changes.clear();
    // Calling the manager directly announces the change just as the button does. The previous
    // state is Menu because the last row of the table left it there.
    app.manager->StartMode(GameState::SpeedTraining);
    ASSERT_EQ(recorder.changes.size(), 1u);
    EXPECT_EQ(recorder.changes[0].previousState, GameState::Menu);
}

TEST_F(GameManagerTest, AnInactiveManagerHearsNoModeButtonAndComesBackWithOneHandler) {
    App app(prefs, recorder);
    app.Frames(1);
    app.manager->SetEnabled(false);
    GameEvents::modeButtonPressed.Invoke(GameState::Stats);
    EXPECT_TRUE(recorder.changes.empty());
    app.manager->SetEnabled(true);
    // A count of one shows that disabling took the handler off and enabling put a single one back.
    // If disabling left it on, the count would be two and one press would be announced twice.
    EXPECT_EQ(GameEvents::modeButtonPressed.ListenerCount(), 1u);
    GameEvents::modeButtonPressed.Invoke(GameState::Stats);
    EXPECT_EQ(recorder.changes.size(), 1u);
}

TEST_F(GameManagerTest, StatesHaveTheirStoredValuesAndDeclaredNames) {
    struct Case {
        GameState state;
        int value;
        const char* name;
    };
    const std::vector<Case> cases = {
        {GameState::Menu, 0, "Menu"},
        {GameState::AccuracySettings, 1, "AccuracySettings"},
        {GameState::Stats, 2, "Stats"},
        {GameState::SpeedTraining, 4, "SpeedTraining"},
        {GameState::AccuracyTraining, 5, "AccuracyTraining"},
        {GameState::Testing, 6, "Testing"},
        {GameState::FreeKeyboard, 7, "FreeKeyboard"},
        {GameState::EndOfTest, 8, "EndOfTest"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.state), c.value) << c.name;
        EXPECT_EQ(GameManager::GameStateName(c.state), c.name);
    }
    // No declared state has the value 3, which lies between Stats at 2 and SpeedTraining at 4.
    // Such a value is named by its number instead of failing.
    EXPECT_EQ(GameManager::GameStateName(static_cast<GameState>(3)), "GameState(3)");
}

TEST_F(GameManagerTest, InputManagerButtonsRaiseTheirEvents) {
    App app(prefs, recorder);
    auto& input = app.runtime->Root().AddChild("Input").AddComponent<InputManager>();
    GameEvents::playerProfileCloseButtonPressed.AddListener(&recorder, &Recorder::OnProfileClose);
    GameEvents::statsResetButtonPressed.AddListener(&recorder, &Recorder::OnStatsReset);
    GameEvents::playerProfileResetButtonPressed.AddListener(&recorder, &Recorder::OnProfileReset);
    const std::vector<std::pair<void (InputManager::*)(), std::string>> cases = {
        {&InputManager::PlayerProfileCloseButtonPressed, "playerProfileCloseButtonPressed"},
        {&InputManager::StatsResetButtonPressed, "statsResetButtonPressed"},
        {&InputManager::PlayerProfileResetButtonPressed, "playerProfileResetButtonPressed"},
    };
    for (const auto& [press, event] : cases) {
        // Emptying the list before each press makes the comparison exact: the press must raise its
        // own event once and none of the others recorded here.
        recorder.events.clear();
        (input.*press)();
        EXPECT_EQ(recorder.events, std::vector<std::string>{event});
    }
}

// A button under a full-screen pop-up panel.
struct PopupScene {
    // The button is added before the panel, so the panel lies over it and takes the press while it
    // blocks raycasts. The click handler captures this scene's address, so the scene must stay
    // where it was built. The nodes belong to the runtime, and the pointers to them are good only
    // as long as it lives.
    explicit PopupScene(kv::Runtime& runtime) {
        auto& under = runtime.Root().AddChild<kv::Button>("Under");
        under.SetLayout(kv::RectLayout::Absolute(100, 100, 200, 100));
        under.onClick.AddListener([this] { ++clicks; });
        popup = &runtime.Root().AddChild<kv::PanelGroup>("Popup");
        close = &popup->AddComponent<ClosePopupButton>();
        close->cg = popup;
    }
    void Press(App& app) {
        // The middle of the button, which starts at (100, 100) and is 200 wide and 100 high. The
        // queued down and up are dealt with only when frames run.
        const kv::Point at{200, 150};
        app.runtime->QueuePointer({kv::PointerEvent::Kind::Down, 0, true, at});
        app.runtime->QueuePointer({kv::PointerEvent::Kind::Up, 0, true, at});
        app.Frames(2);
    }
    kv::PanelGroup* popup;
    ClosePopupButton* close;
    int clicks = 0;
};

TEST_F(GameManagerTest, ClosePopupButtonHidesThePanelAndLetsPressesThrough) {
    // Both settings must give the same result: even a non-interactable panel stops the press,
    // since what counts is whether it blocks raycasts. Closing turns that off and sets alpha to 0
    // but leaves the interactable setting as it was.
    for (bool interactable : {true, false}) {
        SCOPED_TRACE(interactable ? "interactable panel" : "non-interactable panel");
        App app(prefs, recorder);
        PopupScene scene(*app.runtime);
        scene.popup->SetInteractable(interactable);
        app.Frames(1);
        scene.Press(app);
        EXPECT_EQ(scene.clicks, 0) << "the open pop-up blocks the press";
        scene.close->ButtonPressed();
        EXPECT_EQ(scene.popup->alpha(), 0.0f);
        EXPECT_FALSE(scene.popup->blocksRaycasts());
        EXPECT_EQ(scene.popup->interactable(), interactable);
        scene.Press(app);
        EXPECT_EQ(scene.clicks, 1);
    }
}

TEST_F(GameManagerTest, InputOpensOnlyAfterTheSplashScreen) {
    App app(prefs, recorder);
    auto& root = app.runtime->Root();
    auto& button = root.AddChild<kv::Button>("Button");
    button.SetLayout(kv::RectLayout::Absolute(0, 0, 400, 800));
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    auto& events = root.AddChild("EventSystem");
    auto& es = events.AddComponent<kv::TouchDispatcher>();
    auto& sim = events.AddComponent<kv::TouchInputModule>();
    // Both input components start disabled, so finding them enabled later can only be the work of
    // BlockInputDuringSplash.
    es.SetEnabled(false);
    sim.SetEnabled(false);
    auto& block = events.AddComponent<BlockInputDuringSplash>();
    block.es = &es;
    block.sim = &sim;
    coretest::splashFinished = false;
    const auto press = [&] {
        app.runtime->QueuePointer({kv::PointerEvent::Kind::Down, 0, true, {200, 400}});
        app.runtime->QueuePointer({kv::PointerEvent::Kind::Up, 0, true, {200, 400}});
        app.Frames(1);
    };
    app.Frames(5);
    press();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(es.enabled());
    EXPECT_FALSE(sim.enabled());

    coretest::splashFinished = true;
    // The end of the splash screen is noticed by a frame, not at the moment the flag changes, so
    // one has to run before input is open.
    app.Frames(1);
    EXPECT_TRUE(es.enabled());
    EXPECT_TRUE(sim.enabled());
    EXPECT_FALSE(block.enabled()) << "the check stops once input is open";
    press();
    // Exactly one click also shows that the press made during the splash screen was dropped and
    // not kept for delivery once input opened.
    EXPECT_EQ(clicks, 1);
}

}  // namespace
