// Which element a press at a point of each screen reaches: controls, blocking overlays and the
// header strip take it, plain surfaces (background, screen panels, labels) let it through to nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/PlayerProfile.h"
#include "host/runtime/Element.h"
#include "host/runtime/InputRouter.h"
#include "host/runtime/Runtime.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

TEST_F(SceneTest, PressesReachControlsAndOverlaysButNotPlainSurfaces) {
    const std::function<void()> menu = [] {};
    const std::function<void()> tutorial = [&] {
        PlayerProfile::firstTimeAccuracyTraining = true;  // each case starts the app on the same folder
        Press(paths::kAccuracyButton);
    };
    const std::function<void()> accuracy = [&] { EnterTrainingWithoutTutorial(); };
    const std::function<void()> speed = [&] {
        PlayerProfile::firstTimeSpeedTraining = false;
        Press(paths::kSpeedButton);
    };
    const std::function<void()> daily = [&] {
        PlayerProfile::firstTimeDailyTraining = false;
        Press("MenuPanel/DailyTrainingButton");
    };
    const std::function<void()> popup = [&] { Press(paths::kTestSelectButton); };
    const std::function<void()> insight = [&] {
        Press(paths::kStatsButton);
        Seconds(1);
        Press("StatsPanel/InsightButton");
    };
    const std::function<void()> trend = [&] {
        insight();
        Press("InsightPanel/Tabs/Trend");
    };
    const struct {
        const char* screen;
        const std::function<void()>& enter;
        kv::Point point;
        const char* reached;  // the element's path; empty when the press reaches no element
    } cases[] = {
        {"menu", menu, {200, 20}, ""},
        {"menu", menu, {200, 120}, ""},  // the title
        {"menu", menu, {150, 212}, paths::kTestButton},
        {"menu", menu, {344, 212}, paths::kTestSelectButton},
        {"menu", menu, {60, 280}, "MenuPanel/DailyTrainingButton"},   // on the button's icon
        {"menu", menu, {300, 300}, "MenuPanel/DailyTrainingButton"},  // on its progress line
        {"menu", menu, {60, 350}, paths::kAccuracyButton},
        {"menu", menu, {300, 350}, paths::kAccuracyButton},
        {"menu", menu, {200, 408}, paths::kSpeedButton},
        {"menu", menu, {200, 466}, "MenuPanel/FreePlayButton"},
        {"menu", menu, {200, 524}, "MenuPanel/SettingsButton"},
        {"menu", menu, {200, 582}, "MenuPanel/StatsButton"},
        {"menu", menu, {200, 614}, ""},
        {"test selection", popup, {200, 20}, "TestSelectPopup/Shade"},   // over the profile box
        {"test selection", popup, {200, 750}, "TestSelectPopup/Shade"},  // over the tip button
        {"test selection", popup, {150, 141}, "TestSelectPopup/Level1Button"},
        {"test selection", popup, {320, 141}, "TestSelectPopup/Level1Practise"},
        {"test selection", popup, {150, 197}, "TestSelectPopup/Level2Button"},  // locked, it says what opens it
        {"test selection", popup, {320, 197}, "TestSelectPopup/Card"},          // a locked level offers no practice
        {"menu", menu, {200, 690}, paths::kTipButton},
        {"tutorial", tutorial, {200, 400}, "TutorialPanel/Background"},
        {"tutorial", tutorial, {200, 704}, paths::kTutorialNext},
        {"tutorial", tutorial, {36, 44}, "TutorialPanel/Background"},  // over the back button
        {"accuracy", accuracy, {36, 44}, paths::kBack},
        {"accuracy", accuracy, {200, 93}, paths::kHeader},  // the progress bar, on the header strip
        {"accuracy", accuracy, {200, 230}, ""},             // the prompt
        {"accuracy", accuracy, {200, 368}, paths::kReplay},
        {"accuracy", accuracy, {200, 440}, ""},
        {"accuracy", accuracy, {35, 720}, "AccuracyTrainingPanel/Keyboard/C"},
        {"daily", daily, {200, 368}, "DailyTrainingPanel/ReplayButton"},  // inside the ring
        {"daily", daily, {200, 318}, ""},                                 // on the ring
        {"daily", daily, {300, 368}, ""},                                 // the seconds left
        {"daily", daily, {200, 438}, ""},                                 // the set's names
        {"daily", daily, {35, 720}, "DailyTrainingPanel/Keyboard/C"},
        {"daily", daily, {90, 720}, "DailyTrainingPanel/Keyboard/D"},  // shut, and yet the key takes it
        {"speed", speed, {36, 44}, paths::kBack},
        {"speed", speed, {200, 93}, paths::kHeader},  // the header strip is no free area to tap
        {"speed", speed, {80, 350}, ""},              // the past notes
        {"speed", speed, {200, 350}, ""},             // the note now sounding
        {"speed", speed, {200, 600}, ""},             // the tap area
        {"speed", speed, {390, 790}, ""},
        {"insight", insight, {36, 44}, "InsightPanel"},  // over the back button
        {"insight", insight, {360, 48}, "InsightPanel/CloseButton"},
        {"insight", insight, {157, 108}, "InsightPanel/Span/Week"},
        {"insight", insight, {200, 300}, "InsightPanel"},  // a cell of the grid
        {"insight", insight, {200, 730}, "InsightPanel"},  // over the statistics' insight button
        {"insight", insight, {282, 48}, "InsightPanel/Tabs/Trend"},
        {"trend", trend, {182, 48}, "InsightPanel/Tabs/Notes"},
        {"trend", trend, {157, 108}, "InsightPanel"},  // where the hidden spans lie
        {"trend", trend, {200, 300}, "InsightPanel"},  // a bar of the chart
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " at " + std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        Launch();
        c.enter();
        Seconds(1);
        const kv::Element* hit = Host().runtime().input().HitTest(c.point);
        EXPECT_EQ(hit ? hit->Path() : std::string(), c.reached);
    }
}

}  // namespace
}  // namespace scenario
