// The mode header, the prompt label and the replay button, driven through the event bus.
#include <gtest/gtest.h>

#include "core/GameEvents.h"
#include "host/runtime/Button.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "screens/ReplayNoteButton.h"
#include "screens/TargetNoteText.h"
#include "screens/UniversalManager.h"
#include "ScreenTestSupport.h"

namespace {
using GameState = GameManager::GameState;

// Builds the mode header, the prompt label and the replay button by hand, each under its own
// fixture, and drives them with state changes and `GameEvents` messages. The components are wired
// before `Begin` starts the scene; after that the tests raise an event, step frames and read the
// images, labels and button back. Animations take their first step inside the raise itself, so the
// expected values count one step more than the frames run since.
class HeaderTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto& header = Root().AddChild<kv::Element>("Header");
        icon = &header.AddChild<kv::Image>("Icon");
        track = &header.AddChild<kv::Image>("Track");
        bar = &track->AddChild<kv::Image>("Bar");
        // An empty bar gives the first fill a known start, on which the fractions of 15 below
        // depend.
        bar->SetFillAmount(0);
        title = &header.AddChild<kv::Label>("Title");
        title->SetText("scene title");
        level = &header.AddChild<kv::Label>("Level");
        barText = &header.AddChild<kv::Label>("BarText");
        manager = &header.AddComponent<UniversalManager>();
        manager->modeIcon = icon;
        manager->progressBar = bar;
        manager->progressBarTrack = track;
        manager->modeName = title;
        manager->testModeLevelText = level;
        manager->progressBarText = barText;
        // After the state come the title key, the icon's sprite, whether the level is shown and
        // whether the progress bar is. The last is left out where the bar is to be shown.
        manager->titles = {
            {GameState::AccuracyTraining, "UNIVERSAL.HEADER.ACCURACY_TRAINING", "accuracy", false},
            {GameState::Testing, "UNIVERSAL.HEADER.TEST", "test", true},
            {GameState::EndOfTest, "UNIVERSAL.HEADER.TEST", "test", true},
            {GameState::Stats, "UNIVERSAL.HEADER.STATISTICS", "stats", false, false},
            {GameState::AccuracySettings, "UNIVERSAL.HEADER.ACCURACY_SETTINGS", "settings", false, false},
        };
        // Set before the scene starts, so that entering the menu first can prove that the icon is
        // kept.
        icon->SetSprite("scene sprite");
        Begin();
    }
    void Fill(float amount) { GameEvents::message_setProgressBarFillAmount.Invoke(amount); }

    kv::Image* icon = nullptr;
    kv::Image* track = nullptr;
    kv::Image* bar = nullptr;
    kv::Label* title = nullptr;
    kv::Label* level = nullptr;
    kv::Label* barText = nullptr;
    UniversalManager* manager = nullptr;
};

// Each screen shows its own title and icon, never the last mode's, the level under test only on a
// test's own screens, and the progress bar only where there is progress; the menu, which has no
// title, leaves the strip as it was.
TEST_F(HeaderTest, EachScreenShowsItsOwnTitleAndIcon) {
    struct Step {
        GameState state;
        const char* sprite;
        const char* titleKey;  // null: the scene's title
        bool levelShown;
        bool barShown;
    };
    // The order matters, since the menu keeps what the step before left. It comes first to show
    // the scene's own strip and again after the statistics, whose title and hidden bar must
    // remain; the last step then proves that a hidden bar comes back.
    const Step steps[] = {
        {GameState::Menu, "scene sprite", nullptr, true, true},
        {GameState::AccuracyTraining, "accuracy", "UNIVERSAL.HEADER.ACCURACY_TRAINING", false, true},
        {GameState::Testing, "test", "UNIVERSAL.HEADER.TEST", true, true},
        {GameState::EndOfTest, "test", "UNIVERSAL.HEADER.TEST", true, true},
        {GameState::AccuracySettings, "settings", "UNIVERSAL.HEADER.ACCURACY_SETTINGS", false, false},
        {GameState::Stats, "stats", "UNIVERSAL.HEADER.STATISTICS", false, false},
        {GameState::Menu, "stats", "UNIVERSAL.HEADER.STATISTICS", false, false},
        {GameState::AccuracyTraining, "accuracy", "UNIVERSAL.HEADER.ACCURACY_TRAINING", false, true},
    };
    for (const auto& step : steps) {
        Enter(step.state);
        SCOPED_TRACE(GameManager::GameStateName(step.state));
        EXPECT_EQ(icon->sprite(), step.sprite);
        // The expected title goes through the same lookup as the header, so the test does not
        // depend on the wording in the table.
        EXPECT_EQ(title->text(), step.titleKey ? kv::Localization::Get(step.titleKey) : "scene title");
        EXPECT_EQ(level->activeSelf(), step.levelShown);
        EXPECT_EQ(track->activeSelf(), step.barShown);
    }
}

