// The app's scene: the background, the systems, then every screen from the bottom up.
#include "app/Scene.h"

#include <algorithm>
#include <vector>

#include "app/Placement.h"
#include "app/SceneHeader.h"
#include "app/SceneParts.h"
#include "app/SceneStyle.h"
#include "app/ScreenTable.h"
#include "app/Wired.h"
#include "core/BlockInputDuringSplash.h"
#include "core/GameManager.h"
#include "core/InputManager.h"
#include "core/TouchSettleGuard.h"
#include "host/runtime/Button.h"
#include "host/Platform.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/TouchDispatcher.h"
#include "host/runtime/TouchInputModule.h"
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
// After every screen: the key ends a tutorial first, then presses the first of `buttons` (top-most
// first) that a finger could press now.
void AddBackKey(kv::Element& root, const std::vector<const char*>& buttons) {
    auto& key = Wired<kv::Element>(root, "Systems").AddComponent<BackKey>();
    key.tutorial = &WiredComponent<TutorialManager>(root, ScreenNamed("Tutorial").panel);
    for (const char* path : buttons) key.buttons.push_back(&Wired<kv::Button>(root, path));
}

// Builds every screen of the table, bottom first, with the header strip over the last screen that
// has one; returns what Escape and Back press, top-most first.
std::vector<const char*> BuildScreens(SceneParts& parts) {
    const auto& screens = Screens();
    const auto lastWithHeader = std::ranges::find_if(screens.rbegin(), screens.rend(),
                                                     [](const ScreenRecord& s) { return s.header.has_value(); });
    std::vector<const char*> backButtons;
    for (auto it = screens.begin(); it != screens.end(); ++it) {
        it->build(parts, *it);
        backButtons.insert(backButtons.end(), it->backButtons.rbegin(), it->backButtons.rend());
        if (lastWithHeader != screens.rend() && &*it == &*lastWithHeader) {
            BuildSceneHeader(parts.root);
            backButtons.push_back(kHeaderBackButton);
        }
    }
    std::ranges::reverse(backButtons);
    return backButtons;
}
}  // namespace

void BuildScene(kv::Runtime& runtime) {
    auto& root = runtime.Root();
    auto& background = AddBackground(root);
    auto& input = AddSystems(root);
    place::Apply(root, kSceneLayout);
    SceneParts parts{root, background, WiredComponent<SampleLoadingGate>(root, "Systems"), input};
    AddBackKey(root, BuildScreens(parts));
}
