// The insight overlay of the statistics screen.
#include "screens/InsightManager.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "host/Platform.h"

namespace {
using Span = AnswerInsight::Span;

// A cell's colour: right answers (the diagonal) green, confusions orange, opaque as their share of the
// row. Its white count keeps 4.5:1 against the fullest cell over the overlay's deep blue card.
constexpr kv::Color kRight = kv::Color::FromBytes(70, 200, 110);
constexpr kv::Color kConfused = kv::Color::FromBytes(255, 150, 40);
constexpr float kEmptyAlpha = 0.06f;     // a cell without answers, barely there
constexpr float kFullAlpha = 0.55f;      // a cell that holds every answer of its row
constexpr float kZeroCountAlpha = 0.6f;  // a count of nought, quieter than the others yet readable
constexpr kv::Color kChosen = kv::Color::FromBytes(255, 150, 40);    // the span or page shown
constexpr kv::Color kChosenText = kv::Color::FromBytes(20, 24, 56);  // its label, deep navy on the orange
constexpr kv::Color kOther{1, 1, 1, 0.16f};                          // the other spans or pages
constexpr kv::Color kOtherText{1, 1, 1, 1};                          // their labels, white

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

kv::Color Shade(kv::Color color, float share) {
    color.a = share > 0 ? kEmptyAlpha + (kFullAlpha - kEmptyAlpha) * share : kEmptyAlpha;
    return color;
}

// A span or page button's face and its label, chosen or not.
void ShowChosen(kv::Button& button, bool chosen) {
    button.SetColor(chosen ? kChosen : kOther);
    if (auto* label = dynamic_cast<kv::Label*>(button.Find("Label")))
        label->SetColor(chosen ? kChosenText : kOtherText);
}
}  // namespace

InsightManager::InsightManager() {
    Listen(GameEvents::insightButtonPressed, &InsightManager::Open);
    Listen(GameEvents::gameStateChanged, &InsightManager::OnGameStateChanged);
}

void InsightManager::Open() {
    panel->SetAlpha(1);
    panel->SetBlocksRaycasts(true);
    ShowPage(page_);
}

void InsightManager::Close() {
    panel->SetAlpha(0);
    panel->SetBlocksRaycasts(false);
}

void InsightManager::OnGameStateChanged(const GameEvents::GameStateChangedArgs& /*args*/) {
    if (panel->alpha() > 0) Close();
}

void InsightManager::ShowPage(Page page) {
    page_ = page;
    const bool notes = page == Page::Notes;
    for (int i = 0; i < kPages; ++i) ShowChosen(*pageButtons[i], i == static_cast<int>(page));
    for (auto* element : notesPage) element->SetActive(notes);
    trendPage->SetActive(!notes);
    if (notes) {
        ShowSpan(span_);
        return;
    }
    trend.Show(DailyTrend::Of(kv::Platform::History(), NowMs()));
}

void InsightManager::ShowSpan(Span span) {
    span_ = span;
    for (int i = 0; i < kSpans; ++i) ShowChosen(*spanButtons[i], i == static_cast<int>(span));
    const AnswerInsight insight =
        AnswerInsight::Of(kv::Platform::History().Summarize(AnswerInsight::SpanQuery(span, NowMs())));
    ShowGrid(insight);
    ShowPitches(insight);
    ShowSpanFigures(insight);
}

void InsightManager::ShowGrid(const AnswerInsight& insight) {
    for (int asked = 0; asked < kPitches; ++asked) {
        for (int answered = 0; answered < kPitches; ++answered) {
            const float share = insight.Share(asked, answered);
            cells[asked][answered]->SetColor(Shade(asked == answered ? kRight : kConfused, share));
            counts[asked][answered]->SetText(AnswerInsight::CountText(insight.confusion[asked][answered]));
            counts[asked][answered]->SetColor(
                {1, 1, 1, insight.confusion[asked][answered] > 0 ? 1.0f : kZeroCountAlpha});
        }
    }
}

void InsightManager::ShowPitches(const AnswerInsight& insight) {
    const float slowest = *std::max_element(insight.medianSeconds.begin(), insight.medianSeconds.end());
    for (int i = 0; i < kPitches; ++i) {
        const int asked = insight.askedCount[i];
        const float accuracy = asked > 0 ? static_cast<float>(insight.rightCount[i]) / static_cast<float>(asked) : 0;
        accuracyBars[i]->SetFillAmount(accuracy);
        accuracyTexts[i]->SetText(asked > 0 ? kv::NumberFormat::Format(accuracy * 100, "0") + "%" : "-");
        const float seconds = insight.medianSeconds[i];
        timeBars[i]->SetFillAmount(slowest > 0 ? seconds / slowest : 0);
        timeTexts[i]->SetText(asked > 0 ? kv::NumberFormat::Format(seconds, "0.0") + " s" : "-");
    }
}

void InsightManager::ShowSpanFigures(const AnswerInsight& insight) {
    if (insight.answers == 0) {
        spanFigures->SetText(kv::Localization::Get("INSIGHT.SPAN_EMPTY"));
        return;
    }
    spanFigures->SetText(kv::Localization::Get("INSIGHT.SPAN_FIGURES",
                                               kv::NumberFormat::Format(insight.accuracy * 100, "0"),
                                               kv::NumberFormat::Format(insight.meanError, "0.0")));
}
