// The accuracy settings screen on the whole scene: sliders, switches, instruments, and what training asks.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/PlayerProfile.h"
#include "core/Settings.h"
#include "host/runtime/PanelGroup.h"
#include "host/runtime/Slider.h"
#include "host/runtime/Toggle.h"

namespace scenario {
namespace {

// Drives the accuracy settings screen of a launched scene by pressing and sliding elements named
// by path. Results are read in several places: the controls and texts shown, the static Settings,
// the saved file and the sounds played since the last Mark. Each test enters the screen from the
// menu, as the fixture only launches the scene. The notes slider governs the pause slider, which
// is usable only above one note, so tests that move the pause raise the note count first. The last
// test carries the choices into training.
constexpr const char* kSettingsButton = "MenuPanel/SettingsButton";
constexpr const char* kNotes = "AccuracySettingsPanel/NotesSlider";
constexpr const char* kPause = "AccuracySettingsPanel/PauseSlider";
constexpr const char* kNotesValue = "AccuracySettingsPanel/NotesValue";
constexpr const char* kPauseValue = "AccuracySettingsPanel/PauseValue";
constexpr const char* kRepeat = "AccuracySettingsPanel/RepeatToggle";
constexpr const char* kCorrectSound = "AccuracySettingsPanel/CorrectSoundToggle";
// Ends in a slash so that an instrument name can be appended directly.
constexpr const char* kInstruments = "AccuracySettingsPanel/Instruments/";
const kv::Color kOnTint = kv::Color::FromBytes(49, 255, 94, 146);
const kv::Color kOffTint = kv::Color::FromBytes(0, 0, 0, 135);

class AccuracySettingsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
    }
    void Enter() {
        Press(kSettingsButton);
        // Gives the screen change time to run before a test uses the controls.
        Seconds(0.5);
    }
    kv::Slider& Slider(const char* path) const { return host->Get<kv::Slider>(path); }
    // TrySlide answers with a text that says why it refused. A failed assertion here leaves only
    // this helper; the calling test goes on.
    void Slide(const char* path, float value) { ASSERT_EQ(Host().TrySlide(path, value), ""); }
    void PressInstrument(const std::string& name) { Press(kInstruments + name); }
    void OnlyPiano() { EnableOnly(Instrument::Piano); }
};

TEST_F(AccuracySettingsTest, FirstVisitShowsTheDefaultsWithoutASound) {
    // Set before entering, so the count covers the menu button as well as anything the sliders and
    // switches play while they are being filled in.
    Mark();
    Enter();
    EXPECT_EQ(CountSinceMark("neutralSound"), 1) << "only the menu button's own";
    EXPECT_EQ(Slider(kNotes).value(), 1);
    EXPECT_EQ(Text(kNotesValue), "1");
    // Locked at one note per question, the pause shows the stored 1 s that more notes will have.
    EXPECT_EQ(Slider(kPause).value(), 2);
    EXPECT_FALSE(Slider(kPause).interactable());
    EXPECT_EQ(Text(kPauseValue), "1s");
    EXPECT_TRUE(host->Get<kv::Toggle>(kCorrectSound).isOn());
    EXPECT_EQ(host->Get<kv::Toggle>(kCorrectSound).colors().normalColor, kOnTint);
    EXPECT_FALSE(host->Get<kv::Toggle>(kRepeat).isOn());
    // The tint goes into the highlighted colour too, so a switch that is off looks off under the
    // pointer as well.
    EXPECT_EQ(host->Get<kv::Toggle>(kRepeat).colors().highlightedColor, kOffTint);
    // An instrument that is off keeps its picture at alpha 32 of 255; one that is on has full
    // alpha.
    EXPECT_EQ(host->Get<kv::Image>(std::string(kInstruments) + "Voice").color(),
              kv::Color::FromBytes(255, 255, 255, 32));
    EXPECT_EQ(host->Get<kv::Image>(std::string(kInstruments) + "Harp").color(), (kv::Color{1, 1, 1, 1}));
}

