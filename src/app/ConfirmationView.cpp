// A question over a screen, built alike wherever the app asks one: title, text, keep and confirm.
#include "app/ConfirmationView.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"

namespace {
constexpr float kButtonHeight = 56;  // height of the answers, in points

// Where each part sits, below the question's panel.
constexpr place::Placement kConfirmationLayout[] = {
    {"Veil", place::Fill()},
    {"Title", place::TopRow(220, 52, 24)},
    {"Text", place::TopRow(280, 120, 40)},
    {"KeepButton", place::TopRow(424, kButtonHeight, 40)},
    {"ConfirmButton", place::TopRow(496, kButtonHeight, 40)},
};
}  // namespace

ConfirmationView ConfirmationView::Add(kv::Element& parent, const std::string& name, const std::string& keys) {
    auto& panel = style::AddScreenPanel(parent, name, false);
    panel.AddChild<kv::Image>("Veil").SetColor(style::kDim);
    style::AddLocalizedLabel(panel, "Title", keys + ".TITLE", style::kHeadingSize, true);
    style::AddLocalizedLabel(panel, "Text", keys + ".TEXT", style::kBodySize).SetColor(style::kSoftText);
    auto& keep = style::AddTextButton(panel, "KeepButton", style::kSurfaceStrong, keys + ".KEEP");
    auto& confirm = style::AddTextButton(panel, "ConfirmButton", kConfirmColor, keys + ".RESET");
    auto& question = panel.AddComponent<ConfirmationPanel>();
    question.panel = &panel;
    keep.onClick.AddListener([&question] { question.Dismiss(); });
    place::Apply(panel, kConfirmationLayout);
    return {panel, question, confirm};
}
