// The insight overlay of the statistics screen, on two pages: the confusion grid and each pitch's
// accuracy and answer time over a chosen span, and the trend of the last 30 days.
#pragma once

#include <array>
#include <vector>

#include "core/GameEvents.h"
#include "core/ListeningComponent.h"
#include "host/runtime/Button.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/runtime/PanelGroup.h"
#include "screens/AnswerInsight.h"
#include "screens/TrendView.h"

class InsightManager : public ListeningComponent {
public:
    static constexpr int kPitches = AnswerInsight::kPitches;
    static constexpr int kSpans = 4;
    enum class Page { Notes, Trend };
    static constexpr int kPages = 2;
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
    // The span's share named right and its mean error size, beside each other.
    kv::Label* spanFigures = nullptr;
    // The page buttons in the order of Page; the elements of the notes page; the trend page.
    std::array<kv::Button*, kPages> pageButtons{};
    std::vector<kv::Element*> notesPage;
    kv::Element* trendPage = nullptr;
    TrendView trend;

    InsightManager();

    // Shows the overlay on the page and span last chosen (the notes of this session at first).
    void Open();
    void Close();
    void ShowSpan(AnswerInsight::Span span);
    AnswerInsight::Span span() const { return span_; }
    void ShowPage(Page page);
    Page page() const { return page_; }

private:
    void OnGameStateChanged(const GameEvents::GameStateChangedArgs& args);
    void ShowGrid(const AnswerInsight& insight);
    void ShowPitches(const AnswerInsight& insight);
    void ShowSpanFigures(const AnswerInsight& insight);

    AnswerInsight::Span span_ = AnswerInsight::Span::Session;
    Page page_ = Page::Notes;
};
