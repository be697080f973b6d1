// The chart of the pitch checks over time.
#include "screens/CheckChart.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "host/Platform.h"
#include "host/runtime/Image.h"
#include "host/runtime/Label.h"
#include "host/text/Localization.h"

// Draws the finished pitch checks as bars whenever the insight button is pressed. Refresh reads
// the history and has CheckRun group it; Show then drops unfinished runs from the bars but still
// counts them in the summary.
CheckChart::CheckChart() { Listen(GameEvents::insightButtonPressed, &CheckChart::Refresh); }

void CheckChart::Refresh() { Show(CheckRun::All(kv::Platform::History().Read(0, false), trialsPerCheck)); }

void CheckChart::Show(const std::vector<CheckRun>& runs) {
    std::vector<CheckRun> finished;
    std::ranges::copy_if(runs, std::back_inserter(finished), [](const CheckRun& run) { return run.complete; });
    const auto left = static_cast<int>(runs.size() - finished.size());
    const size_t shown = std::min(finished.size(), bars.size());
    // Skips the oldest checks when there are more than bars: 12 finished and 10 bars give 2, so
    // the first bar shows the third check.
    const size_t from = finished.size() - shown;
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i]->SetFillAmount(i < shown ? static_cast<float>(finished[from + i].Share()) : 0.0f);
        bars[i]->SetActive(i < shown);
    }
    if (summary) summary->SetText(kv::Localization::Get("INSIGHT.CHECKS", static_cast<int>(finished.size()), left));
}
