// Free play on the whole scene: the instrument buttons, the keys by touch and by computer key, the flash.
#include <gtest/gtest.h>

#include "SceneFixture.h"
#include "core/GameEvents.h"
#include "core/Settings.h"
#include "host/runtime/Image.h"
#include "host/runtime/Runtime.h"

namespace scenario {
namespace {

constexpr const char* kFreePlayButton = "MenuPanel/FreePlayButton";
constexpr const char* kInstruments = "FreePlayPanel/Instruments/";
constexpr const char* kKeys = "FreePlayPanel/Keyboard/";
const kv::Color kSelected{1, 1, 1, 1};
// The same white as the chosen button at 32/255, about an eighth, of its opacity, so the two
// states differ in alpha alone.
const kv::Color kFaint = kv::Color::FromBytes(255, 255, 255, 32);

// Each test starts on the menu of a launched scene and goes to free play through Enter(), except
// where being elsewhere is the point. Colours are read from the images themselves: the background
// tells which instrument is chosen, the key colour whether a flash is running.
class FreePlayTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Launch();
    }
    void Enter() {
        Press(kFreePlayButton);
        Seconds(0.5);
    }
    kv::Color Background(const std::string& instrument) const {
        return host->Get<kv::Image>(kInstruments + instrument).color();
    }
    kv::Color KeyColor(const std::string& note) const { return host->Get<kv::Image>(kKeys + note).color(); }
};

TEST_F(FreePlayTest, PianoIsChosenAtFirstAndAChoiceOutlivesARestart) {
    Enter();
    EXPECT_EQ(Background("Piano"), kSelected);
    EXPECT_EQ(Background("Cello"), kFaint);
    EXPECT_EQ(Background("Voice"), kFaint);

    Press(std::string(kInstruments) + "Cello");
    EXPECT_EQ(Background("Cello"), kSelected);
    EXPECT_EQ(Background("Piano"), kFaint);
    // Plays a key as well, because a highlighted button alone would not show that the notes follow
    // the choice.
    Press(std::string(kKeys) + "C#4");
    EXPECT_EQ(Host().Sounds().back(), "Audio/Notes/Cello/C#4");

    Press(paths::kBack);
    Seconds(0.5);
    // The host is told of the quit before the next launch, so the restart follows an orderly exit
    // and whatever is done on quitting has run.
    host->Notice(kv::HeadlessHost::AppNotice::Quit);
    Launch();
    Enter();
    EXPECT_EQ(Background("Cello"), kSelected);
    EXPECT_EQ(Background("Piano"), kFaint);
}

TEST_F(FreePlayTest, TheChosenButtonPressedAgainSoundsStaysChosenAndTellsAgain) {
    Enter();
    int told = 0;
    // A listener that counts through a pointer, so the total can be read from the local variable.
    struct Counter {
        int* count;
        void On() { ++*count; }
    } counter{&told};
    GameEvents::freeplayInstrumentButtonPressed.AddListener(&counter, &Counter::On);
    Mark();
    Press(std::string(kInstruments) + "Piano");
    // Removed before the checks and before `counter` goes out of scope, since the event outlives
    // this test and must not keep its address.
    GameEvents::freeplayInstrumentButtonPressed.RemoveListener(&counter, &Counter::On);
    // The whole list is compared: one press gives the neutral sound once, and no note with it.
    EXPECT_EQ(SoundsSinceMark(), std::vector<std::string>{"neutralSound"});
    EXPECT_EQ(told, 1);
    EXPECT_EQ(Background("Piano"), kSelected);
}

TEST_F(FreePlayTest, ThreeQuickPressesEachSoundAndRestartTheFlash) {
    Enter();
    // Taken before the first press, as the colour to which the key must return.
    const kv::Color rest = KeyColor("E4");
    Mark();
    for (int i = 0; i < 3; ++i) Press(std::string(kKeys) + "E4");  // two frames each: 0.1 s in all
    EXPECT_EQ(NotesSinceMark(), std::vector<std::string>(3, "Audio/Notes/Piano/E4"));
    EXPECT_NE(KeyColor("E4"), rest);
    // About 0.3 s have now passed since the first press but less since the last. A flash timed
    // from the first would be ending, while one restarted by the last still shows; a further 0.1 s
    // ends that one too.
    Seconds(0.2);
    EXPECT_NE(KeyColor("E4"), rest) << "the last press restarted the flash";
    Seconds(0.1);
    EXPECT_EQ(KeyColor("E4"), rest);
}

TEST_F(FreePlayTest, AKeyPressedInAnotherStateFlashesButPlaysNothing) {
    // The menu is current; the key's click is what a press reaches on the free-play screen.
    const kv::Color rest = KeyColor("G4");
    Mark();
    // Invokes the click directly, because an ordinary press would not reach this key from the
    // menu. The flash must come from the key itself, whatever the state, while the note depends on
    // the state.
    host->Get<kv::Button>(std::string(kKeys) + "G4").onClick.Invoke();
    EXPECT_TRUE(NotesSinceMark().empty());
    EXPECT_NE(KeyColor("G4"), rest);
}

TEST_F(FreePlayTest, ComputerKeysPlayTheirNotesAndOnlyOnThisScreen) {
    // The same key is tried on the menu first, so its silence there can be set against the C4 it
    // plays after Enter().
    Mark();
    Host().PressKey(kv::Key::A);
    EXPECT_TRUE(NotesSinceMark().empty()) << "the menu is current";
    Enter();
    const struct {
        kv::Key key;
        const char* note;
    } cases[] = {
        {kv::Key::A, "C4"}, {kv::Key::W, "C#4"}, {kv::Key::J, "B4"},
        {kv::Key::K, "C5"}, {kv::Key::P, "D#5"}, {kv::Key::Apostrophe, "F5"},
    };
    for (const auto& c : cases) {
        // Marked for each key, so the list holds that key's note alone and a second sound would
        // fail.
        Mark();
        Host().PressKey(c.key);
        EXPECT_EQ(NotesSinceMark(), std::vector<std::string>{std::string("Audio/Notes/Piano/") + c.note}) << c.note;
        EXPECT_NE(KeyColor(c.note), kWhiteKeyColor) << c.note << " flashes";
    }
}

TEST_F(FreePlayTest, KeysGoingDownTogetherSoundTogether) {
    Enter();
    Mark();
    // Queued by hand so that all three are down before a frame runs; PressKey would let frames
    // pass between them.
    Host().runtime().QueueKey({kv::KeyEvent::Kind::Down, kv::Key::A});
    Host().runtime().QueueKey({kv::KeyEvent::Kind::Down, kv::Key::D});
    Host().runtime().QueueKey({kv::KeyEvent::Kind::Down, kv::Key::G});
    Host().Frames(1);
    // The order counts too: notes sound in the order in which the keys were queued. The
    // parentheses around the vector keep the commas of its list from being read as further macro
    // arguments.
    EXPECT_EQ(NotesSinceMark(),
              (std::vector<std::string>{"Audio/Notes/Piano/C4", "Audio/Notes/Piano/E4", "Audio/Notes/Piano/G4"}));
}

}  // namespace
}  // namespace scenario
