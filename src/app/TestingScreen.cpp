// The level test screen: the prompt, the replay button and the test keyboard.
#include "app/TestingScreen.h"

#include "app/QuestionPanel.h"
#include "modes/Test.h"

namespace {
using GameState = GameManager::GameState;

// Time after an answer to hear the click, read the prompt and breathe before the next note.
constexpr float kInterNoteDelay = 1.2f;  // in seconds

// Pitch names per level, in the catalogue's order C D E F G A B C# D# F# G# A#: two anchor notes
// first, then one new note a level (all white keys by level 6, one black key a level after), so
// each step asks to tell one new colour from notes already known. Ten levels over 2 to 12 names
// need one double step; it is the last, the long full-octave test that closes the path.
constexpr int kNotesPerLevel[] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
}  // namespace

std::vector<TestArgs> TestLevels() {
    std::vector<TestArgs> levels;
    for (int notes : kNotesPerLevel) levels.push_back(TestArgs{notes, {}});
    return levels;
}

void BuildTestingScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = BuildQuestionPanel(parts.root, screen, GameState::Testing);
    auto& test = panel.AddComponent<Test>();
    test.tests = TestLevels();
    test.interNoteDelay = kInterNoteDelay;
}
