// The pitch check's screen: the prompt and the answer keyboard, with no replay button.
#include "app/PitchCheckScreen.h"

#include "app/PianoKeyboard.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/PitchCheck.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kMaskerSeconds = 1.5f;  // the masking run between two notes
constexpr float kResultsPause = 1.0f;   // between the last answer and the results

constexpr place::Placement kPitchCheckLayout[] = {
    {"Prompt", place::TopRow(160, 150, 24)},
    {"Keyboard", place::Box(place::kBottomCentre, {0, -40}, kPianoKeyboardSize)},
};
}  // namespace

void BuildPitchCheckScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    auto& prompt = style::AddLabel(panel, "Prompt", style::kHeadingSize, true);
    prompt.SetWrap(true);
    prompt.AddComponent<TargetNoteText>().myState = GameState::PitchCheck;
    BuildPianoKeyboard(panel, "Keyboard", GameState::PitchCheck);
    place::Apply(panel, kPitchCheckLayout);
    auto& check = panel.AddComponent<PitchCheck>();
    check.maskerSeconds = kMaskerSeconds;
    check.resultsPause = kResultsPause;
}
