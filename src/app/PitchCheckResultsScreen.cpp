// The pitch check's results screen: accuracy against guessing, error size, answer time, trained
// against untrained sounds, one cell per pitch class, and the ways back.
#include "app/PitchCheckResultsScreen.h"

#include <string>

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "core/ModeStartButton.h"
#include "modes/PitchCheckResults.h"
#include "music/NoteNames.h"

namespace {
using GameState = GameManager::GameState;

constexpr float kMargin = 24;                       // the texts' distance from the canvas's sides, in points
// Also the height of each single-line row in the table below; AnswerTime gets 56 points, room for
// two such lines.
constexpr float kLine = 28;                         // one line of figures, in points
constexpr float kButtonHeight = 56;                 // in points
constexpr float kCellWidth = 58, kCellHeight = 28;  // one pitch class's cell, in points
// Twelve pitch classes at six per row fill exactly two rows, which is the height the table gives
// the grid. Another value here changes the grid's width by itself, but the factor 2 in the table
// has to be changed by hand.
constexpr int kCellsPerRow = 6;

// Tops count down from the panel's top, and the rows do not overlap: the grid, for example, runs
// from 436 to 492, well above the first button at 616.
constexpr place::Placement kResultsLayout[] = {
    {"Accuracy", place::TopRow(152, 36, kMargin)},
    {"Chance", place::TopRow(190, 84, kMargin)},
    {"ErrorSize", place::TopRow(280, kLine, kMargin)},
    {"AnswerTime", place::TopRow(308, 56, kMargin)},
    {"Trained", place::TopRow(368, kLine, kMargin)},
    {"Untrained", place::TopRow(396, kLine, kMargin)},
    {"PitchClasses", place::Box(place::kTopCentre, {0, 436}, {kCellsPerRow * kCellWidth, 2 * kCellHeight})},
    {"StatsButton", place::TopRow(616, kButtonHeight, 32)},
    {"MenuButton", place::TopRow(684, kButtonHeight, 32)},
};

// The text is left unset here; the caller keeps the label's address in the results component.
// Wrapping lets a long text use the full height of the taller rows, such as Chance with 84 points.
kv::Label& AddLine(kv::Element& panel, const char* name, float size, bool bold = false) {
    auto& label = style::AddLabel(panel, name, size, bold);
    label.SetWrap(true);
    return label;
}

// The click listener holds a reference to the component on the same button, so the component must
// stay in place for as long as the button can be pressed.
void AddModeButton(kv::Element& panel, const char* name, const char* key, GameState state) {
    auto& button = style::AddTextButton(panel, name, style::kSurface, key);
    auto& mode = button.AddComponent<ModeStartButton>();
    mode.mode = state;
    button.onClick.AddListener([&mode] { mode.ButtonPressed(); });
}

// The twelve pitch classes up the octave, two rows of six, each "C# 2/3".
void AddPitchClasses(kv::Element& panel, PitchCheckResults& results) {
    auto& grid = panel.AddChild<kv::Element>("PitchClasses");
    const auto& names = ChromaticNames();
    for (size_t i = 0; i < names.size(); ++i) {
        auto& cell = style::AddLabel(grid, names[i], style::kSmallSize);
        // The division is done on whole numbers before the cast, so it rounds down to the row:
        // index 7 gives column 1, row 1, and a cell at (58, 28) within the grid.
        const auto column = static_cast<float>(i % kCellsPerRow), row = static_cast<float>(i / kCellsPerRow);
        cell.SetLayout(
            place::Box(place::kTopLeft, {column * kCellWidth, row * kCellHeight}, {kCellWidth, kCellHeight}));
        // Keyed by the same name as the cell's element, so a pitch class is looked up by its
        // spelling in ChromaticNames().
        results.byPitch[names[i]] = &cell;
    }
}
}  // namespace

void BuildPitchCheckResultsScreen(SceneParts& parts, const ScreenRecord& screen) {
    auto& panel = style::AddScreenPanel(parts.root, screen.panel, false);
    style::ShowIn(panel, screen.states);
    auto& results = panel.AddComponent<PitchCheckResults>();
    results.accuracy = &AddLine(panel, "Accuracy", style::kBodySize, true);
    results.chance = &AddLine(panel, "Chance", style::kSmallSize);
    results.errorSize = &AddLine(panel, "ErrorSize", style::kSmallSize);
    results.answerTime = &AddLine(panel, "AnswerTime", style::kSmallSize);
    results.trained = &AddLine(panel, "Trained", style::kSmallSize);
    results.untrained = &AddLine(panel, "Untrained", style::kSmallSize);
    AddPitchClasses(panel, results);
    AddModeButton(panel, "StatsButton", "PITCH_CHECK.BACK_TO_STATS", GameState::Stats);
    AddModeButton(panel, "MenuButton", "END_OF_TEST.MENU", GameState::Menu);
    // Runs after every named element exists, because a path not found throws. The grid's cells are
    // not in the table, as AddPitchClasses has already placed them relative to the grid.
    place::Apply(panel, kResultsLayout);
}
