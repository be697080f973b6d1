// The share sheet's overlay for a platform without a system one.
#include "app/ShareSheetOverlay.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"

namespace {
// Builds a dimmed panel with one centred card on it, switched off until something shows it. The
// elements are added first under fixed names, then one pass over the layout table sets their
// places by path, so a name changed in one spot must change in the other. The title and the
// message get no text here.
constexpr float kCardWidth = 352;   // in points
// The buttons start at 262 and are 52 high, so they end at 314 and leave kMargin below. Across, 20
// + 180 + 12 + 120 + 20 fills the 352 of kCardWidth.
constexpr float kCardHeight = 334;  // in points
constexpr float kMargin = 20;       // the card's inner margin, in points

// Where each element sits, below the overlay's panel.
constexpr place::Placement kShareSheetLayout[] = {
    {"Card", place::Box({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight})},
    {"Card/Title", place::TopRow(18, 40, kMargin)},
    {"Card/Message", place::TopRow(64, 186, kMargin)},
    {"Card/OpenFolder", place::Box(place::kTopLeft, {kMargin, 262}, {180, 52})},
    {"Card/Close", place::Box(place::kTopLeft, {212, 262}, {120, 52})},
};
}  // namespace

void BuildShareSheetOverlay(SceneParts& parts, const ScreenRecord& screen) {
    auto& overlay = style::AddBlockingPanel(parts.root, screen.panel, true);
    overlay.SetColor(style::kOverlayDim);
    overlay.SetActive(false);
    auto& card = style::AddSurface(overlay, "Card", style::kCard, style::kPanelRadius);
    style::AddLabel(card, "Title", style::kHeadingSize, true);
    auto& message = style::AddLabel(card, "Message", style::kSmallSize);
    message.SetAlign(kv::Label::Align::Left);
    message.SetVerticalAlign(kv::Label::VerticalAlign::Top);
    message.SetWrap(true);
    message.SetColor(style::kSoftText);
    style::AddTextButton(card, "OpenFolder", style::kPrimary, "SHARE_SHEET.OPEN_FOLDER");
    style::AddTextButton(card, "Close", style::kSurface, "SHARE_SHEET.CLOSE");
    // Comes after the additions, as the table's paths name the elements added above.
    place::Apply(overlay, kShareSheetLayout);
}
