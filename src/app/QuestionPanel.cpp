// The screen shared by the modes that ask one question at a time: prompt, replay button, answer keyboard.
#include "app/QuestionPanel.h"

#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "screens/ReplayNoteButton.h"
#include "screens/TargetNoteText.h"

namespace {
constexpr float kReplayDiameter = 76;  // the replay button's diameter, in points

// Where each element of the screen sits, below its panel.
constexpr place::Placement kQuestionLayout[] = {
    {"Prompt", place::TopRow(160, 150, 24)},
    {"ReplayButton", place::Box(place::kTopCentre, {0, 330}, {kReplayDiameter, kReplayDiameter})},
    {"Keyboard", place::Box(place::kBottomCentre, {0, -40}, kPianoKeyboardSize)},
};

void AddPrompt(kv::Element& panel, GameManager::GameState mode) {
    auto& prompt = style::AddLabel(panel, "Prompt", style::kHeadingSize, true);
    prompt.AddComponent<TargetNoteText>().myState = mode;
}

void AddReplayButton(kv::Element& panel) {
    auto& replay = style::AddIconButton(panel, "ReplayButton", kReplayDiameter, "icons/replay.svg");
    // Nothing to replay before the first note has been played.
    replay.SetInteractable(false);
    auto& component = replay.AddComponent<ReplayNoteButton>();
    replay.onClick.AddListener([&component] { component.ButtonPressed(); });
}
}  // namespace

kv::PanelGroup& BuildQuestionPanel(kv::Element& root, const ScreenRecord& screen, GameManager::GameState mode) {
    auto& panel = style::AddScreenPanel(root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    AddPrompt(panel, mode);
    AddReplayButton(panel);
    BuildPianoKeyboard(panel, "Keyboard", mode);
    place::Apply(panel, kQuestionLayout);
    return panel;
}
