// The app's scene: the background, the systems, then every screen from the bottom up.
#include "app/Scene.h"

#include "app/AccuracyTrainingScreen.h"
#include "app/MenuScreen.h"
#include "app/Placement.h"
#include "app/RatingPopup.h"
#include "app/SceneHeader.h"
#include "app/SceneStyle.h"
#include "app/TutorialOverlay.h"
#include "core/BlockInputDuringSplash.h"
#include "core/GameManager.h"
#include "host/Platform.h"
#include "host/Runtime.h"
#include "host/TouchDispatcher.h"
#include "host/TouchInputModule.h"
#include "notes/AudioManager.h"
#include "outreach/AnalyticsManager.h"
#include "outreach/RatingManager.h"
#include "outreach/ShareManager.h"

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

kv::Image& AddBackground(kv::Element& root) {
    auto& background = root.AddChild<kv::Image>("Background");
    background.SetSprite(style::kBlueBackground);
    background.SetPreserveAspect(false);
    return background;
}

// The components with no screen of their own. The game manager comes first: it loads the
// localization table and the stores before any other component wakes.
void AddSystems(kv::Element& root) {
    auto& systems = root.AddChild<kv::Element>("Systems");
    systems.AddComponent<GameManager>();

    auto& audio = systems.AddComponent<AudioManager>();
    auto& resources = kv::Platform::Resources();
    audio.correctSound = resources.LoadClip(kCorrectSound);
    audio.incorrectSound = resources.LoadClip(kIncorrectSound);
    audio.neutralSound = resources.LoadClip(kNeutralSound);

    // Touches reach no control until the host's splash screen has gone.
    auto& dispatcher = systems.AddComponent<kv::TouchDispatcher>();
    auto& module = systems.AddComponent<kv::TouchInputModule>();
    dispatcher.SetEnabled(false);
    module.SetEnabled(false);
    auto& splash = systems.AddComponent<BlockInputDuringSplash>();
    splash.es = &dispatcher;
    splash.sim = &module;

    systems.AddComponent<RatingManager>();
    systems.AddComponent<ShareManager>();
    systems.AddComponent<AnalyticsManager>();
}
}  // namespace

void BuildScene(kv::Runtime& runtime) {
    auto& root = runtime.Root();
    auto& background = AddBackground(root);
    AddSystems(root);
    place::Apply(root, kSceneLayout);
    BuildMenuScreen(root, background);
    BuildAccuracyTrainingScreen(root);
    // Above the mode screens, whose panels take every touch they do not pass to a control.
    BuildSceneHeader(root, {GameManager::GameState::AccuracyTraining});
    BuildRatingPopup(root);
    BuildTutorialOverlay(root);
}