TEST_F(AccuracySettingsTest, TheNotesSliderLocksAndUnlocksThePause) {
    Enter();
    Mark();
    Slide(kNotes, 3);
    EXPECT_EQ(Settings::numberOfTargetNotes, 3);
    EXPECT_EQ(FileInt("numberOfTargetNotes"), 3) << "saved at once";
    EXPECT_TRUE(Slider(kPause).interactable());
    EXPECT_EQ(Slider(kPause).value(), 2) << "the stored 1 s";
    EXPECT_EQ(Text(kPauseValue), "1s");
    EXPECT_GE(CountSinceMark("neutralSound"), 1);

    Slide(kNotes, 2);
    Slide(kPause, 1);
    // Back at one note the pause slider locks but must keep position 1, which stands for 0.5 s.
    Slide(kNotes, 1);
    EXPECT_FALSE(Slider(kPause).interactable());
    EXPECT_EQ(Slider(kPause).value(), 1) << "locked where it will be";
    EXPECT_EQ(Text(kPauseValue), "0.5s");
    EXPECT_EQ(Settings::timeBetweenTargetNotes, 0.5f) << "the screen's own move keeps the player's pause";
}

// A note switched off keeps its letter and loses its check; the header says what each press did.
TEST_F(AccuracySettingsTest, NoteKeysKeepTheirLettersAndSayWhatChanged) {
    Enter();
    const auto key = [](const std::string& pitch) { return "AccuracySettingsPanel/Keyboard/" + pitch; };
    const auto shown = [&](const std::string& path) { return kv::IsShown(host->Get<kv::Element>(path)); };
    // Switches off all notes but C and D, the fewest allowed, so that the first press below is
    // refused.
    for (const auto& [pitch, on] : Settings::accuracyTrainingEnabledNotes)
        if (on && pitch != "C" && pitch != "D") Press(key(pitch));
    // The rows build on each other: C is refused with two notes on, E makes three, and only then
    // can C go off and come back on.
    const struct {
        const char* pitch;
        const char* said;
        bool onAfter;
    } presses[] = {
        {"C", "At least two notes must be enabled.", true},
        {"E", "E has been enabled.", true},
        {"C", "C has been disabled.", false},
        {"C", "C has been enabled.", true},
    };
    for (const auto& p : presses) {
        Mark();
        Press(key(p.pitch));
        // A refused press on a note key still plays the neutral sound, unlike a refused press on
        // the last instrument.
        EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"neutralSound"}) << p.said;
        EXPECT_EQ(Text(paths::kProgressText), p.said);
        EXPECT_EQ(*Settings::accuracyTrainingEnabledNotes.Find(p.pitch), p.onAfter) << p.said;
        EXPECT_EQ(shown(key(p.pitch) + "/InPlay"), p.onAfter) << p.said;
        EXPECT_TRUE(shown(key(p.pitch) + "/Name")) << p.said;
        EXPECT_EQ(Text(key(p.pitch) + "/Name"), p.pitch);
    }
}

TEST_F(AccuracySettingsTest, PausePositionsStoreHalfSeconds) {
    Enter();
    // Two notes unlock the pause slider; at one note the slides below would be refused.
    Slide(kNotes, 2);
    const struct {
        // One position is half a second. The pause starts at position 2, so the order 1, 0, 2
        // makes every slide a real change.
        float position;
        float seconds;
        const char* label;
    } cases[] = {{1, 0.5f, "0.5s"}, {0, 0, "0s"}, {2, 1, "1s"}};
    for (const auto& c : cases) {
        Slide(kPause, c.position);
        EXPECT_EQ(Settings::timeBetweenTargetNotes, c.seconds) << c.label;
        EXPECT_EQ(Text(kPauseValue), c.label);
    }
}

