// The loading overlay: a card over the whole screen with the awaited instruments, a bar and a way back.
#include "app/SampleLoadingOverlay.h"

#include "app/Placement.h"
#include "app/SceneStyle.h"
#include "host/runtime/Button.h"
#include "screens/SampleLoadingGate.h"

namespace {
constexpr kv::Point kMiddle{0.5f, 0.5f};
constexpr float kBarHeight = 14;    // the bar's height, in points; its ends are round
constexpr float kCardWidth = 336;   // the card's width, in points
constexpr float kInnerWidth = 288;  // the width of the card's lines, in points

// Where each element of the overlay sits, below "SampleLoadingPanel", around the canvas's middle.
// The bar fills over its track, at the same rect.
constexpr place::Placement kOverlayLayout[] = {
    {"Shade", place::Fill()},
    {"Card", place::Box(kMiddle, {0, 0}, {kCardWidth, 320})},
    {"Title", place::Box(kMiddle, {0, -116}, {kInnerWidth, 40})},
    // Four lines: every instrument's name, when all sixteen are awaited.
    {"Awaited", place::Box(kMiddle, {0, -50}, {kInnerWidth, 84})},
    {"ProgressTrack", place::Box(kMiddle, {0, 14}, {kInnerWidth, kBarHeight})},
    {"ProgressBar", place::Box(kMiddle, {0, 14}, {kInnerWidth, kBarHeight})},
    {"Percent", place::Box(kMiddle, {0, 44}, {kInnerWidth, 26})},
    {"CancelButton", place::Box(kMiddle, {0, 104}, {200, style::kTouchTarget})},
};
}  // namespace

void BuildSampleLoadingOverlay(SceneParts& parts, const ScreenRecord& screen) {
    // Blocking: no press reaches the screen behind while the samples load.
    auto& overlay = style::AddBlockingPanel(parts.root, screen.panel, false);
    style::AddSurface(overlay, "Shade", style::kOverlayDim, 0);
    style::AddSurface(overlay, "Card", style::kCard, style::kPanelRadius);
    style::AddLocalizedLabel(overlay, "Title", "SAMPLE_LOADING.TITLE", style::kBodySize, true);
    auto& awaited = style::AddLabel(overlay, "Awaited", style::kSmallSize);
    awaited.SetColor(style::kSoftText);
    awaited.SetWrap(true);
    style::AddSurface(overlay, "ProgressTrack", style::kSurface, kBarHeight / 2);
    auto& bar = style::AddSurface(overlay, "ProgressBar", style::kBarFill, kBarHeight / 2);
    bar.SetFillMethod(kv::Image::FillMethod::Horizontal);
    bar.SetFillAmount(0);
    auto& percent = style::AddLabel(overlay, "Percent", style::kSmallSize);
    auto& cancel = style::AddTextButton(overlay, "CancelButton", style::kSurface, "SAMPLE_LOADING.CANCEL");
    cancel.onClick.AddListener([&gate = parts.gate] { gate.Cancel(); });
    place::Apply(overlay, kOverlayLayout);

    SampleLoadingGate& gate = parts.gate;
    gate.panel = &overlay;
    gate.progressBar = &bar;
    gate.awaitedText = &awaited;
    gate.percentText = &percent;
}

void StartThroughGate(kv::Button& button, SampleLoadingGate& gate, GameManager::GameState mode,
                      std::function<void()> start) {
    button.onClick.AddListener(
        [&gate, mode, start = std::move(start)] { gate.Request(SampleLoadingGate::InstrumentsOf(mode), start); });
}
