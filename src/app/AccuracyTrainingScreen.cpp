// The accuracy training screen: the prompt, the replay button and the answer keyboard.
#include "app/AccuracyTrainingScreen.h"

#include "app/QuestionPanel.h"
#include "modes/AccuracyTraining.h"

namespace {
using GameState = GameManager::GameState;

// Added to the pause after each question so that the coloured keys and the feedback can be read.
constexpr float kInterNoteDelay = 0.75f;  // in seconds
}  // namespace

void BuildAccuracyTrainingScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = BuildQuestionPanel(parts.root, screen, GameState::AccuracyTraining);
    panel.AddComponent<AccuracyTraining>().interNoteDelay = kInterNoteDelay;
}
