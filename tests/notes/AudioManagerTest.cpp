// The sound player: start-up loading, playing by name, random instruments, the neutral sound on screen changes.
#include <gtest/gtest.h>

#include <map>

#include "CatalogueTestSupport.h"
#include "core/GameEvents.h"
#include "core/Settings.h"
#include "notes/AudioManager.h"
#include "notes/NoteDatabase.h"
#include "notes/NotePlayer.h"
#include "support/LateFolderLoader.h"

namespace {

using State = GameManager::GameState;

// Runs the sound player against scripted folders and a recording output, so a test reads back what
// was played as a list of paths. The set-up fills the folders and then calls Awake, OnEnable and
// Start in that order, since Start does the loading and OnEnable lets the player hear state
// changes. State changes are sent straight through the event, without a game manager. The last
// loading test builds a player of its own, because its folder must be held back before Start runs.
class AudioManagerTest : public notestest::CatalogueTest {
protected:
    void SetUp() override {
        // Must come first: it installs the scripted loader and seeds the random numbers, and Start
        // below loads through that loader.
        CatalogueTest::SetUp();
        // Only Piano and Voice get samples; for the other instruments the loader returns an empty
        // list.
        loader.folders["Audio/Notes/Piano"] = {"A4", "C4"};
        loader.folders["Audio/Notes/Voice"] = {"C4"};
        audio.neutralSound = notestest::ScriptedLoader::Clip("neutralSound");
        audio.Awake();
        audio.OnEnable();
        audio.Start();
        // Drops the requests made by Start, so a test sees only those it causes itself.
        loader.requested.clear();
    }
    void TearDown() override {
        // Stops the player hearing events before the world is reset.
        audio.OnDisable();
        CatalogueTest::TearDown();
    }

    void EnableOnly(std::initializer_list<Instrument> instruments) {
        // Writes an explicit false for every instrument first, so an empty list means all off
        // rather than no entries.
        for (Instrument i : AllInstruments()) Settings::enabledInstruments[i] = false;
        for (Instrument i : instruments) Settings::enabledInstruments[i] = true;
    }

