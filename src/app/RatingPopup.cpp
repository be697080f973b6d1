// The rating prompt's overlay, shown over the end-of-test screen now and then after a level-up.
#include "app/RatingPopup.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "outreach/RatingButton.h"
#include "outreach/RatingPopupManager.h"

namespace {
constexpr float kCardWidth = 352;    // the card's width, in points
constexpr float kCardHeight = 410;   // the card's height, in points
constexpr float kAnswerHeight = 56;  // each answer button's height, in points
constexpr float kCardMargin = 24;    // the card's inner margin at both sides, in points

// An answer's row on the card, `top` points below the card's top. The answers are the popup's
// own children (their paths stay short for scripts), so their rows are placed from its centre.
constexpr kv::RectLayout AnswerRow(float top) {
    return place::Box({0.5f, 0.5f}, {0, top + kAnswerHeight / 2 - kCardHeight / 2},
                      {kCardWidth - 2 * kCardMargin, kAnswerHeight});
}

// Where each element sits, below "RatingPopup".
constexpr place::Placement kRatingLayout[] = {
    {"Card", place::Box({0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight})},
    {"Card/Title", place::TopRow(24, 44, kCardMargin)},
    {"Card/Message", place::TopRow(76, 110, kCardMargin)},
    {"NowButton", AnswerRow(194)},
    {"LaterButton", AnswerRow(262)},
    {"NeverButton", AnswerRow(330)},
};

void AddAnswer(kv::Element& popup, const char* name, const char* textKey, const kv::Color& color, RatingChoice choice) {
    auto& button = style::AddButton(popup, name, color, style::kButtonRadius);
    auto& label = style::AddLocalizedLabel(button, "Label", textKey, style::kBodySize, true);
    label.SetLayout(place::Fill());
    label.SetColor(style::TextOn(color));
    auto& answer = button.AddComponent<RatingButton>();
    answer.choice = choice;
    button.onClick.AddListener([&answer] { answer.ButtonPressed(); });
}
}  // namespace

void BuildRatingPopup(SceneParts& parts, const ScreenRecord& screen) {
    // Built here rather than as a plain screen panel: while shown, the dimmed panel itself takes
    // every touch that misses the answers, so nothing beneath it can be pressed.
    auto& popup = parts.root.AddChild<kv::PanelGroup>(screen.panel);
    popup.SetLayout(place::Fill());
    popup.SetColor(style::kOverlayDim);
    popup.SetRaycastTarget(true);
    popup.SetAlpha(0);
    popup.SetBlocksRaycasts(false);

    auto& card = popup.AddChild<kv::Image>("Card");
    card.SetColor(style::kCard);
    card.SetCornerRadius(style::kPanelRadius);
    style::AddLocalizedLabel(card, "Title", "RATING.TITLE", style::kHeadingSize, true);
    style::AddLocalizedLabel(card, "Message", "RATING.MESSAGE", style::kBodySize).SetColor(style::kSoftText);
    AddAnswer(popup, "NowButton", "RATING.NOW", style::kPrimary, RatingChoice::Now);
    AddAnswer(popup, "LaterButton", "RATING.LATER", style::kSurface, RatingChoice::Later);
    AddAnswer(popup, "NeverButton", "RATING.NEVER", style::kSurfaceFaint, RatingChoice::Never);
    place::Apply(popup, kRatingLayout);

    popup.AddComponent<RatingPopupManager>().cg = &popup;
}
