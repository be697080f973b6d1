// The daily training screen: the prompt, the replay button in its response ring, the set and the keyboard.
#include "app/DailyTrainingScreen.h"

#include "app/Placement.h"
#include "app/QuestionPanel.h"
#include "app/SceneStyle.h"
#include "core/ModeStartButton.h"
#include "host/runtime/Button.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "modes/DailyTraining.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kInterTrialDelay = 0.9f;      // seconds after an answer, to read the keys and the feedback
constexpr float kLateReadingDelay = 0.8f;     // added after a late answer, to read its figures, in seconds
constexpr float kIntroductionSeconds = 3.0f;  // a new pitch's introduction, in seconds
constexpr float kRingDiameter = 104;          // around the replay button (76 points), in points
constexpr float kRingCentre = 368;            // the replay button's centre, from the top, in points
constexpr float kMargin = 24;                 // the summary card's distance from the sides, in points
// The ring while the window runs, and once it has run out (amber, as a missed target in speed training).
constexpr kv::Color kRingColor = kv::Color::FromBytes(120, 220, 255);
constexpr kv::Color kLateColor = kv::Color::FromBytes(255, 190, 60);

// Where each element sits below the panel, beside those of the question panel.
constexpr place::Placement kDailyLayout[] = {
    {"Ring", place::Box(place::kTopCentre, {0, kRingCentre - kRingDiameter / 2}, {kRingDiameter, kRingDiameter})},
    {"RingText", place::Box(place::kTopCentre, {112, kRingCentre - 16}, {96, 32})},
    {"Pitches", place::TopRow(424, 28, kMargin)},
    {"Summary", place::Fill(kMargin, 150, kMargin, 24)},
    {"Summary/Title", place::TopRow(28, 40, 20)},
    {"Summary/Text", place::Fill(20, 84, 20, 110)},
    {"Summary/DoneButton", place::BottomRow(28, 56, 20)},
};

void AddRing(kv::Element& panel, DailyTraining& mode) {
    auto& ring = style::AddIcon(panel, "Ring", "icons/ring.svg");
    ring.SetFillMethod(kv::Image::FillMethod::Radial);
    ring.SetActive(false);
    auto& text = style::AddLabel(panel, "RingText", style::kBodySize, true);
    text.SetAlign(kv::Label::Align::Left);
    text.SetWrap(false);
    mode.ring = &ring;
    mode.ringText = &text;
    mode.ringColor = kRingColor;
    mode.lateColor = kLateColor;
}

void AddSummary(kv::Element& panel, DailyTraining& mode) {
    auto& card = style::AddSurface(panel, "Summary", style::kCard, style::kPanelRadius);
    style::AddLocalizedLabel(card, "Title", "DAILY.SUMMARY.TITLE", style::kHeadingSize, true);
    auto& text = style::AddLabel(card, "Text", style::kBodySize);
    text.SetAlign(kv::Label::Align::Left);
    text.SetVerticalAlign(kv::Label::VerticalAlign::Top);
    auto& done = style::AddTextButton(card, "DoneButton", style::kPrimary, "DAILY.SUMMARY.DONE");
    auto& back = done.AddComponent<ModeStartButton>();
    back.mode = GameState::Menu;
    done.onClick.AddListener([&back] { back.ButtonPressed(); });
    card.SetActive(false);
    mode.summary = &card;
    mode.summaryText = &text;
}
}  // namespace

void BuildDailyTrainingScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = BuildQuestionPanel(parts.root, screen, GameState::DailyTraining);
    auto& mode = panel.AddComponent<DailyTraining>();
    mode.interTrialDelay = kInterTrialDelay;
    mode.lateReadingDelay = kLateReadingDelay;
    mode.introductionSeconds = kIntroductionSeconds;
    AddRing(panel, mode);
    auto& pitches = style::AddLabel(panel, "Pitches", style::kSmallSize, true);
    pitches.SetColor(style::kSoftText);
    mode.pitchesText = &pitches;
    AddSummary(panel, mode);
    for (const char* name : {"Prompt", "ReplayButton", "Pitches", "Keyboard"})
        mode.trialElements.push_back(panel.Find(name));
    place::Apply(panel, kDailyLayout);
}
