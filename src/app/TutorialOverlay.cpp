// The tutorial overlay that every exercise mode shows on its first entry.
#include "app/TutorialOverlay.h"

#include "app/SceneStyle.h"
#include "app/Tutorials.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialNextButton.h"

namespace {
constexpr float kNextDiameter = 80;

kv::Button& AddNextButton(kv::Element& overlay) {
    auto& next = style::AddIconButton(overlay, "NextButton", 200 - kNextDiameter / 2, 664, kNextDiameter, "icons/next.svg");
    next.SetColor(style::kSurfaceStrong);
    auto& component = next.AddComponent<TutorialNextButton>();
    next.onClick.AddListener([&component] { component.ButtonPressed(); });
    return next;
}
}  // namespace

void BuildTutorialOverlay(kv::Element& root) {
    auto& overlay = style::AddScreenPanel(root, "TutorialPanel", false);
    overlay.SetInteractable(false);

    auto& background = overlay.AddChild<kv::Image>("Background");
    background.SetLayout(kv::RectLayout::Stretch());
    background.SetPreserveAspect(false);
    auto& heading = style::AddLabel(overlay, "Heading", kv::RectLayout::Absolute(24, 72, 352, 52), style::kHeadingSize, true);
    auto& description = style::AddLabel(overlay, "Description", kv::RectLayout::Absolute(32, 128, 336, 64), style::kSmallSize);
    description.SetColor(style::kSoftText);
    auto& picture = style::AddIcon(overlay, "Picture", kv::RectLayout::Absolute(80, 220, 240, 160), "");
    auto& info = style::AddLabel(overlay, "Info", kv::RectLayout::Absolute(32, 410, 336, 200), style::kBodySize);
    AddNextButton(overlay);

    auto& manager = overlay.AddComponent<TutorialManager>();
    manager.tutorialCanvasGroup = &overlay;
    manager.tutorials = Tutorials();
    manager.headingText = &heading;
    manager.descriptionText = &description;
    manager.infoText = &info;
    manager.background = &background;
    manager.tutorialImage = &picture;
}