TEST_F(AccuracySettingsTest, SlideRefusesWhatIsNoSliderAndValuesOutsideItsRange) {
    Enter();
    EXPECT_EQ(Host().TrySlide(kRepeat, 1), "'AccuracySettingsPanel/RepeatToggle' is not a slider");
    EXPECT_EQ(Host().TrySlide(kNotes, 6), "6 lies outside the range of 'AccuracySettingsPanel/NotesSlider' (1 to 5)");
    EXPECT_EQ(Host().TrySlide(kNotes, 0), "0 lies outside the range of 'AccuracySettingsPanel/NotesSlider' (1 to 5)");
    // 1 lies inside the pause range, so this refusal comes from the lock at one note per question.
    EXPECT_EQ(Host().TrySlide(kPause, 1), "'AccuracySettingsPanel/PauseSlider' is not interactable");
    // The refused slides to 6 and 0 must leave the stored count alone.
    EXPECT_EQ(Settings::numberOfTargetNotes, 1);
}

TEST_F(AccuracySettingsTest, AStoredCountOutsideTheSliderIsShownAndUsedAsTheNearestOffered) {
    const struct {
        int stored;
        int shown;
    } cases[] = {{0, 1}, {-4, 1}, {99, 5}};
    for (const auto& c : cases) {
        // Written straight into the settings, past the slider, as a stored value could be.
        // Entering the screen must then both show the nearest allowed count and store it: -4
        // becomes 1 and 99 becomes 5.
        Settings::numberOfTargetNotes = c.stored;
        Enter();
        EXPECT_EQ(Text(kNotesValue), std::to_string(c.shown)) << c.stored;
        EXPECT_EQ(Settings::numberOfTargetNotes, c.shown) << c.stored;
        EXPECT_EQ(Slider(kPause).interactable(), c.shown > 1) << c.stored;
        // Back to the menu, because Enter starts from the menu's settings button in the next
        // round.
        Press(paths::kBack);
        Seconds(0.5);
    }
}

TEST_F(AccuracySettingsTest, TheLastInstrumentIsRefusedAndEnablingCelloPlaysItsPreview) {
    Enter();
    OnlyPiano();
    Mark();
    PressInstrument("Piano");
    // The refusal is silent and only the header text tells of it.
    EXPECT_TRUE(SoundsSinceMark().empty());
    EXPECT_EQ(Text(paths::kProgressText), "At least one instrument must be enabled.");
    EXPECT_TRUE(*Settings::enabledInstruments.Find(Instrument::Piano));

    PressInstrument("Cello");
    // The mark is still the one set before the refused press, so the preview is the single sound
    // of both presses, without a neutral sound beside it.
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"Audio/Notes/Cello/C4"});
    EXPECT_EQ(Text(paths::kProgressText), "Cello has been enabled.");
    EXPECT_EQ(host->Get<kv::Image>(std::string(kInstruments) + "Cello").color(), (kv::Color{1, 1, 1, 1}));

    Mark();
    // Cello is on now, so Piano is no longer the last one and can go off.
    PressInstrument("Piano");
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"neutralSound"});
    EXPECT_EQ(Text(paths::kProgressText), "Piano has been disabled.");
}

TEST_F(AccuracySettingsTest, ChangesHereChangeWhatTrainingAsks) {
    Enter();
    OnlyPiano();
    // Voice has to come on before Piano goes off, since the last enabled instrument cannot be
    // disabled.
    PressInstrument("Voice");
    PressInstrument("Piano");  // Voice alone
    Slide(kNotes, 3);
    Slide(kPause, 1);
    Press(paths::kBack);
    Seconds(0.5);
    // Set before training is entered, so the first question's notes are counted from the start.
    Mark();
    EnterTrainingWithoutTutorial();
    // Time enough for three notes with the pause of half a second chosen above.
    Seconds(3);
    const auto notes = NotesSinceMark();
    ASSERT_EQ(notes.size(), 3u);
    for (const auto& note : notes) EXPECT_EQ(ParseSample(note).instrument, "Voice") << note;
    EXPECT_EQ(Targets().size(), 3u);
    EXPECT_EQ(Text(paths::kPrompt), texts::MultipleQuestion());
}

}  // namespace
}  // namespace scenario
