// The table of every screen and overlay, bottom first.
#include "app/ScreenTable.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "app/AccuracySettingsScreen.h"
#include "app/AccuracyTrainingScreen.h"
#include "app/DailyTrainingScreen.h"
#include "app/EndOfTestScreen.h"
#include "app/FreeKeyboardScreen.h"
#include "app/InsightScreen.h"
#include "app/MenuScreen.h"
#include "app/PlayerProfileOverlay.h"
#include "app/RatingPopup.h"
#include "app/SampleLoadingOverlay.h"
#include "app/ShareSheetOverlay.h"
#include "app/SpeedTrainingScreen.h"
#include "app/StatsResetOverlay.h"
#include "app/StatsScreen.h"
#include "app/TestSelectPopup.h"
#include "app/TestingScreen.h"
#include "app/TutorialOverlay.h"

namespace {
using GameState = GameManager::GameState;
using Header = ScreenRecord::Header;

// Row order is stacking order: BuildScene creates the panels in this sequence, so moving a row
// changes what covers what and which button Escape reaches first. The header strip is built right
// after the last row that has a Header, now Stats; giving a later row a Header would lift the
// strip above the overlays in between.
std::vector<ScreenRecord> MakeScreens() {
    // Fields are positional: name, panel, states, header, back buttons, tutorial flag, builder. An
    // empty third field means no game state shows the panel, and an empty fourth means no header.
    // Header's own flags default to no level and a visible bar, so Testing passes only `true` to
    // add the level, while Stats passes `false, false` to drop the bar as well. Within a row, back
    // buttons go top-most first: Profile lists KeepButton before CloseButton, so the confirmation
    // is dismissed before the profile closes.
    return {
        {"Menu", "MenuPanel", {GameState::Menu}, {}, {}, false, &BuildMenuScreen},
        {"AccuracyTraining",
         "AccuracyTrainingPanel",
         {GameState::AccuracyTraining},
         Header{"UNIVERSAL.HEADER.ACCURACY_TRAINING", "icons/accuracy.svg"},
         {},
         true,
         &BuildAccuracyTrainingScreen},
        {"DailyTraining",
         "DailyTrainingPanel",
         {GameState::DailyTraining},
         Header{"UNIVERSAL.HEADER.DAILY_TRAINING", "icons/daily.svg"},
         {},
         true,
         &BuildDailyTrainingScreen},
        {"SpeedTraining",
         "SpeedTrainingPanel",
         {GameState::SpeedTraining},
         Header{"UNIVERSAL.HEADER.SPEED_TRAINING", "icons/speed.svg"},
         {},
         true,
         &BuildSpeedTrainingScreen},
        {"Testing",
         "TestingPanel",
         {GameState::Testing},
         Header{"UNIVERSAL.HEADER.TEST", "icons/test.svg", true},
         {},
         true,
         &BuildTestingScreen},
        {"EndOfTest",
         "EndOfTestPanel",
         {GameState::EndOfTest},
         Header{"UNIVERSAL.HEADER.TEST", "icons/test.svg", true},
         {},
         false,
         &BuildEndOfTestScreen},
        {"FreePlay",
         "FreePlayPanel",
         {GameState::FreeKeyboard},
         Header{"UNIVERSAL.HEADER.FREE_PLAY_KEYBOARD", "icons/keyboard.svg", false, false},
         {},
         false,
         &BuildFreeKeyboardScreen},
        {"AccuracySettings",
         "AccuracySettingsPanel",
         {GameState::AccuracySettings},
         Header{"UNIVERSAL.HEADER.ACCURACY_SETTINGS", "icons/settings.svg", false, false},
         {},
         false,
         &BuildAccuracySettingsScreen},
        {"Stats",
         "StatsPanel",
         {GameState::Stats},
         Header{"UNIVERSAL.HEADER.STATISTICS", "icons/stats.svg", false, false},
         {},
         false,
         &BuildStatsScreen},
        // The header strip is drawn here, over the screens that have one (see BuildScene).
        {"Insight", "InsightPanel", {}, {}, {"InsightPanel/CloseButton"}, false, &BuildInsightScreen},
        {"StatsReset", "StatsResetPanel", {}, {}, {"StatsResetPanel/KeepButton"}, false, &BuildStatsResetOverlay},
        {"TestSelect", "TestSelectPopup", {}, {}, {"TestSelectPopup/CloseButton"}, false, &BuildTestSelectPopup},
        {"Profile",
         "ProfilePanel",
         {},
         {},
         {"ProfilePanel/ResetConfirm/KeepButton", "ProfilePanel/CloseButton"},
         false,
         &BuildPlayerProfileOverlay},
        {"Rating", "RatingPopup", {}, {}, {"RatingPopup/LaterButton"}, false, &BuildRatingPopup},
        // Filled and shown by a desktop's share sheet; a phone's system sheet leaves it off.
        {"ShareSheet", "ShareSheetOverlay", {}, {}, {"ShareSheetOverlay/Card/Close"}, false, &BuildShareSheetOverlay},
        // Escape and Back end a tutorial as its last Next would, rather than press a button.
        {"Tutorial", "TutorialPanel", {}, {}, {}, false, &BuildTutorialOverlay},
        // On top of everything: while it is shown, nothing else can be pressed.
        {"SampleLoading",
         "SampleLoadingPanel",
         {},
         {},
         {"SampleLoadingPanel/CancelButton"},
         false,
         &BuildSampleLoadingOverlay},
    };
}
}  // namespace

// The table is built once, on the first call, and never changes, so references to its records stay
// valid until the program ends. BuildScreens relies on this single copy when it compares records
// by address.
const std::vector<ScreenRecord>& Screens() {
    static const std::vector<ScreenRecord> screens = MakeScreens();
    return screens;
}

// Takes the record's short name, not its panel path: "Tutorial" is found, "TutorialPanel" throws.
const ScreenRecord& ScreenNamed(std::string_view name) {
    const auto& screens = Screens();
    // Comparing with a string_view compares the characters, not the pointers; case counts, and the
    // first match wins.
    const auto it = std::ranges::find_if(screens, [name](const ScreenRecord& s) { return s.name == name; });
    // An unknown name stops the caller here, so the reference returned below always points at a
    // real record.
    if (it == screens.end()) throw std::invalid_argument("no screen named '" + std::string(name) + "'");
    return *it;
}

// Collects states in table order, from AccuracyTraining to Stats; Menu and the overlays add
// nothing. BuildSceneHeader shows the strip in these states, and its titles come from the same
// rows by the same test, so each state that shows the strip also has a title. A state listed in
// two such rows would appear twice.
std::vector<GameManager::GameState> HeaderStates() {
    std::vector<GameManager::GameState> states;
    for (const ScreenRecord& screen : Screens())
        if (screen.header) states.insert(states.end(), screen.states.begin(), screen.states.end());
    return states;
}
