// The tutorial overlay: choosing the tutorial of the current mode, stepping through it and ending it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/GameEvents.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "host/headless/HeadlessResourceLoader.h"
#include "notes/AudioManager.h"
#include "screens/TutorialManager.h"
#include "ScreenTestSupport.h"

namespace {
using GameState = GameManager::GameState;
using Tutorial = TutorialManager::Tutorial;

// Builds short tutorials in code, gives them to a `TutorialManager` on a hidden overlay and plays
// them through the event bus. `Make` numbers slides and pictures from 1, so a label such as "2/3 -
// slide 2" shows both position and content. The tests set the list before `Begin`, enter a mode
// and then raise the show message, since the current mode decides which tutorial is taken. Presses
// of the next button step through it, and each end is recorded with the mode it belonged to.
Tutorial Make(GameState mode, const char* name, int slides) {
    Tutorial t{mode, name, std::string(name) + " description", std::string(name) + ".svg", {}};
    for (int i = 1; i <= slides; ++i)
        t.slides.push_back({"slide " + std::to_string(i), "picture" + std::to_string(i) + ".svg"});
    return t;
}

// Wires the overlay with its labels and images, and a sound manager whose neutral sound can be
// recognised in the recording. `ended` collects the modes reported by `tutorialEnded`, so its size
// also tells how often a tutorial has ended.
class TutorialTest : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        auto services = kv::Platform::Services();
        // The pictures are looked up through this loader, set over the asset folder; the rest of
        // the services stay as installed.
        services.resources = &resources;
        kv::Platform::Install(services);
        // The first child is the "Systems" element that the base `SetUp` adds, the one that also
        // holds the game manager.
        auto& audio = Root().child(0)->AddComponent<AudioManager>();
        auto neutral = std::make_shared<kv::SoundClip>();
        // The path is what `NeutralSounds` looks for in the list of played sounds.
        neutral->path = "neutralSound";
        audio.neutralSound = neutral;

        overlay = &Root().AddChild<kv::PanelGroup>("Overlay");
        // Alpha, interactable and touch blocking all start off, so `OverlayHidden` holds until a
        // tutorial is shown.
        overlay->SetAlpha(0);
        overlay->SetInteractable(false);
        overlay->SetBlocksRaycasts(false);
        manager = &overlay->AddComponent<TutorialManager>();
        manager->tutorialCanvasGroup = overlay;
        manager->headingText = &overlay->AddChild<kv::Label>("Heading");
        manager->descriptionText = &overlay->AddChild<kv::Label>("Description");
        manager->infoText = &overlay->AddChild<kv::Label>("Info");
        manager->background = &overlay->AddChild<kv::Image>("Background");
        manager->tutorialImage = &overlay->AddChild<kv::Image>("Picture");
        GameEvents::tutorialEnded.AddListener(this, &TutorialTest::OnTutorialEnded);
    }
    void OnTutorialEnded(GameState mode) { ended.push_back(mode); }
    void Next() { GameEvents::tutorialNextButtonPressed.Invoke(); }
    void Show() { GameEvents::message_showTutorial.Invoke(); }
    int NeutralSounds() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const auto& e : sound.played()) n += e.path == "neutralSound";
        return n;
    }
    // Not the opposite of `OverlayHidden`: an overlay with only some of the three properties
    // switched fails both.
    bool OverlayShown() const { return overlay->alpha() == 1 && overlay->interactable() && overlay->blocksRaycasts(); }
    bool OverlayHidden() const {
        return overlay->alpha() == 0 && !overlay->interactable() && !overlay->blocksRaycasts();
    }

    kv::HeadlessResourceLoader resources{KEYVORA_ASSETS_DIR};
    kv::PanelGroup* overlay = nullptr;
    TutorialManager* manager = nullptr;
    std::vector<GameState> ended;
};

