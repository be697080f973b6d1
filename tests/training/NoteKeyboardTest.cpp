// The note keyboard in its three roles: keys per state, feedback fades, settings toggles, test levels.
#include <gtest/gtest.h>

#include <set>

#include "TrainingWorld.h"
#include "core/Settings.h"

namespace training {
namespace {

// Checks one keyboard at a time in the role given to Build: in accuracy training it follows
// answers and questions with fades and locks, in the settings it switches notes in and out, and
// for a test it opens a level's keys. Results are read off the keys themselves: their colour,
// whether they can be pressed, and whether their first child is shown. Painting the keys
// beforehand tells a key that was set from one left alone, and a fade needs Run before its end
// colour can be compared.
bool IsBlack(const std::string& name) { return name.back() == '#'; }
// The key's first child is shown exactly while its note is in play; it is a separate sign from
// interactable(), which feedback also turns off.
bool ChildShown(const kv::Button& key) { return key.child(0)->activeSelf(); }
// Takes the alpha as a byte, as FromBytes does: 50 becomes 50/255, about 0.196.
kv::Color WithAlpha(kv::Color c, int alpha) { return {c.r, c.g, c.b, alpha / 255.0f}; }

class NoteKeyboardTest : public TrainingWorld {
protected:
    void PaintAllKeys(const kv::Color& color) {
        for (const std::string& name : KeyNames()) Key(name).SetColor(color);
    }
    std::set<std::string> OpenKeys() const {
        std::set<std::string> open;
        for (const std::string& name : KeyNames()) {
            if (Key(name).interactable()) open.insert(name);
        }
        return open;
    }
    // Compares for equality, so a key still fading, or painted over by a fade after its reset,
    // fails.
    void ExpectResting(const std::string& name) const {
        EXPECT_EQ(Key(name).color(), IsBlack(name) ? keyboard->defaultBlackColor : keyboard->defaultWhiteColor) << name;
    }
    // Differs from each of the keyboard's own colours, in its alpha of 40 too, so a key that still
    // has it was not touched.
    const kv::Color kPaint = kv::Color::FromBytes(10, 20, 30, 40);
};

TEST_F(NoteKeyboardTest, DefaultsAreTheGivenColoursAndTiming) {
    const NoteKeyboard fresh;
    EXPECT_EQ(fresh.myState, GameState::Menu);
    EXPECT_EQ(fresh.incorrectColor, kv::Color::FromBytes(255, 0, 0, 64));
    EXPECT_EQ(fresh.correctColor, kv::Color::FromBytes(0, 255, 0, 64));
    EXPECT_EQ(fresh.defaultWhiteColor, kv::Color::FromBytes(255, 255, 255, 50));
    EXPECT_EQ(fresh.defaultBlackColor, kv::Color::FromBytes(0, 0, 0, 110));
    EXPECT_FLOAT_EQ(fresh.inColorTime, 0.1f);
    EXPECT_TRUE(fresh.keyImages.empty());
}

// Entering accuracy training: resting colours, only enabled notes pressable, the others at half opacity.
TEST_F(NoteKeyboardTest, EnteringTrainingRestsKeysAndOpensOnlyEnabledNotes) {
    Build(GameState::AccuracyTraining, false);
    EnableOnly({"C#", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"});
    // Without the paint, keys that were at rest already would pass even if entering did nothing.
    PaintAllKeys(kPaint);
    Enter(GameState::AccuracyTraining);

    for (const std::string& name : KeyNames()) {
        const bool enabled = name != "C" && name != "D";
        const kv::Button& key = Key(name);
        ExpectResting(name);
        EXPECT_EQ(key.interactable(), enabled) << name;
        EXPECT_EQ(ChildShown(key), enabled) << name;
        // The disabled tint multiplies the key's own colour, so the 0.5 shows a note out of play
        // at half opacity. A note in play gets 1.0, which lets feedback lock its key later without
        // dimming it.
        EXPECT_EQ(key.colors().disabledColor, (kv::Color{1, 1, 1, enabled ? 1.0f : 0.5f})) << name;
        // For a white key out of play, the alpha of 50/255 is drawn as 25/255.
        EXPECT_FLOAT_EQ(key.DrawColor().a, key.color().a * (enabled ? 1.0f : 0.5f)) << name;
    }
}

TEST_F(NoteKeyboardTest, DisabledTintKeepsTheOtherStateColours) {
    Build(GameState::AccuracyTraining, false);
    // Entering changes just disabledColor in a key's colour block. Writing a fresh block would
    // lose the values set here.
    kv::ColorBlock custom;
    custom.pressedColor = kv::Color::FromBytes(1, 2, 3);
    custom.colorMultiplier = 2.0f;
    Key("E").SetColors(custom);
    Enter(GameState::AccuracyTraining);
    EXPECT_EQ(Key("E").colors().pressedColor, custom.pressedColor);
    EXPECT_FLOAT_EQ(Key("E").colors().colorMultiplier, 2.0f);
}

TEST_F(NoteKeyboardTest, TrainingKeyboardIgnoresOtherStatesAndLeaving) {
    Build(GameState::AccuracyTraining, false);
    Enter(GameState::AccuracyTraining);
    // Colour and lock are both moved off their resting values, so any reset by the states below
    // would show.
    Key("E").SetColor(kPaint);
    Key("E").SetInteractable(false);
    for (GameState state : {GameState::Menu, GameState::AccuracySettings, GameState::Testing}) {
        Enter(state);
        EXPECT_EQ(Key("E").color(), kPaint);
        EXPECT_FALSE(Key("E").interactable());
    }
}

TEST_F(NoteKeyboardTest, RightNoteLocksItsKeyAndFadesToExactlyTheCorrectColour) {
    Build(GameState::AccuracyTraining, false);
    Enter(GameState::AccuracyTraining);
    GameEvents::correctNotePressed.Invoke("E");
    // Looks at the fade before its 0.1 s are over: alpha is on its way from 50 up to 64, and red
    // from 255 down to 0.
    Frames();
    const kv::Color midway = Key("E").color();
    EXPECT_GT(midway.a, keyboard->defaultWhiteColor.a);
    EXPECT_LT(midway.r, keyboard->defaultWhiteColor.r);
    Run(keyboard->inColorTime);
    // An exact match: the last step has to set the target colour itself, not a value close to it.
    EXPECT_EQ(Key("E").color(), keyboard->correctColor);
    EXPECT_FALSE(Key("E").interactable());
    // A locked key of a note in play keeps its full colour.
    EXPECT_EQ(Key("E").DrawColor(), Key("E").color());
    EXPECT_EQ(OpenKeys().size(), 11u);
}

TEST_F(NoteKeyboardTest, WrongNoteColoursTheTargetsGreenAndThePressedKeyRed) {
    Build(GameState::AccuracyTraining, false);
    Enter(GameState::AccuracyTraining);
    // The event hands on the list itself, not a copy, so it is a named vector that outlives the
    // call.
    std::vector<Note> targets = {{"E", "5"}, {"A#", "4"}};
    GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{"F", targets});
    Run(keyboard->inColorTime);

    // Both targets turn green although neither was pressed, which shows the player the right
    // answer.
    EXPECT_EQ(Key("E").color(), keyboard->correctColor);
    EXPECT_EQ(Key("A#").color(), keyboard->correctColor);
    EXPECT_EQ(Key("F").color(), keyboard->incorrectColor);
    std::set<std::string> locked;
    for (const std::string& name : KeyNames()) {
        if (!Key(name).interactable()) locked.insert(name);
    }
    // Targets and pressed key are locked together; the other nine stay open.
    EXPECT_EQ(locked, (std::set<std::string>{"E", "A#", "F"}));
    ExpectResting("G");
}

TEST_F(NoteKeyboardTest, NewQuestionRestsAndReopensTheKeys) {
    Build(GameState::AccuracyTraining, false);
    Enter(GameState::AccuracyTraining);
    std::vector<Note> targets = {{"E", "5"}};
    GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{"F", targets});
    // The 0.1 s fades are over, so this covers the reset of finished feedback; the next test
    // covers fades still running.
    Run(0.2);
    GameEvents::targetNotesSet.Invoke(targets);
    // Checked without a Run: the reset takes effect at once and does not fade.
    for (const std::string& name : KeyNames()) ExpectResting(name);
    EXPECT_EQ(OpenKeys().size(), 12u);
}

// With a fade longer than the pause, the next question's reset must not be painted over.
TEST_F(NoteKeyboardTest, NewQuestionStopsFadesStillRunning) {
    Build(GameState::AccuracyTraining, false);
    keyboard->inColorTime = 1.0f;
    Enter(GameState::AccuracyTraining);
    GameEvents::correctNotePressed.Invoke("E");
    // Stops a quarter of the way into a 1 s fade.
    Run(0.25);
    // The list is empty because the reset covers every key, whichever notes are asked.
    std::vector<Note> none;
    GameEvents::targetNotesSet.Invoke(none);
    // Goes past the moment the old fade would have ended, 0.75 s after the reset.
    Run(1.0);
    ExpectResting("E");
}

TEST_F(NoteKeyboardTest, FeedbackForANoteWithoutAKeyChangesNothing) {
    Build(GameState::AccuracyTraining, false);
    Enter(GameState::AccuracyTraining);
    std::vector<Note> targets = {{"H", "5"}};
    // No key answers to these names, neither as pressed note nor as target, so nothing may be
    // coloured or locked.
    GameEvents::correctNotePressed.Invoke("Cb");
    GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{"X", targets});
    Run(0.2);
    EXPECT_EQ(OpenKeys().size(), 12u);
    for (const std::string& name : KeyNames()) ExpectResting(name);
}

TEST_F(NoteKeyboardTest, GetKeyImageDropsOctaveDigitsAndMinusSigns) {
    Build(GameState::AccuracyTraining, false);
    const struct {
        const char* noteName;
        const char* key;  // null: no key
    } cases[] = {{"C4", "C"},  {"G#5", "G#"},   {"C", "C"},     {"A#-1", "A#"},
                 {"B10", "B"}, {"c4", nullptr}, {"H", nullptr}, {"", nullptr}};
    // Digits and minus signs are dropped and the rest must match a key's name exactly: "A#-1"
    // gives "A#" and "B10" gives "B", while "c4" leaves "c", which is no key.
    for (const auto& c : cases) {
        kv::Button* key = keyboard->GetKeyImage(c.noteName);
        if (c.key) {
            // ASSERT ends the test here, so the next line can't go through a null pointer.
            ASSERT_NE(key, nullptr) << c.noteName;
            EXPECT_EQ(key->name(), c.key) << c.noteName;
        } else {
            EXPECT_EQ(key, nullptr) << c.noteName;
        }
    }
}

// Only the training keyboard hears the answers; a keyboard switched off hears nothing.
TEST_F(NoteKeyboardTest, OnlyAnActiveTrainingKeyboardHearsAnswers) {
    struct Case {
        GameState role;
        bool active;
        bool reacts;
    };
    // The training role comes twice, switched off and on, which separates the effect of being
    // active from that of the role.
    for (const Case c :
         {Case{GameState::AccuracySettings, true, false}, Case{GameState::Testing, true, false},
          Case{GameState::AccuracyTraining, false, false}, Case{GameState::AccuracyTraining, true, true}}) {
        TearDown();
        SetUp();
        Build(c.role, false);
        keyboard->SetEnabled(c.active);
        PaintAllKeys(kPaint);
        std::vector<Note> targets = {{"E", "5"}};
        GameEvents::incorrectNotePressed.Invoke(GameEvents::IncorrectNoteArgs{"F", targets});
        GameEvents::correctNotePressed.Invoke("G");
        Run(0.2);
        EXPECT_EQ(Key("G").color() != kPaint, c.reacts) << static_cast<int>(c.role);
        // Where the keyboard reacts, E, F and G are locked: 12 - 3 = 9.
        EXPECT_EQ(OpenKeys().size(), c.reacts ? 9u : 12u) << static_cast<int>(c.role);
        GameEvents::targetNotesSet.Invoke(targets);
        // C had no feedback, so just the new question's reset can have changed its colour.
        EXPECT_EQ(Key("C").color() != kPaint, c.reacts) << static_cast<int>(c.role);
    }
}

TEST_F(NoteKeyboardTest, EveryRoleForwardsPresses) {
    for (GameState role : {GameState::AccuracyTraining, GameState::AccuracySettings, GameState::Testing}) {
        TearDown();
        SetUp();
        Build(role, false);
        // Pressed without entering the role's state: forwarding doesn't depend on the current
        // screen.
        Press("F#");
        EXPECT_EQ(log.With("notePressed "), std::vector<std::string>{"F#"}) << static_cast<int>(role);
    }
}

// Settings screen: opacity 50 for a note in play, 20 for one out of it; colour kept, every key pressable.
TEST_F(NoteKeyboardTest, EnteringSettingsShowsEachNoteByOpacity) {
    Build(GameState::AccuracySettings, false);
    EnableOnly({"C", "G"});
    PaintAllKeys(kPaint);
    Enter(GameState::AccuracySettings);
    for (const std::string& name : KeyNames()) {
        const bool enabled = name == "C" || name == "G";
        // The paint's own alpha of 40 gives way to 50 or 20, while its red, green and blue stay.
        EXPECT_EQ(Key(name).color(), WithAlpha(kPaint, enabled ? 50 : 20)) << name;
        EXPECT_EQ(ChildShown(Key(name)), enabled) << name;
    }
    EXPECT_EQ(OpenKeys().size(), 12u);
}

TEST_F(NoteKeyboardTest, SettingsKeyTogglesItsNoteButNeverBelowTwo) {
    Build(GameState::AccuracySettings, false);
    EnableOnly({"C", "G"});
    Enter(GameState::AccuracySettings);
    // Kept for its red, green and blue; the checks below put their own alpha on it.
    const kv::Color white = Key("C").color();

    const size_t from = log.lines.size();
    Press("C");  // one of the last two: refused, but still heard, told and forwarded
    EXPECT_EQ(
        std::vector<std::string>(log.lines.begin() + from, log.lines.end()),
        (std::vector<std::string>{"sound neutralSound", "bar At least two notes must be enabled.", "notePressed C"}));
    // Switching C off would leave G alone, so the setting, the opacity and the child all stay as
    // they were.
    EXPECT_TRUE(Settings::accuracyTrainingEnabledNotes["C"]);
    EXPECT_EQ(Key("C").color(), WithAlpha(white, 50));
    EXPECT_TRUE(ChildShown(Key("C")));

    // D makes three notes in play, so the next press may switch it off again: two is still
    // allowed.
    Press("D");
    EXPECT_TRUE(Settings::accuracyTrainingEnabledNotes["D"]);
    EXPECT_EQ(Key("D").color(), WithAlpha(white, 50));
    EXPECT_TRUE(ChildShown(Key("D")));

    Press("D");
    EXPECT_FALSE(Settings::accuracyTrainingEnabledNotes["D"]);
    EXPECT_EQ(Key("D").color(), WithAlpha(white, 20));
    EXPECT_FALSE(ChildShown(Key("D")));
    // The refused press counts too, so three presses give three sounds.
    EXPECT_EQ(log.With("sound neutralSound", from).size(), 3u);
    EXPECT_EQ(log.With("bar D has been enabled.", from).size(), 1u);
    EXPECT_EQ(log.With("bar D has been disabled.", from).size(), 1u);
}

TEST_F(NoteKeyboardTest, SettingsKeyOutsideItsScreenOnlyForwards) {
    Build(GameState::AccuracySettings, false);
    // The keyboard has the settings role, but the game is in another state, so a press must not
    // toggle anything.
    Enter(GameState::Menu);
    const size_t from = log.lines.size();
    Press("E");
    EXPECT_EQ(std::vector<std::string>(log.lines.begin() + from, log.lines.end()),
              std::vector<std::string>{"notePressed E"});
    EXPECT_TRUE(Settings::accuracyTrainingEnabledNotes["E"]);
}

// A test start opens exactly the keys of the level's notes; state changes and colours are left alone.
TEST_F(NoteKeyboardTest, TestStartOpensTheLevelsNotesOnly) {
    Build(GameState::Testing, false);
    PaintAllKeys(kPaint);
    // Entering the state is not the start of a test, so all twelve keys are still open.
    Enter(GameState::Testing);
    EXPECT_EQ(OpenKeys().size(), 12u);

    const std::set<std::string> whites = {"C", "D", "E", "F", "G", "A", "B"};
    std::set<std::string> whitesAndCSharp = whites;
    whitesAndCSharp.insert("C#");
    const std::set<std::string> all(KeyNames().begin(), KeyNames().end());
    // The level is the number of notes: up to 7 it takes the white keys from C upwards, 8 adds C#,
    // and 12 or more opens everything. The cases share one keyboard, so going from 12 to 0 and
    // then to 3 shows that keys are closed as well as opened again.
    const struct {
        int level;
        std::set<std::string> open;
    } levels[] = {{2, {"C", "D"}}, {5, {"C", "D", "E", "F", "G"}}, {7, whites}, {8, whitesAndCSharp}, {12, all},
                  {0, {}},         {3, {"C", "D", "E"}},           {20, all}};
    for (const auto& l : levels) {
        GameEvents::testStarted.Invoke(TestArgs{l.level, {}});
        EXPECT_EQ(OpenKeys(), l.open) << l.level;
        for (const std::string& name : KeyNames()) {
            EXPECT_EQ(ChildShown(Key(name)), l.open.contains(name)) << l.level << " " << name;
            EXPECT_EQ(Key(name).color(), kPaint) << name;
        }
    }
}

TEST_F(NoteKeyboardTest, OnlyTheTestKeyboardHearsTestStarts) {
    for (GameState role : {GameState::AccuracyTraining, GameState::AccuracySettings}) {
        TearDown();
        SetUp();
        Build(role, false);
        GameEvents::testStarted.Invoke(TestArgs{2, {}});
        // Level 2 would leave two keys open if either role listened.
        EXPECT_EQ(OpenKeys().size(), 12u) << static_cast<int>(role);
    }
}

}  // namespace
}  // namespace training