    AudioManager audio;
};

TEST_F(AudioManagerTest, AwakeMakesItTheInstanceAndStartLoadsAllSixteenInOrder) {
    EXPECT_EQ(AudioManager::instance, &audio);
    AudioManager other;
    // The record was cleared in the set-up, so the load of this second player shows the complete
    // order on its own.
    other.Start();
    std::vector<std::string> expected;
    for (Instrument i : AllInstruments()) expected.push_back("Audio/Notes/" + InstrumentName(i));
    EXPECT_EQ(loader.requested, expected);
    EXPECT_EQ(loader.requested.front(), "Audio/Notes/Harp");
    EXPECT_EQ(loader.requested.back(), "Audio/Notes/Voice");
}

TEST_F(AudioManagerTest, PlaysNotesByNameAndNothingForAMissingName) {
    audio.PlayNoteByName(Instrument::Piano, "A4");
    audio.PlayNoteByName(Instrument::Voice, "C4");
    // Piano has no B4, Harp has no samples and the last call passes no clip: these three stay
    // silent, which leaves two paths.
    audio.PlayNoteByName(Instrument::Piano, "B4");
    audio.PlayNoteByName(Instrument::Harp, "A4");
    audio.Play(nullptr);
    EXPECT_EQ(Played(), (std::vector<std::string>{"Audio/Notes/Piano/A4", "Audio/Notes/Voice/C4"}));
}

TEST_F(AudioManagerTest, PlaysARandomNoteOfTheInstrument) {
    // Voice has a single sample, so the random pick is certain.
    audio.PlayRandomNote(Instrument::Voice);
    EXPECT_EQ(Played(), std::vector<std::string>{"Audio/Notes/Voice/C4"});
}

TEST_F(AudioManagerTest, NotePlayerPlaysItsNoteOnItsInstrument) {
    NotePlayer player;
    player.instrument = Instrument::Piano;
    player.note = "C4";
    player.PlayNote();
    EXPECT_EQ(Played(), std::vector<std::string>{"Audio/Notes/Piano/C4"});
}

TEST_F(AudioManagerTest, RandomInstrumentIsOneOfTheEnabledEquallyOften) {
    EnableOnly({Instrument::Piano});
    for (int i = 0; i < 200; ++i) ASSERT_EQ(audio.GetRandomInstrument(), Instrument::Piano);

    EnableOnly({Instrument::Harp, Instrument::Piano});
    std::map<Instrument, int> counts;
    constexpr int kDraws = 4000;
    for (int i = 0; i < kDraws; ++i) ++counts[audio.GetRandomInstrument()];
    // Checked before the lookups below, because operator[] on a map would add a missing instrument
    // with count 0.
    ASSERT_EQ(counts.size(), 2u);
    // Expects 2000 with 200 either way. The standard deviation of 4000 even draws is about 32, so
    // a fair draw stays well inside.
    EXPECT_NEAR(counts[Instrument::Harp], kDraws / 2, kDraws / 20);
    EXPECT_NEAR(counts[Instrument::Piano], kDraws / 2, kDraws / 20);

    // A store with every instrument off still gives an instrument that has samples.
    EnableOnly({});
    EXPECT_EQ(audio.GetRandomInstrument(), Instrument::Piano);
    // Now the store has no entries at all, which must lead to the same answer as all entries off.
    Settings::enabledInstruments.clear();
    EXPECT_EQ(audio.GetRandomInstrument(), Instrument::Piano);
}

TEST_F(AudioManagerTest, NeutralSoundOnEveryChangeToAScreenThatIsNotAnExercise) {
    const struct {
        State from, to;
        bool neutral;
    } cases[] = {
        {State::Menu, State::Stats, true},
        {State::Menu, State::AccuracyTraining, false},
        {State::Testing, State::EndOfTest, true},
        {State::Menu, State::SpeedTraining, false},
        {State::Menu, State::Testing, false},
        {State::AccuracyTraining, State::Menu, true},
        {State::Menu, State::AccuracySettings, true},
        {State::Menu, State::FreeKeyboard, true},
        {State::Menu, State::Menu, true},  // a request for the current state
        {State::AccuracyTraining, State::AccuracyTraining, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so a sound from the one before cannot count.
        sound.Clear();
        // The target screen decides: leaving AccuracyTraining for Menu sounds, and entering it
        // from Menu does not.
        GameEvents::gameStateChanged.Invoke({c.from, c.to});
        EXPECT_EQ(Played(), c.neutral ? std::vector<std::string>{"neutralSound"} : std::vector<std::string>{})
            << GameManager::GameStateName(c.from) << " -> " << GameManager::GameStateName(c.to);
    }
}

// A folder incomplete at Start is loaded again, once, when it has all arrived; the others are not.
TEST_F(AudioManagerTest, LoadsALateInstrumentOnceItHasAllArrived) {
    kvtest::LateFolderLoader late{loader};
    world.services.resources = &late;
    // Installed again so that the changed loader takes effect for the player made below.
    world.Install();
    late.Hold("Audio/Notes/Piano", 0.5f);
    AudioManager manager;
    manager.Awake();
    manager.Start();
    EXPECT_FALSE(manager.SamplesLoaded(Instrument::Piano));
    EXPECT_FLOAT_EQ(manager.LoadProgress(Instrument::Piano), 0.5f);
    EXPECT_TRUE(manager.SamplesLoaded(Instrument::Voice));
    EXPECT_FLOAT_EQ(manager.LoadProgress(Instrument::Voice), 1.0f);

    loader.requested.clear();
    late.Hold("Audio/Notes/Piano", 0.9f);
    // The clips are already listed in the scripted folder, so a load at 0.9 would find them; the
    // player has to wait for completeness.
    manager.Update();
    manager.PlayNoteByName(Instrument::Piano, "A4");
    EXPECT_TRUE(Played().empty());
    EXPECT_TRUE(loader.requested.empty()) << "nothing is loaded before the folder is complete";

    late.Arrive("Audio/Notes/Piano");
    manager.Update();
    // The second update shows that the load is not repeated, as exactly one request is expected.
    manager.Update();
    EXPECT_EQ(loader.requested, std::vector<std::string>{"Audio/Notes/Piano"});
    EXPECT_TRUE(manager.SamplesLoaded(Instrument::Piano));
    manager.PlayNoteByName(Instrument::Piano, "A4");
    EXPECT_EQ(Played(), std::vector<std::string>{"Audio/Notes/Piano/A4"});
}

TEST_F(AudioManagerTest, HearsNoChangeOfStateWhileInactive) {
    audio.OnDisable();
    GameEvents::gameStateChanged.Invoke({State::Menu, State::Stats});
    EXPECT_TRUE(Played().empty());
    // Turned on again so that the OnDisable in TearDown has its counterpart.
    audio.OnEnable();
}

}  // namespace
