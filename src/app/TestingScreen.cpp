// The level test screen: the prompt, the replay button and the test keyboard.
#include "app/TestingScreen.h"

#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/Test.h"
#include "screens/ReplayNoteButton.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

// Time after an answer to hear the click, read the prompt and breathe before the next note.
constexpr float kInterNoteDelay = 1.2f;  // in seconds
constexpr float kReplayDiameter = 76;    // the replay button's diameter, in points

// Pitch names per level, in the catalogue's order C D E F G A B C# D# F# G# A#: two anchor notes
// first, then one new note a level (all white keys by level 6, one black key a level after), so
// each step asks to tell one new colour from notes already known. Ten levels over 2 to 12 names
// need one double step; it is the last, the long full-octave test that closes the path.
constexpr int kNotesPerLevel[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12};

// Where each element of the screen sits, below "TestingPanel".
constexpr place::Placement kTestingLayout[] = {
    {"Prompt", place::TopRow(160, 150, 24)},
    {"ReplayButton", place::Box(place::kTopCentre, {0, 330}, {kReplayDiameter, kReplayDiameter})},
    {"Keyboard", place::Box(place::kBottomCentre, {0, -40}, kPianoKeyboardSize)},
};

void AddPrompt(kv::Element& panel) {
    auto& prompt = style::AddLabel(panel, "Prompt", style::kHeadingSize, true);
    prompt.AddComponent<TargetNoteText>().myState = GameState::Testing;
}

void AddReplayButton(kv::Element& panel) {
    auto& replay = style::AddIconButton(panel, "ReplayButton", kReplayDiameter, "icons/replay.svg");
    // Nothing to replay before the first note has been played.
    replay.SetInteractable(false);
    auto& component = replay.AddComponent<ReplayNoteButton>();
    replay.onClick.AddListener([&component] { component.ButtonPressed(); });
}
}  // namespace

std::vector<TestArgs> TestLevels() {
    std::vector<TestArgs> levels;
    for (int notes : kNotesPerLevel) levels.push_back(TestArgs{notes, {}});
    return levels;
}

void BuildTestingScreen(kv::Element& root) {
    auto& panel = style::AddScreenPanel(root, "TestingPanel", false);
    style::ShowIn(panel, {GameState::Testing});
    AddPrompt(panel);
    AddReplayButton(panel);
    BuildPianoKeyboard(panel, "Keyboard", GameState::Testing);
    place::Apply(panel, kTestingLayout);
    auto& test = panel.AddComponent<Test>();
    test.tests = TestLevels();
    test.interNoteDelay = kInterNoteDelay;
}
