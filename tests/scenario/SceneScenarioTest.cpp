// The scene as it starts, the tips on the menu, and statistics kept across a restart of the app.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/Tutorials.h"
#include "app/World.h"
#include "core/Stats.h"
#include "host/runtime/Image.h"
#include "host/text/Localization.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Random.h"
#include "host/runtime/Runtime.h"
#include "host/runtime/Selectable.h"
#include "screens/TipManager.h"
#include "screens/UniversalManager.h"
#include "SceneFixture.h"

namespace scenario {
namespace {

// Checks the scene from its first frame: which panels show, that its pictures and texts exist, how
// the keyboard and touch areas are laid out, and what a restart or a reset world keeps. Each test
// launches on its own temporary data folder and reads the live element tree or the static state of
// the managers. Inside climbs from a touched element through its parents, so a hit on a part of a
// control counts as a hit on the control, and a null hit counts as a miss.
bool Inside(const kv::Element* hit, const kv::Element& element) {
    for (; hit; hit = hit->parent())
        if (hit == &element) return true;
    return false;
}

TEST_F(SceneTest, StartsOnTheMenuWithEveryOtherPanelHidden) {
    Launch();
    const auto& menu = Host().Get<kv::PanelGroup>(paths::kMenu);
    EXPECT_EQ(menu.alpha(), 1.0f);
    EXPECT_TRUE(menu.blocksRaycasts());
    // Both values matter: a panel at alpha 0 that still blocked raycasts would swallow the menu's
    // touches unseen.
    for (const char* hidden : {paths::kHeader, paths::kTraining, paths::kTutorial}) {
        const auto& panel = Host().Get<kv::PanelGroup>(hidden);
        EXPECT_EQ(panel.alpha(), 0.0f) << hidden;
        EXPECT_FALSE(panel.blocksRaycasts()) << hidden;
    }
    EXPECT_EQ(Host().Get<kv::Image>("Background").sprite(), "backgrounds/blue.svg");
    EXPECT_EQ(Text(paths::kLevelText), kv::Localization::Get("MENU.TEST_TITLE") + " 1");
    EXPECT_EQ(Text(paths::kAccuracyButton + std::string("/Label")),
              kv::Localization::Get("UNIVERSAL.HEADER.ACCURACY_TRAINING"));
    EXPECT_TRUE(Host().Reaches(paths::kAccuracyButton));
    EXPECT_FALSE(Host().Reaches(KeyPath("C")));
}

TEST_F(SceneTest, EveryPictureAndTextOfTheSceneExists) {
    Launch();
    std::vector<std::string> sprites;
    const auto collect = [&](const kv::Element& e) {
        // The cast gives null for elements that are not images, and an image without a sprite
        // names no file to look for.
        if (const auto* image = dynamic_cast<const kv::Image*>(&e); image && !image->sprite().empty())
            sprites.push_back(image->sprite());
    };
    ForEach(Host().Root(), collect);
    // Icons and slides that are not on screen at the start are missing from the tree walk, so they
    // are collected from the tables that hold them.
    const auto& header = *Host().Get(paths::kHeader).GetComponent<UniversalManager>();
    for (const auto& title : header.titles) {
        sprites.push_back(title.icon);
        // Get returns the key itself when the table has no text for it, so a result equal to the
        // key means a missing text.
        EXPECT_NE(kv::Localization::Get(title.titleKey), title.titleKey) << "no text for " << title.titleKey;
    }
    const auto tutorials = Tutorials();
    ASSERT_EQ(tutorials.size(), 4u);
    for (const auto& tutorial : tutorials) {
        EXPECT_GE(tutorial.slides.size(), 3u) << tutorial.modeName;
        EXPECT_LE(tutorial.slides.size(), 4u) << tutorial.modeName;
        sprites.push_back(tutorial.tutorialBackground);
        for (const auto& slide : tutorial.slides) sprites.push_back(slide.image);
    }
    for (const auto& sprite : sprites)
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(KEYVORA_ASSETS_DIR) / sprite)) << sprite;

