// The profile overlay: the welcome on the first launch and the name change, with the guarded reset.
#include "app/PlayerProfileOverlay.h"

#include "app/ConfirmationView.h"
#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "core/InputManager.h"
#include "host/runtime/InputField.h"
#include "screens/PlayerProfileManager.h"

namespace {
constexpr float kButtonHeight = 56;  // height of the wide buttons, in points
constexpr float kFieldRadius = 16;   // corner radius of the name field, in points

// Where each element sits, below "ProfilePanel".
constexpr place::Placement kProfileLayout[] = {
    {"Veil", place::Fill()},
    {"CloseButton", place::Box(place::kTopRight, {-20, 24}, {style::kTouchTarget, style::kTouchTarget})},
    {"Icon", place::Box(place::kTopCentre, {0, 112}, {72, 72})},
    {"Heading", place::TopRow(200, 52, 24)},
    {"SubHeading", place::TopRow(256, 56, 40)},
    {"NameField", place::TopRow(332, 60, 40)},
    {"StartButton", place::TopRow(420, kButtonHeight, 72)},
    {"ResetButton", place::BottomRow(48, kButtonHeight, 72)},
};

kv::InputField& AddNameField(kv::Element& overlay) {
    auto& field = overlay.AddChild<kv::InputField>("NameField");
    field.SetColor(style::kSurface);
    field.SetCornerRadius(kFieldRadius);
    field.SetFontSize(style::kBodySize);
    field.SetCharacterLimit(kPlayerNameCharacterLimit);
    field.SetSelectAllOnFocus(true);
    return field;
}

// The question before the reset; only its confirm button resets.
void AddResetConfirmation(kv::Element& overlay, kv::Button& reset, InputManager& input) {
    const ConfirmationView view = ConfirmationView::Add(overlay, "ResetConfirm", "PROFILE.RESET_CONFIRM");
    auto& question = view.question;
    reset.onClick.AddListener([&question] { question.Ask(); });
    view.confirm.onClick.AddListener([&question, &input] {
        question.Dismiss();
        input.PlayerProfileResetButtonPressed();
    });
}
}  // namespace

void BuildPlayerProfileOverlay(SceneParts& parts, const ScreenRecord& screen) {
    auto& overlay = style::AddScreenPanel(parts.root, screen.panel, false);
    // Opaque: the menu beneath does not show through the field and the buttons.
    overlay.AddChild<kv::Image>("Veil").SetColor(style::kVeil);
    auto& close = style::AddIconButton(overlay, "CloseButton", style::kTouchTarget, "icons/close.svg");
    close.onClick.AddListener([&input = parts.input] { input.PlayerProfileCloseButtonPressed(); });
    style::AddIcon(overlay, "Icon", "icons/profile.svg");
    auto& heading = style::AddLabel(overlay, "Heading", style::kHeadingSize, true);
    auto& subHeading = style::AddLabel(overlay, "SubHeading", style::kSmallSize);
    subHeading.SetColor(style::kSoftText);
    auto& field = AddNameField(overlay);
    auto& start = style::AddTextButton(overlay, "StartButton", style::kPrimary, "PROFILE.START");
    start.onClick.AddListener([&input = parts.input] { input.PlayerProfileCloseButtonPressed(); });
    start.SetActive(false);
    auto& reset = style::AddTextButton(overlay, "ResetButton", style::kSurfaceFaint, "PROFILE.RESET");
    AddResetConfirmation(overlay, reset, parts.input);
    place::Apply(overlay, kProfileLayout);

    auto& manager = overlay.AddComponent<PlayerProfileManager>();
    manager.cg = &overlay;
    manager.headingText = &heading;
    manager.subHeadingText = &subHeading;
    manager.playerNameField = &field;
    manager.startButton = &start;
    manager.resetButton = &reset;
    // The manager hears the end of each edit only while it is active.
    field.onEndEdit.AddListener([&manager](const std::string& s) {
        if (manager.enabled()) manager.OnEndEdit(s);
    });
}
