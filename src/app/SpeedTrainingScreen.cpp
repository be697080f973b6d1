// The speed training screen: the prompt, the row of past, current and coming notes, and the tap area.
#include "app/SpeedTrainingScreen.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/SpeedTraining.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kRowTop = 290;       // top of the row of note labels, in points
constexpr float kRowHeight = 130;    // height of that row: five lines of past notes, in points
constexpr float kSideWidth = 146;    // width of the past and the coming notes, in points
constexpr float kCentreWidth = 76;   // width of the note now sounding, in points
constexpr float kSideMargin = 16;    // the row's distance from the canvas's sides, in points

// Where each element of the screen sits, below "SpeedTrainingPanel".
constexpr place::Placement kSpeedLayout[] = {
    {"Prompt", place::TopRow(156, 124, 24)},
    {"PastNotes", place::Box(place::kTopLeft, {kSideMargin, kRowTop}, {kSideWidth, kRowHeight})},
    {"CurrentNote", place::Box(place::kTopCentre, {0, kRowTop}, {kCentreWidth, kRowHeight})},
    {"FutureNotes", place::Box(place::kTopRight, {-kSideMargin, kRowTop}, {kSideWidth, kRowHeight})},
    {"TapArea", place::TopRow(440, 320, 32)},
    {"TapArea/Icon", place::Box(place::kTopCentre, {0, 90}, {72, 72})},
    {"TapArea/Hint", place::Fill(20, 180, 20, 24)},
};

// The notes played so far: the newest at the end of the last line, nearest the note now sounding;
// once the run fills the box, the oldest lines give way.
kv::Label& AddPastNotes(kv::Element& panel) {
    auto& past = style::AddLabel(panel, "PastNotes", style::kBodySize, true);
    past.SetAlign(kv::Label::Align::Right);
    past.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    past.SetShowsLastLines(true);
    past.SetMarksAsChips(true);
    return past;
}

kv::Label& AddFutureNotes(kv::Element& panel) {
    auto& future = style::AddLabel(panel, "FutureNotes", style::kBodySize, true);
    future.SetAlign(kv::Label::Align::Left);
    future.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    future.SetColor(style::kSoftText);
    return future;
}

// A faint surface that shows where to tap; it only draws, so a tap on it counts.
void AddTapArea(kv::Element& panel) {
    auto& area = style::AddSurface(panel, "TapArea", style::kSurfaceFaint, style::kPanelRadius);
    style::AddIcon(area, "Icon", "icons/speed.svg");
    auto& hint = style::AddLocalizedLabel(area, "Hint", "SPEED_TRAINING.TAP_HINT", style::kSmallSize);
    hint.SetColor(style::kSoftText);
}
}  // namespace

void BuildSpeedTrainingScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    auto& prompt = style::AddLabel(panel, "Prompt", style::kHeadingSize, true);
    prompt.AddComponent<TargetNoteText>().myState = GameState::SpeedTraining;
    auto& past = AddPastNotes(panel);
    auto& current = style::AddLabel(panel, "CurrentNote", style::kTitleSize, true);
    current.SetVerticalAlign(kv::Label::VerticalAlign::Bottom);
    current.SetMarksAsChips(true);
    auto& future = AddFutureNotes(panel);
    AddTapArea(panel);
    place::Apply(panel, kSpeedLayout);

    auto& training = panel.AddComponent<SpeedTraining>();
    training.pastNotes = &past;
    training.currentNote = &current;
    training.futureNotes = &future;
}