    const auto& tips = *Host().Get(paths::kTipButton).GetComponent<TipManager>();
    EXPECT_GE(tips.tips.size(), 8u);
    for (const auto& key : tips.tips) EXPECT_NE(kv::Localization::Get(key), key) << "no text for " << key;
    EXPECT_NE(Text("MenuPanel/Subtitle"), "MENU.SUBTITLE");
}

TEST_F(SceneTest, KeyboardIsOnePianoOctaveOfLargeKeys) {
    Launch();
    EnterTrainingWithoutTutorial();
    const char* whites[] = {"C", "D", "E", "F", "G", "A", "B"};
    // The number is the index in `whites` of the key to the left. F# has 3, so it must lie between
    // F at 3 and G at 4; 2 is absent because no black key lies between E and F. The largest, 5,
    // still leaves a right neighbour at 6.
    const std::pair<const char*, int> blacks[] = {{"C#", 0}, {"D#", 1}, {"F#", 3}, {"G#", 4}, {"A#", 5}};
    for (size_t i = 0; i + 1 < std::size(whites); ++i)
        EXPECT_LT(Key(whites[i]).WorldRect().x, Key(whites[i + 1]).WorldRect().x) << "white keys run left to right";
    for (const auto& [name, leftWhite] : blacks) {
        const kv::Rect black = Key(name).WorldRect();
        const kv::Rect left = Key(whites[leftWhite]).WorldRect();
        const kv::Rect right = Key(whites[leftWhite + 1]).WorldRect();
        EXPECT_GT(black.Center().x, left.Center().x) << name;
        EXPECT_LT(black.Center().x, right.Center().x) << name;
        EXPECT_EQ(black.y, left.y) << name << " starts at the top of the keyboard";
        EXPECT_LT(black.y + black.height, left.y + left.height) << name << " is shorter than the white keys";
        EXPECT_TRUE(Host().Reaches(KeyPath(name))) << name << " lies on top of the white keys";
        // A touch in the notch beside the black key, just short of the white key's edge, is the black key's.
        for (const float side : {-21.5f, 21.5f}) {
            const kv::Point point{black.Center().x + side, black.Center().y};
            // The hit test may return a part of the key, so the result is matched through its
            // parents.
            EXPECT_TRUE(Inside(Host().runtime().HitTest(point), Key(name))) << name << " at " << side;
        }
    }
    for (const char* name : whites) {
        EXPECT_GE(Key(name).WorldRect().width, 48.0f) << name;
        EXPECT_TRUE(Host().Reaches(KeyPath(name))) << name;
    }
}

TEST_F(SceneTest, EveryControlTakesTouchesOverAtLeastFortyFourPoints) {
    Launch();
    int controls = 0;
    ForEach(Host().Root(), [&controls](const kv::Element& e) {
        if (!dynamic_cast<const kv::Selectable*>(&e)) return;
        ++controls;
        // Parts that take touches widen the box, so a control drawn 30 points wide passes if it
        // holds a touch area 44 wide.
        const kv::Rect box = TouchBox(e);
        EXPECT_GE(box.width, 44.0f) << e.name();
        EXPECT_GE(box.height, 44.0f) << e.name();
    });
    // Guards against a walk that finds no control, which would pass the size checks without making
    // any.
    EXPECT_GT(controls, 0);
}

