// The speed training screen: the prompt, the row of past, current and coming notes, the tap area and a run's summary.
#include "app/SpeedTrainingScreen.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "modes/SpeedTraining.h"
#include "screens/TargetNoteText.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kRowTop = 290;      // top of the row of note labels, in points
constexpr float kRowHeight = 130;   // height of that row: five lines of past notes, in points
constexpr float kSideWidth = 146;   // width of the past and the coming notes, in points
constexpr float kCentreWidth = 76;  // width of the note now sounding, in points
constexpr float kSideMargin = 16;   // the row's distance from the canvas's sides, in points

// Where each element of the screen sits, below "SpeedTrainingPanel".
constexpr place::Placement kSpeedLayout[] = {
    {"Prompt", place::TopRow(156, 124, 24)},
    {"PastNotes", place::Box(place::kTopLeft, {kSideMargin, kRowTop}, {kSideWidth, kRowHeight})},
    {"CurrentNote", place::Box(place::kTopCentre, {0, kRowTop}, {kCentreWidth, kRowHeight})},
    {"FutureNotes", place::Box(place::kTopRight, {-kSideMargin, kRowTop}, {kSideWidth, kRowHeight})},
    {"TapArea", place::TopRow(440, 320, 32)},
    {"TapArea/Icon", place::Box(place::kTopCentre, {0, 90}, {72, 72})},
    {"TapArea/Hint", place::Fill(20, 180, 20, 64)},
    {"TapArea/Legend", place::Fill(20, 276, 20, 16)},
    {"Summary", place::TopRow(440, 268, 32)},
    {"Summary/Text", place::TopRow(16, 140, 20)},
    {"Summary/Hint", place::Fill(20, 168, 20, 12)},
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

// A faint surface that shows where to tap, and what the marks of the past notes mean; it only
// draws, so a tap on it counts.
void AddTapArea(kv::Element& panel) {
    auto& area = style::AddSurface(panel, "TapArea", style::kSurfaceFaint, style::kPanelRadius);
    style::AddIcon(area, "Icon", "icons/speed.svg");
    auto& hint = style::AddLocalizedLabel(area, "Hint", "SPEED_TRAINING.TAP_HINT", style::kSmallSize);
    hint.SetColor(style::kSoftText);
    style::AddLocalizedLabel(area, "Legend", "SPEED_TRAINING.LEGEND", style::kSmallSize).SetColor(style::kSoftText);
}

// The card over the tap area that sums up a run once its twelve notes are over; it only draws.
kv::Image& AddSummary(kv::Element& panel, kv::Label*& text) {
    auto& card = style::AddSurface(panel, "Summary", style::kCard, style::kPanelRadius);
    card.SetActive(false);
    text = &style::AddLabel(card, "Text", style::kBodySize);
    text->SetAlign(kv::Label::Align::Left);
    auto& hint = style::AddLocalizedLabel(card, "Hint", "SPEED_TRAINING.SUMMARY.HINT", style::kSmallSize);
    hint.SetAlign(kv::Label::Align::Left);
    hint.SetColor(style::kSoftText);
    return card;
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
    kv::Label* summaryText = nullptr;
    auto& summary = AddSummary(panel, summaryText);
    place::Apply(panel, kSpeedLayout);

    auto& training = panel.AddComponent<SpeedTraining>();
    training.pastNotes = &past;
    training.currentNote = &current;
    training.futureNotes = &future;
    training.summary = &summary;
    training.summaryText = summaryText;
}
