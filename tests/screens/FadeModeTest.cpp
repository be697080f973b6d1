// Screen panels shown and hidden by the state: at once, or by a slow fade that takes touches at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/runtime/PanelGroup.h"
#include "screens/FadeMode.h"
#include "ScreenTestSupport.h"

namespace {
using GameState = GameManager::GameState;

// Puts one `FadeMode` on a panel, starts the scene, enters a game state and reads the panel's
// alpha and touch blocking. Panels must be added and configured before `Begin`, which runs the
// first frame. The fast cases assert straight after `Enter` with no frame between, so the whole
// change has to happen inside it; the slow ones step frames to see the fade begin and end.
class FadeModeTest : public screentest::ScreenTest {
protected:
    FadeMode& AddPanel(std::vector<GameState> states, float alpha) {
        panel = &Root().AddChild<kv::PanelGroup>("Panel");
        panel->SetAlpha(alpha);
        panel->SetBlocksRaycasts(alpha > 0);
        // Off from the start, so a component that switched it on along with the alpha would be
        // noticed.
        panel->SetInteractable(false);
        auto& fade = panel->AddComponent<FadeMode>();
        fade.gameStates = std::move(states);
        return fade;
    }
    kv::PanelGroup* panel = nullptr;
};

struct FastCase {
    const char* what;
    std::vector<GameState> states;
    float startAlpha;
    GameState newState;
    float alpha;
    bool blocks;
};

class FastFadeTest : public FadeModeTest, public ::testing::WithParamInterface<FastCase> {};

TEST_P(FastFadeTest, ShowsOrHidesWithinTheChange) {
    const FastCase& c = GetParam();
    AddPanel(c.states, c.startAlpha);
    Begin();
    Enter(c.newState);
    EXPECT_EQ(panel->alpha(), c.alpha);
    EXPECT_EQ(panel->blocksRaycasts(), c.blocks);
    EXPECT_FALSE(panel->interactable()) << "the interactable flag is never touched";
}

// What counts is whether the new state is listed, not whether the old one was: a panel listed for
// both stays up, and one caught at half alpha is taken to a full 1.
INSTANTIATE_TEST_SUITE_P(
    States, FastFadeTest,
    ::testing::Values(FastCase{"listed", {GameState::AccuracyTraining}, 0, GameState::AccuracyTraining, 1, true},
                      FastCase{"notListed", {GameState::Menu}, 1, GameState::AccuracyTraining, 0, false},
                      FastCase{"listedForOldAndNew", {GameState::Menu, GameState::Stats}, 1, GameState::Stats, 1, true},
                      FastCase{"listedForNeither", {GameState::Stats}, 0, GameState::Testing, 0, false},
                      FastCase{"halfShownListed", {GameState::Menu}, 0.5f, GameState::Menu, 1, true}),
    [](const ::testing::TestParamInfo<FastCase>& param) { return std::string(param.param.what); });

TEST_F(FadeModeTest, PanelAtItsTargetIsLeftUntouched) {
    AddPanel({GameState::Menu}, 1);
    // A visible panel that lets touches through is a deliberate mismatch: if the component wrote
    // to a panel already at alpha 1, blocking would come back on.
    panel->SetBlocksRaycasts(false);
    Begin();
    Enter(GameState::Menu);
    EXPECT_FALSE(panel->blocksRaycasts());
}

TEST_F(FadeModeTest, SlowFadeOutStopsTakingTouchesAtOnce) {
    auto& fade = AddPanel({GameState::Menu}, 1);
    fade.slowFade = true;
    Begin();
    Enter(GameState::Stats);
    EXPECT_FALSE(panel->blocksRaycasts());
    // Strictly between the ends straight after the change: the first step of the fade has already
    // run inside `Enter`.
    EXPECT_GT(panel->alpha(), 0.0f);
    EXPECT_LT(panel->alpha(), 1.0f);
    Seconds(0.05);
    EXPECT_GT(panel->alpha(), 0.0f);
    Seconds(0.07);
    EXPECT_EQ(panel->alpha(), 0.0f);
}

TEST_F(FadeModeTest, SlowFadeInTakesTouchesBeforeItHasRun) {
    auto& fade = AddPanel({GameState::Stats}, 0);
    fade.slowFade = true;
    // Works as a duration in seconds: 0.5 s is about 30 frames, so the first step stays near 0.03,
    // and the 31 frames of `Seconds(0.52)` reach the end.
    fade.fadeSpeed = 0.5f;
    Begin();
    Enter(GameState::Stats);
    EXPECT_TRUE(panel->blocksRaycasts());
    EXPECT_LT(panel->alpha(), 0.1f);
    Seconds(0.52);
    EXPECT_EQ(panel->alpha(), 1.0f);
}

}  // namespace
