// The menu's background for tests, its level line, the tip rotation and the tilt decoration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "screens/GyroWiggle.h"
#include "screens/MainMenuManager.h"
#include "screens/TipManager.h"
#include "ScreenTestSupport.h"

namespace {
using GameState = GameManager::GameState;

// Checks the menu's moving parts apart from each other: background and level line, the tip line,
// and a logo that leans with the gyroscope. Each fixture adds its component to the bare scene and
// sets its fields before `Begin`, because the first frame already writes the level line, draws the
// launch tip and reads the gyroscope. From then on state changes, taps or further frames drive it,
// and the labels, sprites and rotations are read back.
class MainMenuTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        background = &Root().AddChild<kv::Image>("Background");
        background->SetSprite("scene");
        levelText = &Root().AddChild<kv::Label>("Level");
        auto& manager = Root().AddComponent<MainMenuManager>();
        manager.background = background;
        manager.playerLevelText = levelText;
        manager.blueBackground = "blue";
        manager.orangeBackground = "orange";
        // Stored before the scene starts, since the level line is first written then.
        prefs.SetInt("playerLevel", 3);
        Begin();
    }
    kv::Image* background = nullptr;
    kv::Label* levelText = nullptr;
};

TEST_F(MainMenuTest, BackgroundTurnsOrangeForTestsOnly) {
    struct Step {
        GameState state;
        const char* sprite;
    };
    // The first step shows that a state other than a test does not repaint the scene's background
    // by itself. Blue appears once a test is left, for its end screen or for the menu, and then
    // stays; entering `Testing` twice running keeps orange.
    const Step steps[] = {
        {GameState::Stats, "scene"},    {GameState::Testing, "orange"}, {GameState::Testing, "orange"},
        {GameState::EndOfTest, "blue"}, {GameState::Testing, "orange"}, {GameState::Menu, "blue"},
        {GameState::Stats, "blue"},
    };
    for (const auto& step : steps) {
        Enter(step.state);
        EXPECT_EQ(background->sprite(), step.sprite) << GameManager::GameStateName(step.state);
    }
}

TEST_F(MainMenuTest, LevelLineIsWrittenAtStartAndOnEveryLevelChange) {
    const std::string lead = kv::Localization::Get("MENU.TEST_TITLE") + " ";
    EXPECT_EQ(levelText->text(), lead + "3");
    PlayerProfile::LevelUp();
    EXPECT_EQ(levelText->text(), lead + "4");
    PlayerProfile::ClearPlayerProfile();
    // Compared with the profile's own value, so the test does not fix which level a cleared
    // profile starts at.
    EXPECT_EQ(levelText->text(), lead + std::to_string(PlayerProfile::playerLevel));
}

// Puts the tip line under test with a list of keys that each test chooses. The label's own "scene
// tip" matches none of them, so `Shown` gives -1 until a tip has been written.
class TipTest : public screentest::ScreenTest {
protected:
    TipManager& AddTips(std::vector<std::string> keys) {
        tipText = &Root().AddChild<kv::Label>("Tip");
        tipText->SetText("scene tip");
        auto& tips = tipText->AddComponent<TipManager>();
        tips.tipText = tipText;
        tips.tips = std::move(keys);
        return tips;
    }
    // Which of the tips the line shows, or -1.
    int Shown(const std::vector<std::string>& texts) const {
        for (size_t i = 0; i < texts.size(); ++i)
            if (tipText->text() == "Tip: " + texts[i]) return static_cast<int>(i);
        return -1;
    }
    kv::Label* tipText = nullptr;
};

TEST_F(TipTest, RandomAtLaunchThenInOrderOnMenuAndTapWrappingRound) {
    // Keys missing from the table show as themselves.
    const std::vector<std::string> keys = {"TIP.A", "TIP.B", "TIP.C"};
    auto& tips = AddTips(keys);
    Begin();
    // The launch tip is random, so what follows is reckoned from it: with three tips and a first
    // of 2, the menu shows 0, the tap 1, and the next menu 2 again.
    const int first = Shown(keys);
    ASSERT_GE(first, 0) << tipText->text();
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(Shown(keys), first) << "only a change to the menu shows a tip";
    Enter(GameState::Menu);
    EXPECT_EQ(Shown(keys), (first + 1) % 3);
    tips.TipTapped();
    EXPECT_EQ(Shown(keys), (first + 2) % 3);
    Enter(GameState::Menu);
    EXPECT_EQ(Shown(keys), first);
}

TEST_F(TipTest, LaunchTipIsDrawnFromAllTips) {
    const std::vector<std::string> keys = {"TIP.1", "TIP.2", "TIP.3", "TIP.4"};
    auto& tips = AddTips(keys);
    Begin();
    std::vector<bool> seen(keys.size());
    // With four tips drawn evenly, the chance that 200 draws miss one is about 4 × 0.75^200, far
    // too small to make the test flicker.
    for (int i = 0; i < 200; ++i) {
        tips.ShowTip(true);
        // `tipIndex` already points at the tip to come, so the one on screen is the one before it;
        // 0 means that it has wrapped and the last tip is showing.
        seen[tips.tipIndex == 0 ? keys.size() - 1 : tips.tipIndex - 1] = true;
    }
    EXPECT_EQ(seen, std::vector<bool>(keys.size(), true));
}

