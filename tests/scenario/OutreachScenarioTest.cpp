// The rating prompt over the scene, sharing through the share button, and the analytics events.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "SceneFixture.h"
#include "app/ShareButtonView.h"
#include "core/GameEvents.h"
#include "core/Settings.h"
#include "core/Stats.h"
#include "host/runtime/PanelGroup.h"
#include "outreach/ShareManager.h"
#include "support/PngHeader.h"

namespace scenario {
namespace {

namespace fs = std::filesystem;

// Drives a launched scene from outside and checks what leaves it: the rating prompt's state and
// stored countdown, the share request with its picture, and the analytics events. Level-ups and
// screen changes are raised straight on GameEvents, while answers and shares go through button
// presses by path. The prompt tests lean on preferences that outlive a Launch in the same data
// directory, so the order of stored answers and launches matters. Both fixtures launch in SetUp;
// the last test launches for itself.
constexpr const char* kPopup = "RatingPopup";
constexpr const char* kNow = "RatingPopup/NowButton";
constexpr const char* kLater = "RatingPopup/LaterButton";
constexpr const char* kNever = "RatingPopup/NeverButton";
constexpr const char* kCountdown = "RatingManager_modesLeft";

class RatingPromptTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
        Seconds(0.5);
    }
    // A test ends, as the level test reports it.
    void TestEnds(bool leveledUp) {
        // Raising the event directly spares playing a whole test; the frame after it runs before
        // the caller looks at the prompt or the file.
        GameEvents::testEnded.Invoke({leveledUp, 1});
        Host().Frames(1);
    }
    // The app as first installed: no preference file.
    void FreshInstall() {
        // The running host goes before its directory does, so the Launch below starts on an empty
        // one.
        host.reset();
        fs::remove_all(dataDir);
        fs::create_directory(dataDir);
        Launch();
        Seconds(0.5);
    }
    // Shown means fully opaque and taking touches, so a popup still fading counts as not shown.
    bool PromptShown() const {
        const auto& popup = host->Get<kv::PanelGroup>(kPopup);
        return popup.alpha() == 1 && popup.blocksRaycasts();
    }
    // Needs a countdown of 3, as after a fresh start or an answered Later. A failed ASSERT returns
    // from this helper only, not from the calling test.
    void ShowPrompt() {
        for (int i = 0; i < 3; ++i) TestEnds(true);
        ASSERT_TRUE(PromptShown());
    }
};

TEST_F(RatingPromptTest, TheThirdLevelUpPromptsAndStartsTheCountAgainWhileFailedTestsNeverCount) {
    // The stored countdown after each level-up: 3 falls to 2, then 1, and the third level-up
    // prompts and stores 3 again.
    const std::vector<int> expected = {2, 1, 3};
    for (size_t i = 0; i < expected.size(); ++i) {
        // Five failures are more than the whole countdown, so if they counted the prompt would
        // come too early.
        for (int failed = 0; failed < 5; ++failed) TestEnds(false);
        EXPECT_FALSE(PromptShown()) << "before level-up " << i + 1;
        TestEnds(true);
        EXPECT_EQ(FileInt(kCountdown), expected[i]) << "after level-up " << i + 1;
    }
    EXPECT_TRUE(PromptShown());
}

TEST_F(RatingPromptTest, TheShownPromptTakesEveryTouchUntilAnAnswerHidesItWithOneSound) {
    ShowPrompt();
    EXPECT_FALSE(Host().Reaches(paths::kAccuracyButton));
    EXPECT_FALSE(Host().Reaches(paths::kTipButton));
    Host().Tap(200, 60);
    EXPECT_TRUE(PromptShown()) << "a touch beside the card changes nothing";
    // Marked after the prompt is up, so only the sounds of the answer are compared; a second sound
    // would make the list differ.
    Mark();
    Press(kLater);
    EXPECT_FALSE(PromptShown());
    EXPECT_EQ(SoundsSinceMark(), (std::vector<std::string>{"neutralSound"}));
    EXPECT_TRUE(Host().Reaches(paths::kAccuracyButton));
    EXPECT_NE(Host().TryPress(kNow), "") << "a hidden answer cannot be pressed";
}

