// The tutorial overlay that every exercise mode shows on its first entry.
#include "app/TutorialOverlay.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "app/Tutorials.h"
#include "screens/TutorialManager.h"
#include "screens/TutorialNextButton.h"

namespace {
// Builds the tutorial's panel with its labels and pictures, places them by the table, then hands
// them to a TutorialManager on the same panel together with the slides from Tutorials(). The next
// button carries a component of its own that takes its clicks. The manager is wired last, because
// it needs pointers to elements that must exist by then.
constexpr float kNextDiameter = 80;  // the next button's diameter, in points

// Where each element of the overlay sits, below "TutorialPanel".
constexpr place::Placement kTutorialLayout[] = {
    {"Background", place::Fill()},
    {"Heading", place::TopRow(72, 52, 24)},
    {"Description", place::TopRow(128, 64, 32)},
    {"Picture", place::Box(place::kTopCentre, {0, 220}, {240, 160})},
    {"Info", place::TopRow(410, 200, 32)},
    {"NextButton", place::Box(place::kBottomCentre, {0, -56}, {kNextDiameter, kNextDiameter})},
};

kv::Button& AddNextButton(kv::Element& overlay) {
    auto& next = style::AddIconButton(overlay, "NextButton", kNextDiameter, "icons/next.svg");
    // The same colour goes to the manager as nextColor, so the button starts out looking as it
    // does before the last slide.
    next.SetColor(style::kSurfaceStrong);
    // On the last slide the button starts the mode and says so.
    auto& start = style::AddLocalizedLabel(next, "StartText", "TUTORIAL.START", style::kBodySize, true);
    start.SetLayout(place::Fill());
    // The text colour is matched to kPrimary, not to the button's present colour, because kPrimary
    // is what the manager gets as startColor.
    start.SetColor(style::TextOn(style::kPrimary));
    start.SetActive(false);
    auto& component = next.AddComponent<TutorialNextButton>();
    next.onClick.AddListener([&component] { component.ButtonPressed(); });
    return next;
}
}  // namespace

void BuildTutorialOverlay(SceneParts& parts, const ScreenRecord& screen) {
    auto& overlay = style::AddBlockingPanel(parts.root, screen.panel, false);
    overlay.SetInteractable(false);

    // Added before the other children and laid out over the whole panel, so that it lies behind
    // them.
    auto& background = overlay.AddChild<kv::Image>("Background");
    background.SetPreserveAspect(false);
    auto& heading = style::AddLabel(overlay, "Heading", style::kHeadingSize, true);
    auto& description = style::AddLabel(overlay, "Description", style::kSmallSize);
    description.SetColor(style::kSoftText);
    auto& picture = style::AddIcon(overlay, "Picture", "");
    auto& info = style::AddLabel(overlay, "Info", style::kBodySize);
    AddNextButton(overlay);
    place::Apply(overlay, kTutorialLayout);

    auto& manager = overlay.AddComponent<TutorialManager>();
    // The manager holds plain pointers to the panel and its children, so none of these may be
    // removed while it still uses them.
    manager.tutorialCanvasGroup = &overlay;
    manager.tutorials = Tutorials();
    manager.headingText = &heading;
    manager.descriptionText = &description;
    manager.infoText = &info;
    manager.background = &background;
    manager.tutorialImage = &picture;
    // The result of Find is used without a check, so this name must stay the one given in
    // AddNextButton.
    auto& next = *overlay.Find("NextButton");
    manager.nextButton = dynamic_cast<kv::Image*>(&next);
    // This child is not added by name here: it has to come from AddIconButton.
    manager.nextArrow = next.Find("Icon");
    manager.startText = next.Find("StartText");
    manager.nextColor = style::kSurfaceStrong;
    manager.startColor = style::kPrimary;
}