TEST_F(TipTest, AnIndexOutOfRangeRestartsAtTheFirstTip) {
    const std::vector<std::string> keys = {"TIP.A", "TIP.B", "TIP.C"};
    auto& tips = AddTips(keys);
    Begin();
    // Below the list, just past its end and well past it: each shows tip 0 and moves on to 1,
    // rather than wrapping 7 round to another tip.
    for (const int index : {-1, 3, 7}) {
        tips.tipIndex = index;
        tips.TipTapped();
        EXPECT_EQ(Shown(keys), 0) << index;
        EXPECT_EQ(tips.tipIndex, 1) << index;
    }
}

TEST_F(TipTest, OneTipIsShownOnEveryTrigger) {
    auto& tips = AddTips({"TIP.1"});
    Begin();
    const std::string shown = tipText->text();
    // `rfind` from position 0 can match only at the start, so this asks whether the line begins
    // with the lead.
    EXPECT_EQ(shown.rfind("Tip: ", 0), 0u);
    tips.TipTapped();
    Enter(GameState::Menu);
    EXPECT_EQ(tipText->text(), shown);
}

TEST_F(TipTest, EmptyListLeavesTheLineAsTheSceneHasIt) {
    auto& tips = AddTips({});
    // Launch, tap and menu are all tried on a list with nothing to pick from.
    Begin();
    tips.TipTapped();
    Enter(GameState::Menu);
    EXPECT_EQ(tipText->text(), "scene tip");
}

// A gyroscope whose rate the test sets.
class FakeGyroscope : public kv::Gyroscope {
public:
    bool Supported() const override { return supported; }
    void Enable() override { enabled = true; }
    kv::Vector3 RotationRateUnbiased() const override { return rate; }
    bool supported = true;
    // Records that the component switched the sensor on.
    bool enabled = false;
    kv::Vector3 rate;
};

// Swaps the fake gyroscope into the platform's services and hangs the decorated element under a
// turned parent. The scene is not started here, so that a test can still set the rate or take the
// sensor away.
class GyroWiggleTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // A changed copy is installed, which keeps the other services of the test world in place.
        auto services = kv::Platform::Services();
        services.gyroscope = &gyro;
        kv::Platform::Install(services);
        parent = &Root().AddChild<kv::Element>("Parent");
        // A turned parent tells a rotation set in absolute terms from one set relative to the
        // parent.
        parent->SetRotation(10);
        decorated = &parent->AddChild<kv::Element>("Logo");
        wiggle = &decorated->AddComponent<GyroWiggle>();
    }
    FakeGyroscope gyro;
    kv::Element* parent = nullptr;
    kv::Element* decorated = nullptr;
    GyroWiggle* wiggle = nullptr;
};

TEST_F(GyroWiggleTest, LeansAgainstThisFramesTurnDampedTowardsUpright) {
    wiggle->gyroMultiplier = 2;
    wiggle->returnVector = {1, 1, 6};
    gyro.rate = {0.5f, -1, 1};
    Begin();
    EXPECT_TRUE(gyro.enabled);
    const float dt = screentest::kFrame;
    // The rate in radians a second becomes degrees turned in this frame, doubled by the
    // multiplier, reversed and damped. For z that is 1 × 2 / 60 × -57.3 = -1.91, times 1 - 6/60,
    // or about -1.72.
    const auto expected = [dt](float rate, float back) { return rate * 2 * dt * -57.29578f * (1 - dt * back); };
    EXPECT_FLOAT_EQ(wiggle->targetEulerAngles.x, expected(0.5f, 1));
    EXPECT_FLOAT_EQ(wiggle->targetEulerAngles.y, expected(-1, 1));
    EXPECT_FLOAT_EQ(wiggle->targetEulerAngles.z, expected(1, 6));
    // The screen turns by the z angle alone, and the parent's 10 degrees do not show in it.
    EXPECT_NEAR(decorated->AbsoluteRotation(), expected(1, 6), 1e-5);
    Frames(5);
    EXPECT_FLOAT_EQ(wiggle->targetEulerAngles.z, expected(1, 6)) << "each frame replaces the last";

    gyro.rate = {};
    // With no turning the lean is gone within one frame, and the logo stands upright although its
    // parent does not.
    Frames(1);
    EXPECT_EQ(decorated->AbsoluteRotation(), 0.0f);
}

TEST_F(GyroWiggleTest, WithoutAGyroscopeTheElementNeverMoves) {
    gyro.supported = false;
    gyro.rate = {3, 3, 3};
    Begin();
    Frames(10);
    EXPECT_EQ(decorated->rotation(), 0.0f);
    EXPECT_FALSE(GyroWiggle::HasGyroscope());
}

}  // namespace