TEST_F(RatingPromptTest, LaterAsksAgainThreeLevelUpsOn) {
    ShowPrompt();
    Press(kLater);
    // A choice of 0 leaves the prompt open to come back, where 2 ends it for good.
    EXPECT_EQ(FileInt("ratingChoice"), 0);
    TestEnds(true);
    TestEnds(true);
    EXPECT_FALSE(PromptShown());
    TestEnds(true);
    EXPECT_TRUE(PromptShown());
}

TEST_F(RatingPromptTest, NowAndNeverEndTheCountdownForGoodAndOnlyNowOpensTheStorePage) {
    struct Case {
        const char* answer;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {kNow, {"appstream://org.keyvora.app"}},
        {kNever, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The answer is stored, so without a fresh install the first case would keep the prompt
        // from showing in the second.
        FreshInstall();
        ShowPrompt();
        Press(c.answer);
        EXPECT_EQ(FileInt("ratingChoice"), 2) << "recorded as Never";
        EXPECT_EQ(Host().OpenedUris(), c.opened);
        // One level-up more than a full countdown needs. The stored value still reads 3, so the
        // countdown stands still rather than running round unseen.
        for (int i = 0; i < 4; ++i) TestEnds(true);
        EXPECT_EQ(FileInt(kCountdown), 3);
        EXPECT_FALSE(PromptShown());
        // Launched on the same directory, so the answer has to come back from the file.
        Launch();
        Seconds(0.5);
        for (int i = 0; i < 3; ++i) TestEnds(true);
        EXPECT_FALSE(PromptShown()) << "after a restart too";
    }
}

TEST_F(RatingPromptTest, AStoredCountdownOfOneOrLessPromptsAtTheNextLevelUp) {
    // One level-up takes 1 to the end of the countdown; 0 and -4 are already past it, so a match
    // on exactly zero after counting down would miss them.
    for (const int stored : {1, 0, -4}) {
        SCOPED_TRACE(stored);
        Settings::ratingModesLeft = stored;
        Settings::Save();
        Launch();
        Seconds(0.5);
        TestEnds(true);
        EXPECT_TRUE(PromptShown());
        EXPECT_EQ(FileInt(kCountdown), 3);
        // Later, unlike the other two answers, lets the next round prompt again on the same stored
        // preferences.
        Press(kLater);
    }
}

// A share button on a panel of its own, above the scene, as the results screens place it.
class ShareTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
        // Added after Launch, to the root of the scene now running; a test that launches again
        // would have to add it again.
        auto& panel = Host().Root().AddChild<kv::PanelGroup>("TestPanel");
        panel.SetLayout(kv::RectLayout::Absolute(0, 600, 400, 200));
        AddShareButton(panel).SetLayout(kv::RectLayout::Absolute(172, 72, kShareButtonDiameter, kShareButtonDiameter));
        Seconds(0.5);
    }
    void Share() {
        Press("TestPanel/ShareButton");
        Host().Frames(1);
    }
    fs::path SharedFile() const { return host->temporaryCachePath() / "sharedimg.png"; }
    // Call only once an event has been recorded, since back() on an empty list is undefined.
    const kv::RecordingAnalytics::Event& LastEvent() const { return host->analytics().events().back(); }
};

TEST_F(ShareTest, ShareTextsNameThePercentageAsReadHowFarALeftTestWentAndTheLinkOnlyWhenThereIsOne) {
    struct Case {
        float percentage;
        int answered;
        int length;
        const char* link;
        const char* text;
    };
    // 200/3 is rounded to 66.7, while 100 shows no decimals. One answer of 4 adds the "first 1 of
    // 4" words; a length of 0 leaves them out even with 2 answers. A link follows after one space.
    const Case cases[] = {
        {0, 0, 0, "", "I got 0% correct in my Keyvora test!"},
        {100, 4, 4, "", "I got 100% correct in my Keyvora test!"},
        {87.5f, 48, 48, "", "I got 87.5% correct in my Keyvora test!"},
        {200.0f / 3, 6, 6, "https://example.org/keyvora",
         "I got 66.7% correct in my Keyvora test! https://example.org/keyvora"},
        {100, 1, 4, "", "I got 100% correct on the first 1 of 4 notes of my Keyvora test!"},
        {50, 2, 0, "", "I got 50% correct in my Keyvora test!"},  // a test stored before its length was
    };
    for (const auto& c : cases) EXPECT_EQ(ShareManager::ShareText(c.percentage, c.answered, c.length, c.link), c.text);
}