TEST_F(TutorialTest, ThreeSlidesTakeThreePressesAndEndOnTheFourth) {
    manager->tutorials = {Make(GameState::SpeedTraining, "Speed", 3)};
    Begin();
    Enter(GameState::SpeedTraining);
    // Cleared after the mode change, so that only sounds from the tutorial itself are counted.
    sound.Clear();
    Show();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(manager->headingText->text(), "Speed");
    EXPECT_EQ(manager->descriptionText->text(), "Speed description");
    EXPECT_EQ(manager->background->sprite(), "Speed.svg");
    EXPECT_EQ(manager->infoText->text(), "1/3 - slide 1");
    EXPECT_EQ(manager->tutorialImage->sprite(), "picture1.svg");
    Next();
    EXPECT_EQ(manager->infoText->text(), "2/3 - slide 2");
    Next();
    EXPECT_EQ(manager->infoText->text(), "3/3 - slide 3");
    EXPECT_EQ(manager->tutorialImage->sprite(), "picture3.svg");
    EXPECT_TRUE(ended.empty());
    // On the last slide a press has nothing further to show: it hides the overlay, reports the
    // mode and drops the current tutorial.
    Next();
    EXPECT_TRUE(OverlayHidden());
    EXPECT_EQ(ended, std::vector<GameState>{GameState::SpeedTraining});
    EXPECT_FALSE(manager->currentTutorial);
    // One sound for the showing and one for each of the three presses.
    EXPECT_EQ(NeutralSounds(), 4);

    Next();
    EXPECT_EQ(ended.size(), 1u) << "a press with no tutorial on screen does nothing";
    EXPECT_EQ(NeutralSounds(), 4);
}

TEST_F(TutorialTest, AStateWithoutATutorialShowsNothing) {
    manager->tutorials = {Make(GameState::SpeedTraining, "Speed", 3)};
    Begin();
    Enter(GameState::Testing);
    sound.Clear();
    // With no entry for the current mode the request passes without a trace: no overlay, no sound,
    // and no end reported that a listener might act on.
    Show();
    EXPECT_TRUE(OverlayHidden());
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(NeutralSounds(), 0);
}

TEST_F(TutorialTest, OnlyTheFirstEntryOfAModeIsShown) {
    // The first entry has another mode and must be passed over. The next two share one, and their
    // 2 and 4 slides make "1/2" proof that the slides come from the same entry as the heading.
    manager->tutorials = {Make(GameState::Testing, "Other", 1), Make(GameState::AccuracyTraining, "First", 2),
                          Make(GameState::AccuracyTraining, "Second", 4)};
    Begin();
    Enter(GameState::AccuracyTraining);
    Show();
    EXPECT_EQ(manager->headingText->text(), "First");
    EXPECT_EQ(manager->infoText->text(), "1/2 - slide 1");
}

TEST_F(TutorialTest, ATutorialWithoutSlidesEndsAsItStarts) {
    manager->tutorials = {Make(GameState::Testing, "Empty", 0)};
    Begin();
    Enter(GameState::Testing);
    // The end is reported within the show request, with no press, so a listener must be ready for
    // it before asking.
    Show();
    EXPECT_TRUE(OverlayHidden());
    EXPECT_EQ(ended, std::vector<GameState>{GameState::Testing});
}

TEST_F(TutorialTest, HidingOnlyHidesTheOverlay) {
    manager->tutorials = {Make(GameState::AccuracyTraining, "Accuracy", 2)};
    Begin();
    Enter(GameState::AccuracyTraining);
    Show();
    // Takes the overlay away but keeps the tutorial and its place: the first press below goes to
    // slide 2 and the second ends it. Hiding is therefore not an end, and `tutorialEnded` is
    // raised just once.
    manager->HideTutorial();
    EXPECT_TRUE(OverlayHidden());
    EXPECT_TRUE(ended.empty());
    ASSERT_TRUE(manager->currentTutorial);
    Next();
    Next();
    EXPECT_EQ(ended, std::vector<GameState>{GameState::AccuracyTraining});
}

}  // namespace
