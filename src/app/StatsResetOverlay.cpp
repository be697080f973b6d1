// The question before the statistics are reset: what goes, what stays, and whether the answer history goes too.
#include "app/StatsResetOverlay.h"

#include "app/ConfirmationView.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "app/Wired.h"
#include "core/InputManager.h"

namespace {
constexpr float kButtonHeight = 56;  // height of the answers, in points
constexpr float kMargin = 40;        // the answers' distance from the canvas's sides, in points

// Where each part sits, below the overlay's panel: its text says more than the profile's question,
// and a third answer clears the answer history as well.
constexpr place::Placement kStatsResetLayout[] = {
    {"Title", place::TopRow(128, 52, 24)},
    {"Text", place::TopRow(188, 228, kMargin)},
    {"KeepButton", place::TopRow(424, kButtonHeight, kMargin)},
    {"ConfirmButton", place::TopRow(496, kButtonHeight, kMargin)},
    {"ConfirmAllButton", place::TopRow(568, kButtonHeight + 16, kMargin)},
};
}  // namespace

void BuildStatsResetOverlay(SceneParts& parts, const ScreenRecord& screen) {
    const ConfirmationView view = ConfirmationView::Add(parts.root, screen.panel, "STATS.RESET_CONFIRM");
    auto& all = style::AddTextButton(view.panel, "ConfirmAllButton", ConfirmationView::kConfirmColor,
                                     "STATS.RESET_CONFIRM.RESET_ALL");
    place::Apply(view.panel, kStatsResetLayout);

    auto& question = view.question;
    Wired<kv::Button>(parts.root, "StatsPanel/ResetButton").onClick.AddListener([&question] { question.Ask(); });
    view.confirm.onClick.AddListener([&question, &input = parts.input] {
        question.Dismiss();
        input.StatsResetButtonPressed();
    });
    all.onClick.AddListener([&question, &input = parts.input] {
        question.Dismiss();
        input.StatsResetButtonPressed();
        input.AnswerHistoryClearButtonPressed();
    });
}