TEST_F(ShareTest, AShareBeforeAnyTestWritesAnRgbPictureOfTheScreenAndReportsZero) {
    Share();
    ASSERT_EQ(Host().Shares().size(), 1u);
    const auto& request = Host().Shares()[0];
    EXPECT_EQ(request.filePath, SharedFile().string());
    EXPECT_EQ(request.subject, "My Keyvora results!");
    EXPECT_EQ(request.text, ShareManager::ShareText(0, 0, 0, ShareManager::StoreLink()));
    const PngHeader h = ReadPngHeader(SharedFile());
    EXPECT_EQ(h.width, 400u);
    EXPECT_EQ(h.height, 800u);
    EXPECT_EQ(h.bitDepth, 8);
    EXPECT_EQ(h.colourType, 2) << "truecolour without alpha";
    EXPECT_EQ(LastEvent().name, "test_results_shared");
    // The variant compares its type as well as its value, so a zero held as another type would
    // fail.
    EXPECT_EQ(LastEvent().parameters.at("test_percentage"), kv::AnalyticsValue(0.0f));
}

TEST_F(ShareTest, ASecondShareReplacesThePictureWhole) {
    Share();
    // Leaves a file that is no picture, so a width of 400 afterwards can only come from the second
    // share.
    std::ofstream(SharedFile(), std::ios::trunc) << "old";
    Share();
    EXPECT_EQ(Host().Shares().size(), 2u);
    EXPECT_EQ(ReadPngHeader(SharedFile()).width, 400u);
    // Matched by prefix, so a temporary is found whatever follows "partial" in its name.
    for (const auto& entry : fs::directory_iterator(SharedFile().parent_path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with("sharedimg.png.partial")) << "a temporary is left";
}

TEST_F(ShareTest, APictureThatCannotBeWrittenOpensNoSheetAndSaysSoOnce) {
    Share();
    fs::remove(SharedFile());
    // A directory under the picture's own name makes the write fail.
    fs::create_directory(SharedFile());
    ::testing::internal::CaptureStderr();
    Share();
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Still the one request from the first share.
    EXPECT_EQ(Host().Shares().size(), 1u);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find("nothing was shared"), std::string::npos) << err;
    EXPECT_EQ(LastEvent().name, "test_results_shared") << "reported at the press, whatever follows";
}

TEST_F(ShareTest, ThePercentageIsReportedAsTheFloatItIs) {
    // 87.5 is exact in binary and 200/3 is not, so exact equality shows that the rounding of the
    // share text stays out of the event.
    for (const float percentage : {87.5f, 200.0f / 3}) {
        Stats::recentTest_percentage = percentage;
        Share();
        const auto& value = LastEvent().parameters.at("test_percentage");
        ASSERT_TRUE(std::holds_alternative<float>(value));
        EXPECT_EQ(std::get<float>(value), percentage);
    }
    std::ostringstream out;
    host->analytics().Write(out);
    // The shortest digits that give the float 200/3 back; the newline in the pattern rules out
    // further digits.
    EXPECT_NE(out.str().find("test_results_shared test_percentage=66.666664\n"), std::string::npos) << out.str();
}

TEST_F(SceneTest, MenuToSpeedTrainingAndBackReportsTwoScreenVisits) {
    Launch();
    Seconds(0.5);
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::SpeedTraining);
    GameEvents::modeButtonPressed.Invoke(GameManager::GameState::Menu);
    const auto& events = host->analytics().events();
    // Exactly two, so the launch itself reports no visit; the ASSERT also guards the indexing
    // below.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].name, "screen_visit");
    EXPECT_EQ(events[0].parameters.at("screen_name"), kv::AnalyticsValue(std::string("SpeedTraining")));
    EXPECT_EQ(events[1].parameters.at("screen_name"), kv::AnalyticsValue(std::string("Menu")));
}

}  // namespace
}  // namespace scenario
