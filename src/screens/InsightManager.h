// The insight overlay of the statistics screen: the confusion grid and each pitch's accuracy and answer time over a chosen span.
#pragma once

#include <array>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/Button.h"
#include "host/Image.h"
#include "host/Label.h"
#include "host/PanelGroup.h"
#include "screens/AnswerInsight.h"

class InsightManager : public ListeningComponent {
public:
    static constexpr int kPitches = AnswerInsight::kPitches;
    static constexpr int kSpans = 4;
    template <class T>
    using PerPitch = std::array<T*, kPitches>;

    // Set in the scene: the overlay, each cell of the grid [asked][answered] with its count, each
    // pitch's two bars with their figures, the span buttons in the order of AnswerInsight::Span.
    kv::PanelGroup* panel = nullptr;
    std::array<PerPitch<kv::Image>, kPitches> cells{};
    std::array<PerPitch<kv::Label>, kPitches> counts{};
    PerPitch<kv::Image> accuracyBars{};
    PerPitch<kv::Label> accuracyTexts{};
    PerPitch<kv::Image> timeBars{};
    PerPitch<kv::Label> timeTexts{};
    std::array<kv::Button*, kSpans> spanButtons{};

    InsightManager();

    // Shows the overlay with the span last chosen (this session at first).
    void Open();
    void Close();
    void ShowSpan(AnswerInsight::Span span);
    AnswerInsight::Span span() const { return span_; }

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void ShowGrid(const AnswerInsight& insight);
    void ShowPitches(const AnswerInsight& insight);

    AnswerInsight::Span span_ = AnswerInsight::Span::Session;
};