TEST_F(HeaderTest, FillAnimatesOverTheChangeTimeFromItsFirstStep) {
    Fill(1.0f);
    // 0.25 s at 60 frames a second is 15 steps; the first runs inside the raise.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1.0f / 15);
    // Twelve frames on top of the first step make 13 of 15; three more go one past the end, where
    // the bar must rest at exactly 1 and not overshoot.
    Frames(12);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 13.0f / 15);
    Frames(3);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    // Downwards the same count holds: 14/15 after the raise, 2/15 after twelve more frames, then
    // exactly 0.
    Fill(0.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount(), 14.0f / 15);
    Frames(12);
    EXPECT_GT(bar->fillAmount(), 0.0f);
    Frames(3);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(HeaderTest, NegativeFillEmptiesAtOnceAndStopsARunningAnimation) {
    Fill(0.6f);
    Frames(5);
    Fill(-1.0f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    // Longer than a whole 15-step animation, so a fill still running towards 0.6 would have
    // written to the bar by now.
    Frames(20);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(HeaderTest, ASecondFillStartsWhereTheFirstHasGotTo) {
    Fill(0.9f);
    Frames(4);
    // Five steps of 15 towards 0.9 give 0.3, and the next step, down towards 0, gives 0.28.
    // Starting from the first fill's goal instead would give 0.84.
    const float reached = bar->fillAmount();
    Fill(0.0f);
    // The second animation's first step runs inside the raise, from the value reached.
    EXPECT_FLOAT_EQ(bar->fillAmount(), reached * 14 / 15);
    Frames(30);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(HeaderTest, MenuEmptiesBarAndTextAtOnceEvenWhileTheBarAnimates) {
    Enter(GameState::AccuracyTraining);
    Fill(0.8f);
    GameEvents::message_setProgressBarText.Invoke("4/5 (80%)");
    // Leaves most of the animation still to run when the menu comes, so the bar must be emptied
    // and the animation stopped as well; the 20 frames at the end would show one that went on.
    Frames(3);
    Enter(GameState::Menu);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    EXPECT_EQ(barText->text(), "");
    Frames(20);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
}

TEST_F(HeaderTest, OtherStatesLeaveTheBarAlone) {
    Fill(0.5f);
    GameEvents::message_setProgressBarText.Invoke("1/2 (50%)");
    // Lets the fill finish first, so that a later difference could come only from the state
    // change.
    Frames(20);
    Enter(GameState::Stats);
    // The statistics hide the track, but the fill and text beneath it are kept.
    EXPECT_EQ(bar->fillAmount(), 0.5f);
    EXPECT_EQ(barText->text(), "1/2 (50%)");
}

TEST_F(HeaderTest, LevelUnderTestIsShownAsANumber) {
    GameEvents::message_startTest.Invoke(7);
    EXPECT_EQ(level->text(), "7");
    // The menu empties the progress text but not the level.
    Enter(GameState::Menu);
    EXPECT_EQ(level->text(), "7");
}

// Hosts one prompt label bound to a single game state. The label starts with its own text and in
// red, so a message that was ignored can be told from one that was shown, which ends in white.
class PromptTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        label = &Root().AddChild<kv::Label>("Prompt");
        label->SetText("scene text");
        label->SetColor({1, 0, 0, 1});
        prompt = &label->AddComponent<TargetNoteText>();
        prompt->myState = GameState::AccuracyTraining;
        Begin();
    }
    void Send(const std::string& text) { GameEvents::message_setTargetNoteText.Invoke(text); }

    kv::Label* label = nullptr;
    TargetNoteText* prompt = nullptr;
};

// The test never assigns the label, so the component must have found it on the element it sits on.
TEST_F(PromptTest, TakesItsLabelFromItsOwnElement) { EXPECT_EQ(prompt->targetNoteText, label); }

TEST_F(PromptTest, IgnoresTextsWhileAnotherScreenIsCurrent) {
    Enter(GameState::Testing);
    Send("Which note?");
    EXPECT_EQ(label->text(), "scene text");
    EXPECT_EQ(label->color(), (kv::Color{1, 0, 0, 1}));
}

TEST_F(PromptTest, ShowsTheTextAtOnceAndFadesItInToOpaqueWhite) {
    Enter(GameState::AccuracyTraining);
    Send("Which note?");
    EXPECT_EQ(label->text(), "Which note?");
    // Above zero because the first step of the fade runs within the send, yet below 0.1 because it
    // is only the first. The text itself does not wait for the fade.
    const float firstAlpha = label->color().a;
    EXPECT_GT(firstAlpha, 0.0f);
    EXPECT_LT(firstAlpha, 0.1f);
    EXPECT_EQ(label->color().r, 1.0f);
    // Twenty frames, enough for the fade to end at an alpha of exactly 1.
    Seconds(0.34);
    EXPECT_EQ(label->color(), (kv::Color{1, 1, 1, 1}));
}

TEST_F(PromptTest, ANewTextRestartsTheFadeFromTransparent) {
    Enter(GameState::AccuracyTraining);
    Send("first");
    Frames(10);
    const float midway = label->color().a;
    // An empty text is a text like the others: it replaces the old one and starts its own fade.
    // Had the running fade simply gone on, the alpha would not fall below `midway`.
    Send("");
    EXPECT_EQ(label->text(), "");
    EXPECT_LT(label->color().a, midway);
    EXPECT_LT(label->color().a, 0.1f);
    Seconds(0.34);
    EXPECT_EQ(label->color().a, 1.0f);
}

// Counts the replay requests raised on the bus, which is how a press reaches the rest of the game,
// while the button's state is read directly.
class ReplayButtonTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        button = &Root().AddChild<kv::Button>("Replay");
        replay = &button->AddComponent<ReplayNoteButton>();
        GameEvents::replayTargetNoteButtonPressed.AddListener(this, &ReplayButtonTest::OnReplay);
        Begin();
    }
    void OnReplay() { ++replays; }

    kv::Button* button = nullptr;
    ReplayNoteButton* replay = nullptr;
    int replays = 0;
};

TEST_F(ReplayButtonTest, PressableOnlyBetweenTheEndOfAPlaybackAndTheEndOfTheQuestion) {
    EXPECT_EQ(replay->button, button);
    EXPECT_TRUE(button->interactable()) << "the scene's state until the first event";
    // Starting a playback locks the button, its end unlocks it, and the end of the question locks
    // it again; each check follows its event with no frame between.
    GameEvents::playTargetNotesStarted.Invoke();
    EXPECT_FALSE(button->interactable());
    GameEvents::playTargetNotesEnded.Invoke();
    EXPECT_TRUE(button->interactable());
    GameEvents::questionEnded.Invoke();
    EXPECT_FALSE(button->interactable());
}

TEST_F(ReplayButtonTest, PressAsksForTheQuestionAgainAndNothingElse) {
    // Calls the handler directly. The button stays pressable, because it is the start of the
    // playback that locks it, and no playback answers the request here.
    replay->ButtonPressed();
    EXPECT_EQ(replays, 1);
    EXPECT_TRUE(button->interactable());
}

}  // namespace
