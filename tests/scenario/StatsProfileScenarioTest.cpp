// The statistics screen and the player's profile, played through the whole scene.
#include <functional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "core/GameEvents.h"
#include "core/PlayerProfile.h"
#include "core/Stats.h"
#include "host/runtime/Image.h"
#include "host/runtime/InputField.h"
#include "host/runtime/Key.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Runtime.h"

namespace scenario {
namespace {

// Drives the statistics screen and the profile overlay through the presses, keys and typed text of
// a headless scene. The statistics tests put values into the static counters after the launch and
// before the screen is opened, then compare four labels with localized texts. The profile tests
// edit the name or reset the profile, and launch a second time to see what the preference file
// kept. That works because an app notice such as quit has the values written first.
const char* const kFigures[] = {"StatsPanel/LifetimeAccuracy", "StatsPanel/LifetimeResponseTime",
                                "StatsPanel/SessionAccuracy", "StatsPanel/SessionResponseTime"};

class StatsScreenTest : public SceneTest {
protected:
    std::vector<std::string> Figures() const {
        std::vector<std::string> shown;
        for (const char* path : kFigures) shown.push_back(Text(path));
        return shown;
    }
    // The order of the texts has to match the order of the label paths above, since the two lists
    // are compared entry by entry. Lifetime and session share the same two values, so a test has
    // to set both sides alike.
    static std::vector<std::string> Expected(const std::string& accuracy, const std::string& time) {
        using kv::Localization;
        return {Localization::Get("STATS.LIFETIME_ACCURACY", accuracy),
                Localization::Get("STATS.LIFETIME_RESPONSE_TIME", time),
                Localization::Get("STATS.CURRENT.ACCURACY", accuracy),
                Localization::Get("STATS.CURRENT.RESPONSE_TIME", time)};
    }
};

TEST_F(StatsScreenTest, AFirstStartShowsZeroesAndEmptiesTheHeader) {
    Launch();
    // The header is filled first, because a bar and text that were empty from the start would pass
    // without anything having cleared them.
    GameEvents::message_setProgressBarFillAmount.Invoke(0.5f);
    GameEvents::message_setProgressBarText.Invoke("Note 3/10");
    Press(paths::kStatsButton);
    // The second gives the panel time to reach full opacity and the bar time to run back to zero.
    Seconds(1);
    EXPECT_EQ(Figures(), Expected("0%", "0s"));
    EXPECT_EQ(Fill(), 0.0f);
    EXPECT_EQ(Text(paths::kProgressText), "");
    EXPECT_EQ(Alpha(paths::kStats), 1.0f);
}

TEST_F(StatsScreenTest, TwoRightOfThreeShowAsSixtySixPointSeven) {
    Launch();
    Stats::accuracyTraining_correctNotes = Stats::currentSession_accuracyTraining_correctNotes = 2;
    Stats::accuracyTraining_totalNotes = Stats::currentSession_accuracyTraining_totalNotes = 3;
    // The percentages are derived from the counts, so this call has to follow both assignments. 2
    // of 3 is 66.67 percent, shown as 66.7, and the 1.24 s below is shown as 1.2.
    Stats::SetAccuracyTrainingPercentage();
    Stats::speedTraining_averageResponseTime = Stats::currentSession_speedTraining_averageResponseTime = 1.24f;
    Press(paths::kStatsButton);
    EXPECT_EQ(Figures(), Expected("66.7%", "1.2s"));
}

// The reset asks first, over the header too; each answer does what it says, and the last test stays.
TEST_F(StatsScreenTest, ResetAsksFirstThenZeroesTheFiguresAndClearsTheHistoryOnlyWhenAskedTo) {
    const struct {
        const char* answer;
        std::function<void()> give;
        // The two flags are separate because a reset of the figures may leave the history as it
        // was, while clearing the history clears the figures too.
        bool figuresCleared, historyCleared;
    } cases[] = {
        {"keep", [this] { Press("StatsResetPanel/KeepButton"); }, false, false},
        {"escape", [this] { Host().PressKey(kv::Key::Escape); }, false, false},
        {"reset the figures", [this] { Press("StatsResetPanel/ConfirmButton"); }, true, false},
        {"and the history", [this] { Press("StatsResetPanel/ConfirmAllButton"); }, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Launch();
        EnterTrainingWithoutTutorial();
        // One right answer makes the accuracy 100% and adds to the history, so both have something
        // to lose. No speed note was tapped, so the response time stays at 0s.
        PressKey(Targets().at(0));
        Press(paths::kBack);
        // The last test's results are set by hand and have to survive all four answers, as the
        // checks at the end of the loop confirm.
        Stats::recentTestNoteStats["C"] = {4, 3};
        Stats::recentTest_percentage = 75;
        Press(paths::kStatsButton);
        Seconds(1);
        // Set after the training, so that the sound of the right answer is not counted among those
        // of the reset.
        Mark();
        Press(paths::kStatsReset);
        EXPECT_TRUE(Host().Get<kv::PanelGroup>("StatsResetPanel").blocksRaycasts());
        EXPECT_FALSE(Host().Reaches(paths::kBack)) << "the question covers the header";
        EXPECT_EQ(Figures(), Expected("100%", "0s")) << "nothing is cleared before the answer";
        // The count and the number of rows are noted before the answer is given, since a reset
        // wipes them.
        const int answered = Stats::accuracyTraining_totalNotes;
        const size_t rows = Host().history().Read(0, false).size();
        // Without at least one row, the check that the history was cleared would pass by itself.
        ASSERT_GT(rows, 0u);

        c.give();
        EXPECT_FALSE(Host().Get<kv::PanelGroup>("StatsResetPanel").blocksRaycasts());
        EXPECT_EQ(Figures(), c.figuresCleared ? Expected("0%", "0s") : Expected("100%", "0s"));
        EXPECT_EQ(SoundsSinceMark(),
                  c.figuresCleared ? std::vector<std::string>{"neutralSound"} : std::vector<std::string>{});
        EXPECT_EQ(Stats::accuracyTraining_totalNotes, c.figuresCleared ? 0 : answered);
        if (c.figuresCleared) {
            // No app notice has been sent, so the reset itself must have written the file.
            EXPECT_EQ(FileInt("accuracyTraining_totalNotes"), 0) << "a reset is saved at once";
        }
        EXPECT_EQ(Host().history().Read(0, false).size(), c.historyCleared ? 0u : rows);
        EXPECT_EQ(Stats::recentTestNoteStats["C"].totalOccurences, 4);
        EXPECT_EQ(Stats::recentTest_percentage, 75.0f);
        // Each answer closes the question and leaves the player on the statistics screen; Escape
        // does not also go back to the menu.
        EXPECT_EQ(GameManager::instance->gameState, GameManager::GameState::Stats);
    }
}

class ProfileTest : public SceneTest {
protected:
    // A panel counts as shown while it takes presses; its opacity is not looked at.
    bool Shown(const std::string& panel) const { return host->Get<kv::PanelGroup>(panel).blocksRaycasts(); }
    std::string Field() const { return host->Get<kv::InputField>(paths::kNameField).text(); }
    // Opens the overlay from the menu, types a name into the field and closes the overlay.
    void Rename(const std::string& name) {
        // The typed text replaces the stored name in the field, and the press on the close button
        // ends the edit, which is what makes the text the new name.
        Press(paths::kProfileButton);
        Press(paths::kNameField);
        Host().Type(name);
        Press(paths::kProfileClose);
    }
};

TEST_F(ProfileTest, TheWelcomeGreetsOnceAndItsStartKeepsTheStoredName) {
    // The welcome is left open here because it is what the test looks at.
    Launch(7, Welcome::KeepOpen);
    ASSERT_TRUE(Shown(paths::kProfile));
    EXPECT_EQ(Text(paths::kProfileHeading), kv::Localization::Get("PROFILE.WELCOME_TITLE"));
    EXPECT_EQ(Text(paths::kProfileSubHeading), kv::Localization::Get("PROFILE.WELCOME_SUBTITLE"));
    EXPECT_EQ(Field(), kv::Localization::Get("PROFILE.DEFAULT_NAME"));
    // The overlay takes the presses meant for the menu beneath it, and hides the menu whole.
    EXPECT_FALSE(Host().Reaches(paths::kAccuracyButton));
    EXPECT_EQ(host->Get<kv::Image>("ProfilePanel/Veil").color().a, 1.0f);
    // A first launch has nothing to reset; its own button starts.
    EXPECT_FALSE(Host().Reaches(paths::kProfileReset));
    EXPECT_EQ(Text(std::string(paths::kProfileStart) + "/Label"), kv::Localization::Get("PROFILE.START"));
    Press(paths::kProfileStart);
    EXPECT_FALSE(Shown(paths::kProfile));
    EXPECT_EQ(PlayerProfile::playerName, "Player");
    EXPECT_FALSE(PlayerProfile::firstTimeLaunch);
    // The quit notice stores the flag that the second launch reads; that launch must then come up
    // without the welcome.
    Host().Notice(kv::HeadlessHost::AppNotice::Quit);
    Launch(7, Welcome::KeepOpen);
    EXPECT_FALSE(Shown(paths::kProfile));
}

TEST_F(ProfileTest, TheProfileButtonShowsTheStoredNameAndTheUpdateTexts) {
    Launch();
    // The name is set directly and without its event, so the field can show it only by reading the
    // profile when the overlay opens.
    PlayerProfile::playerName = "Ada";
    Press(paths::kProfileButton);
    EXPECT_TRUE(Shown(paths::kProfile));
    EXPECT_EQ(Text(paths::kProfileHeading), kv::Localization::Get("PROFILE.UPDATE_TITLE"));
    EXPECT_EQ(Text(paths::kProfileSubHeading), kv::Localization::Get("PROFILE.UPDATE_SUBTITLE"));
    EXPECT_EQ(Field(), "Ada");
    EXPECT_TRUE(Host().Reaches(paths::kProfileReset));
    // The two buttons trade places: the welcome offers the start and no reset, an update the reset
    // and no start.
    EXPECT_FALSE(Host().Reaches(paths::kProfileStart));
}

TEST_F(ProfileTest, AnEmptyNameBecomesTheDefaultName) {
    Launch();
    // A name other than the default has to be there first, since a field left untouched would
    // otherwise pass as well.
    PlayerProfile::playerName = "Ada";
    Press(paths::kProfileButton);
    Press(paths::kNameField);
    Host().runtime().QueueText({kv::TextEvent::Kind::Backspace, ""});
    Host().Type("");
    EXPECT_EQ(PlayerProfile::playerName, kv::Localization::Get("PROFILE.DEFAULT_NAME"));
    EXPECT_EQ(Text(paths::kProfileName), PlayerProfile::playerName);
}

TEST_F(ProfileTest, TheResetWaitsForItsConfirmation) {
    Launch();
    // Level, tutorial flags, test results and name are all moved off their starting values, so
    // that each later check shows something being put back.
    PlayerProfile::playerLevel = 7;
    PlayerProfile::firstTimeAccuracyTraining = PlayerProfile::firstTimeSpeedTraining = false;
    PlayerProfile::firstTimeTesting = false;
    Stats::recentTestNoteStats["C"] = {4, 3};
    Rename("Ada");
    Press(paths::kProfileButton);

    Press(paths::kProfileReset);
    EXPECT_TRUE(Shown(paths::kResetConfirm));
    // The confirmation lies over the overlay, so the close button beneath it cannot be pressed
    // until the question is answered.
    EXPECT_FALSE(Host().Reaches(paths::kProfileClose));
    Press(paths::kResetKeep);
    EXPECT_FALSE(Shown(paths::kResetConfirm));
    EXPECT_EQ(PlayerProfile::playerLevel, 7);

    Press(paths::kProfileReset);
    Mark();
    Press(paths::kResetConfirmed);
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"neutralSound"});
    EXPECT_EQ(Text(paths::kProfileName), "Player");
    EXPECT_EQ(Text(paths::kProfileLevel), kv::Localization::Get("PROFILE_BOX.LEVEL") + ": 1");
    EXPECT_TRUE(PlayerProfile::firstTimeAccuracyTraining && PlayerProfile::firstTimeSpeedTraining &&
                PlayerProfile::firstTimeTesting);
    // Unlike the three tutorial flags, this one is not put back, which is why the welcome stays
    // away on the next launch.
    EXPECT_FALSE(PlayerProfile::firstTimeLaunch);
    // The profile reset also clears the last test's results, which the reset on the statistics
    // screen keeps.
    EXPECT_EQ(Stats::recentTestNoteStats["C"].totalOccurences, 0);
    // The overlay stays open, its field showing the new name; the welcome does not come back.
    EXPECT_TRUE(Shown(paths::kProfile));
    EXPECT_EQ(Field(), "Player");
    Host().Notice(kv::HeadlessHost::AppNotice::Quit);
    Launch(7, Welcome::KeepOpen);
    EXPECT_FALSE(Shown(paths::kProfile));
}

// A name goes through the real field and the real preference file, and shows as typed.
TEST_F(ProfileTest, NamesAreKeptAsTypedWithinTheLimit) {
    // The limit counts characters, not bytes: the emoji, a space, Ada, a space and Lovela make 12.
    // Bytes that are not valid UTF-8 are dropped and the letters around them stay. That literal is
    // written in two pieces because a hex escape takes in every hex digit after it, and the letter
    // a is one.
    const struct {
        const char* what;
        std::string typed;
        std::string kept;
    } cases[] = {
        {"markup", "<b>Ada</b>", "<b>Ada</b>"},
        {"a 1 MB paste", std::string(1 << 20, 'a'), std::string(12, 'a')},
        {"invalid UTF-8",
         "Ad\xff\xc3"
         "a\xed\xa0\x80",
         "Ada"},
        {"right-to-left", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"},
        {"emoji over the limit", "\xf0\x9f\x8e\xb9 Ada Lovelace", "\xf0\x9f\x8e\xb9 Ada Lovela"},
    };
    for (const auto& c : cases) {
        Launch();
        Rename(c.typed);
        Host().Notice(kv::HeadlessHost::AppNotice::Quit);
        // The second launch makes the label show the name read from the file and not the one still
        // in memory.
        Launch();
        EXPECT_EQ(FileString("playerName"), c.kept) << c.what;
        EXPECT_EQ(Text(paths::kProfileName), c.kept) << c.what;
        const auto runs = Host().Get<kv::Label>(paths::kProfileName).Runs();
        // Markup that took effect would be gone from the text or split it into several runs. A
        // single run holding the whole name shows that the tags are displayed as characters.
        ASSERT_EQ(runs.size(), 1u) << c.what;
        EXPECT_EQ(runs[0].text, c.kept) << c.what;
    }
}

TEST_F(ProfileTest, MarkupInAStoredNameShowsAsText) {
    Launch();
    PlayerProfile::playerName = "<color=#ff0000ff>Ada</color>";
    // Assigning the static name tells nobody, so the event has to be raised for the label to take
    // it up.
    GameEvents::playerNameChanged.Invoke();
    const auto runs = Host().Get<kv::Label>(paths::kProfileName).Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, PlayerProfile::playerName);
}

// However an edit ends, what was typed becomes the name; leaving the app also stores it.
TEST_F(ProfileTest, EveryEndOfAnEditKeepsWhatWasTyped) {
    using Notice = kv::HeadlessHost::AppNotice;
    const struct {
        const char* what;
        std::function<void(kv::HeadlessHost&)> end;
        bool stored;  // reached the preference file at once
    } cases[] = {
        {"enter", [](kv::HeadlessHost& h) { h.PressKey(kv::Key::Enter); }, false},
        {"a press elsewhere", [](kv::HeadlessHost& h) { h.Press(paths::kProfileClose); }, false},
        {"focus lost", [](kv::HeadlessHost& h) { h.Notice(Notice::FocusLost); }, true},
        {"background", [](kv::HeadlessHost& h) { h.Notice(Notice::Pause); }, true},
        {"quit", [](kv::HeadlessHost& h) { h.Notice(Notice::Quit); }, true},
    };
    for (const auto& c : cases) {
        Launch();
        Press(paths::kProfileButton);
        Press(paths::kNameField);
        // The text is queued and given one frame, with nothing yet ending the edit, so that the
        // row's own action is what ends it.
        Host().runtime().QueueText({kv::TextEvent::Kind::Text, "Ada"});
        Host().Frames(1);
        c.end(Host());
        EXPECT_EQ(PlayerProfile::playerName, "Ada") << c.what;
        EXPECT_EQ(Text(paths::kProfileName), "Ada") << c.what;
        // Rows marked false make no claim about the file: the name may be written later, and only
        // the profile and the label are checked.
        if (c.stored) {
            EXPECT_EQ(FileString("playerName"), "Ada") << c.what;
        }
    }
}

}  // namespace
}  // namespace scenario
