// The accuracy training screen: the prompt, the replay button and the answer keyboard.
#include "app/AccuracyTrainingScreen.h"

#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/AccuracyTraining.h"
#include "screens/ReplayNoteButton.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

// Added to the pause after each question so that the coloured keys and the feedback can be read.
constexpr float kInterNoteDelay = 0.75f;  // in seconds
constexpr float kReplayDiameter = 76;  // the replay button's diameter, in points

// Where each element of the screen sits, below "AccuracyTrainingPanel".
constexpr place::Placement kTrainingLayout[] = {
    {"Prompt", place::TopRow(160, 150, 24)},
    {"ReplayButton", place::Box(place::kTopCentre, {0, 330}, {kReplayDiameter, kReplayDiameter})},
    {"Keyboard", place::Box(place::kBottomCentre, {0, -40}, kPianoKeyboardSize)},
};

void AddPrompt(kv::Element& panel) {
    auto& prompt = style::AddLabel(panel, "Prompt", style::kHeadingSize, true);
    prompt.AddComponent<TargetNoteText>().myState = GameState::AccuracyTraining;
}

void AddReplayButton(kv::Element& panel) {
    auto& replay = style::AddIconButton(panel, "ReplayButton", kReplayDiameter, "icons/replay.svg");
    // Nothing to replay before the first question has been played.
    replay.SetInteractable(false);
    auto& component = replay.AddComponent<ReplayNoteButton>();
    replay.onClick.AddListener([&component] { component.ButtonPressed(); });
}
}  // namespace

void BuildAccuracyTrainingScreen(kv::Element& root) {
    auto& panel = style::AddScreenPanel(root, "AccuracyTrainingPanel", false);
    style::ShowIn(panel, {GameState::AccuracyTraining});
    AddPrompt(panel);
    AddReplayButton(panel);
    BuildPianoKeyboard(panel, "Keyboard", GameState::AccuracyTraining);
    place::Apply(panel, kTrainingLayout);
    panel.AddComponent<AccuracyTraining>().interNoteDelay = kInterNoteDelay;
}
