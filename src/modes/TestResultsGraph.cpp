// The per-note results of the latest test as animated bars, one column per pitch name, and a total line.
#include "modes/TestResultsGraph.h"

#include <cmath>

#include "core/SaturatingCounter.h"
#include "core/Stats.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"
#include "host/runtime/Tween.h"

using GameState = GameManager::GameState;

// Redraws the result bars when the game enters the state held in myState, or when the profile is
// reset and this graph serves the Stats screen. Both events lead to SetTestResults, which looks up
// the counts for each column by the column's own label text and starts a routine for its bar. The
// routine passes its changing value to ShowBar, which keeps fill, colour and percentage in step.
// The counts summed on the way go into the total line, and ShowTest then describes the test.
TestResultsGraph::TestResultsGraph() {
    Listen(GameEvents::gameStateChanged, &TestResultsGraph::OnGameStateChanged);
    Listen(GameEvents::playerProfileReset, &TestResultsGraph::OnPlayerProfileReset);
}

void TestResultsGraph::OnGameStateChanged(const GameEvents::GameStateChangedArgs& args) {
    if (args.newState == myState) SetTestResults();
}

void TestResultsGraph::OnPlayerProfileReset() {
    // Tests the screen this graph is set up for, not the one now open, so a Stats graph is
    // refreshed wherever the reset happens.
    if (myState == GameState::Stats) SetTestResults();
}

void TestResultsGraph::SetTestResults() {
    // Routines of an earlier refresh would otherwise go on writing to the same bars as the new
    // ones.
    StopAllRoutines();
    int totalCorrect = 0;
    int totalOccurrences = 0;
    for (size_t i = 0; i < graph->childCount(); ++i) {
        auto* column = dynamic_cast<kv::Label*>(graph->child(i));
        kv::Element* bar = column ? column->child(0) : nullptr;
        auto* image = bar ? dynamic_cast<kv::Image*>(bar->child(0)) : nullptr;
        auto* text = bar ? dynamic_cast<kv::Label*>(bar->child(1)) : nullptr;
        if (!image || !text) continue;
        // An earlier refresh may have hidden this column for having no occurrences.
        column->SetActive(true);
        const Stats::NoteStats stats = Stats::recentTestNoteStats[column->text()];
        totalCorrect = SaturatingSum(totalCorrect, stats.correctIdentifications);
        totalOccurrences = SaturatingSum(totalOccurrences, stats.totalOccurences);
        if (stats.totalOccurences == 0) {
            text->SetText("");
            image->SetFillAmount(0);
            column->SetActive(false);
            continue;
        }
        float share = static_cast<float>(stats.correctIdentifications) / static_cast<float>(stats.totalOccurences);
        if (std::isnan(share)) share = 0;
        // A bar already at its share would show no movement, so it grows from 0 again. With 3 of 4
        // correct the share is 0.75: a bar standing at 0.75 restarts, while one at 0.5 moves on
        // from there.
        if (image->fillAmount() == share) image->SetFillAmount(0);
        StartRoutine(ChangePercentageOverTime(text, image, image->fillAmount(), share, barChangeTime));
    }
    // A test left before its end shows what was answered, never as a total.
    totalAccuracyText->SetText(kv::Localization::Get(
        Stats::RecentTestLeft() ? "STATS.TEST_RESULTS.PARTIAL_ACCURACY" : "STATS.TEST_RESULTS.TOTAL_ACCURACY",
        kv::NumberFormat::Format(Stats::recentTest_percentage, "0.#") + "% (", std::to_string(totalCorrect) + " / ",
        std::to_string(totalOccurrences) + ")"));
    ShowTest();
}

void TestResultsGraph::ShowTest() const {
    if (!testText) return;
    const int level = Stats::recentTest_level;
    if (level <= 0) {
        testText->SetText("");
    } else if (Stats::RecentTestLeft()) {
        // The test was left at the note after the last answered one: 6 answered gives note 7.
        testText->SetText(kv::Localization::Get("STATS.TEST_RESULTS.LEFT", level, Stats::RecentTestAnswered() + 1,
                                                Stats::recentTest_length));
    } else {
        testText->SetText(kv::Localization::Get("STATS.TEST_RESULTS.LEVEL", level));
    }
}

void TestResultsGraph::ShowBar(kv::Label& text, kv::Image& image, float value) const {
    image.SetFillAmount(value);
    image.SetColor(percentageBarGradient.Evaluate(value));
    text.SetText(kv::NumberFormat::Format(NormalizePercentage(value), "0") + "%");
}

kv::Routine TestResultsGraph::ChangePercentageOverTime(kv::Label* percentageBarText, kv::Image* percentageBarImage,
                                                       float fromValue, float toValue, float timeToChange) {
    return kv::ChangeValueOverTime(fromValue, toValue, timeToChange,
                                   [this, percentageBarText, percentageBarImage](float v) {
                                       ShowBar(*percentageBarText, *percentageBarImage, v);
                                   });
}
