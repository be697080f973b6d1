// The accuracy training screen: the prompt, the replay button and the answer keyboard.
#include "app/AccuracyTrainingScreen.h"

#include "app/PianoKeyboard.h"
#include "app/SceneStyle.h"
#include "modes/AccuracyTraining.h"
#include "screens/FadeMode.h"
#include "screens/ReplayNoteButton.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

// Added to the pause after each question so that the coloured keys and the feedback can be read.
constexpr float kInterNoteDelay = 0.75f;
constexpr float kReplayDiameter = 76;

void AddPrompt(kv::Element& panel) {
    auto& prompt = style::AddLabel(panel, "Prompt", kv::RectLayout::Absolute(24, 160, 352, 150), style::kHeadingSize, true);
    prompt.AddComponent<TargetNoteText>().myState = GameState::AccuracyTraining;
}

void AddReplayButton(kv::Element& panel) {
    auto& replay = style::AddIconButton(panel, "ReplayButton", 200 - kReplayDiameter / 2, 330, kReplayDiameter,
                                        "icons/replay.svg");
    // Nothing to replay before the first question has been played.
    replay.SetInteractable(false);
    auto& component = replay.AddComponent<ReplayNoteButton>();
    replay.onClick.AddListener([&component] { component.ButtonPressed(); });
}
}  // namespace

void BuildAccuracyTrainingScreen(kv::Element& root) {
    auto& panel = style::AddScreenPanel(root, "AccuracyTrainingPanel", false);
    panel.AddComponent<FadeMode>().gameStates = {GameState::AccuracyTraining};
    AddPrompt(panel);
    AddReplayButton(panel);
    BuildPianoKeyboard(panel, "Keyboard", {8, 460}, GameState::AccuracyTraining);
    panel.AddComponent<AccuracyTraining>().interNoteDelay = kInterNoteDelay;
}
