// The app's scene: the background, the systems, then every screen from the bottom up.
#include "app/Scene.h"

#include "app/AccuracySettingsScreen.h"
#include "app/AccuracyTrainingScreen.h"
#include "app/EndOfTestScreen.h"
#include "app/FreeKeyboardScreen.h"
#include "app/InsightScreen.h"
#include "app/MenuScreen.h"
#include "app/Placement.h"
#include "app/PlayerProfileOverlay.h"
#include "app/RatingPopup.h"
#include "app/SampleLoadingOverlay.h"
#include "app/SceneHeader.h"
#include "app/SceneStyle.h"
#include "app/SpeedTrainingScreen.h"
#include "app/StatsScreen.h"
#include "app/TestSelectPopup.h"
#include "app/TestingScreen.h"
#include "app/TutorialOverlay.h"
#include "core/BlockInputDuringSplash.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/TouchSettleGuard.h"
#include "host/Button.h"
#include "host/Platform.h"
#include "host/Runtime.h"
#include "host/TouchDispatcher.h"
#include "host/TouchInputModule.h"
#include "modes/AnswerRecorder.h"
#include "notes/AudioManager.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/RatingManager.h"
#include "outreach/ShareManager.h"
#include "screens/BackKey.h"
#include "screens/SampleLoadingGate.h"
#include "screens/TutorialManager.h"

namespace {
// Resource paths of the three feedback clips.
constexpr const char* kCorrectSound = "correctSound";
constexpr const char* kIncorrectSound = "incorrectSound";
constexpr const char* kNeutralSound = "neutralSound";

// Where the scene's own elements sit; each screen places its panel's content itself.
constexpr place::Placement kSceneLayout[] = {
    {"Background", place::Fill()},
    {"Systems", place::Box(place::kTopLeft, {0, 0}, {0, 0})},
};

// What Escape and Android's Back key press, top-most first: the first one a finger could press now.
constexpr const char* kBackButtons[] = {
    "SampleLoadingPanel/CancelButton",
    "RatingPopup/LaterButton",
    "ProfilePanel/ResetConfirm/KeepButton",
    "ProfilePanel/CloseButton",
    "TestSelectPopup/CloseButton",
    "InsightPanel/CloseButton",
    "HeaderPanel/BackButton",
};

kv::Image& AddBackground(kv::Element& root) {
    auto& background = root.AddChild<kv::Image>("Background");
    background.SetSprite(style::kBlueBackground);
    background.SetPreserveAspect(false);
    // Only drawn: a press on it is a press on no control, which a tap-anywhere mode counts.
    background.SetRaycastTarget(false);
    return background;
}

// The components with no screen of their own. The game manager comes first: it loads the
// localization table and the stores before any other component wakes. Returns the relay of the
// buttons that have no component of their own.
InputManager& AddSystems(kv::Element& root) {
    auto& systems = root.AddChild<kv::Element>("Systems");
    systems.AddComponent<GameManager>();
    auto& input = systems.AddComponent<InputManager>();

    auto& audio = systems.AddComponent<AudioManager>();
    auto& resources = kv::Platform::Resources();
    audio.correctSound = resources.LoadClip(kCorrectSound);
    audio.incorrectSound = resources.LoadClip(kIncorrectSound);
    audio.neutralSound = resources.LoadClip(kNeutralSound);
    // After the sound player, so that it sees samples loaded in the frame they complete.
    systems.AddComponent<SampleLoadingGate>();

    // Touches reach no control until the host's splash screen has gone.
    auto& dispatcher = systems.AddComponent<kv::TouchDispatcher>();
    auto& module = systems.AddComponent<kv::TouchInputModule>();
    dispatcher.SetEnabled(false);
    module.SetEnabled(false);
    auto& splash = systems.AddComponent<BlockInputDuringSplash>();
    splash.es = &dispatcher;
    splash.sim = &module;
    // Input rests for a moment after each change of screen or overlay.
    systems.AddComponent<TouchSettleGuard>();

    systems.AddComponent<RatingManager>();
    systems.AddComponent<ShareManager>();
    systems.AddComponent<AnalyticsManager>();
    systems.AddComponent<AnswerRecorder>();
    return input;
}
// After every screen: the key ends a tutorial first, then presses the buttons of the list.
void AddBackKey(kv::Element& root) {
    auto& key = root.Find("Systems")->AddComponent<BackKey>();
    key.tutorial = root.Find("TutorialPanel")->GetComponent<TutorialManager>();
    for (const char* path : kBackButtons)
        if (auto* button = dynamic_cast<kv::Button*>(root.Find(path))) key.buttons.push_back(button);
}
}  // namespace

void BuildScene(kv::Runtime& runtime) {
    auto& root = runtime.Root();
    auto& background = AddBackground(root);
    auto& input = AddSystems(root);
    auto& gate = *root.Find("Systems")->GetComponent<SampleLoadingGate>();
    place::Apply(root, kSceneLayout);
    BuildMenuScreen(root, background, gate);
    BuildAccuracyTrainingScreen(root);
    BuildSpeedTrainingScreen(root);
    BuildTestingScreen(root);
    BuildEndOfTestScreen(root, gate);
    BuildFreeKeyboardScreen(root, gate);
    BuildAccuracySettingsScreen(root, gate);
    BuildStatsScreen(root, input);
    // Above the mode screens, so that its back button stays on top of their content.
    BuildSceneHeader(root, {GameManager::GameState::AccuracyTraining, GameManager::GameState::SpeedTraining,
                            GameManager::GameState::Testing, GameManager::GameState::EndOfTest,
                            GameManager::GameState::FreeKeyboard, GameManager::GameState::AccuracySettings,
                            GameManager::GameState::Stats});
    BuildInsightScreen(root);
    BuildTestSelectPopup(root, gate);
    BuildPlayerProfileOverlay(root, input);
    BuildRatingPopup(root);
    BuildTutorialOverlay(root);
    // On top of everything: while it is shown, nothing else can be pressed.
    BuildSampleLoadingOverlay(root, gate);
    AddBackKey(root);
}