TEST_F(SceneTest, StatisticsReachThePreferenceFileAtAPauseAndSurviveARestart) {
    Launch();
    EnterTrainingWithoutTutorial();
    PressKey(Targets().at(0));
    // Gives the next question time to come up. WrongNote reads the targets of the moment, so it
    // has to be called after this.
    Seconds(1.0);
    PressKey(WrongNote());
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 2);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 1);
    // FileHas is asked first because FileInt throws on a missing key. A file that already holds
    // another value is accepted; only the new total of 2 must not be there yet.
    EXPECT_FALSE(FileHas("accuracyTraining_totalNotes") && FileInt("accuracyTraining_totalNotes") == 2)
        << "nothing is written before the pause";

    Host().Notice(kv::HeadlessHost::AppNotice::Pause);
    EXPECT_EQ(FileInt("accuracyTraining_totalNotes"), 2);
    EXPECT_EQ(FileInt("accuracyTraining_correctNotes"), 1);

    // The world is reset on the way, so the numbers below can only have come from the file: 1
    // correct of 2 notes, hence 50 percent.
    Launch();
    EXPECT_EQ(Stats::accuracyTraining_totalNotes, 2);
    EXPECT_EQ(Stats::accuracyTraining_correctNotes, 1);
    EXPECT_FLOAT_EQ(Stats::accuracyTraining_percentage, 50.0f);
    EXPECT_EQ(Alpha(paths::kMenu), 1.0f);
}

TEST_F(SceneTest, TipsStartAtRandomThenRotateInOrder) {
    Launch(11);
    const std::string title = kv::Localization::Get("TIP.TIP_TITLE") + ": ";
    // The index of the tip the menu shows, 1 to 10.
    const auto shown = [&]() {
        for (int i = 1; i <= 10; ++i)
            if (Text(paths::kTipText) == title + kv::Localization::Get("TIP." + std::to_string(i))) return i;
        // No tip has the number 0, so it marks a text that matches none of the ten.
        return 0;
    };
    const int first = shown();
    ASSERT_NE(first, 0) << Text(paths::kTipText);
    // Shifts to a count from 0, steps round the ten tips and shifts back. From tip 8, three steps
    // give (7 + 3) % 10 + 1 = 1.
    const auto after = [first](int steps) { return (first - 1 + steps) % 10 + 1; };

    Press(paths::kAccuracyButton);
    for (int i = 0; i < 4; ++i) Press(paths::kTutorialNext);
    EXPECT_EQ(shown(), first) << "no tip changes outside the menu";
    Press(paths::kBack);
    EXPECT_EQ(shown(), after(1));
    Press(paths::kTipButton);
    EXPECT_EQ(shown(), after(2));
    // Eleven steps go past a full circle: step 10 is back at the first tip and step 11 repeats the
    // second, so the wrap is covered wherever the start fell.
    for (int steps = 3; steps <= 11; ++steps) {
        Press(paths::kTipButton);
        EXPECT_EQ(shown(), after(steps));
    }
}

// A fresh world carries nothing over from the one before: not the language nor its table, not
// the random source's place in its sequence.
TEST_F(SceneTest, AFreshWorldForgetsTheLanguageTheTableAndTheRandomDraws) {
    Launch();
    // Proves that the table was loaded; otherwise the check after the reset would hold without
    // anything having been cleared.
    ASSERT_NE(kv::Localization::Get("MENU.TEST_TITLE"), "MENU.TEST_TITLE");
    kv::Localization::SetLanguage("Klingon");
    // Moves the random source on, so that a reset which left it in place would give different
    // draws below.
    for (int i = 0; i < 5; ++i) kv::Random::Range(0, 1000);
    host.reset();
    ResetWorld();
    EXPECT_EQ(kv::Localization::Language(), "English");
    EXPECT_EQ(kv::Localization::Get("MENU.TEST_TITLE"), "MENU.TEST_TITLE");
    std::vector<int> afterReset, fromZero;
    for (int i = 0; i < 5; ++i) afterReset.push_back(kv::Random::Range(0, 1000));
    // A reset world must draw as a source seeded with 0 does, so the two runs of five are
    // compared.
    kv::Random::Seed(0);
    for (int i = 0; i < 5; ++i) fromZero.push_back(kv::Random::Range(0, 1000));
    EXPECT_EQ(afterReset, fromZero);
}

}  // namespace
}  // namespace scenario
