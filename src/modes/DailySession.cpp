// One daily training session's figures, for the summary at its end.
#include "modes/DailySession.h"

#include <algorithm>
#include <cmath>

#include "host/text/Localization.h"
#include "host/text/NumberFormat.h"

// Gathers the answers of one session and words its summary. The window is noted at the start, Add
// collects times and joined pitches, and Summary compares these with the path as it stands at the
// end.
DailySession::DailySession(const GuidedPath& path) : startWindowMs_(path.windowMs) {}

void DailySession::Add(const GuidedPath::Outcome& outcome, int responseMs) {
    times_.push_back(responseMs);
    if (outcome.rightInWindow) ++rightInWindow_;
    // A negative value means that no pitch joined with this answer.
    if (outcome.joined >= 0) joined_.push_back(outcome.joined);
}

int DailySession::medianMs() const {
    if (times_.empty()) return 0;
    std::vector<int> sorted = times_;
    std::ranges::sort(sorted);
    // With an even count this takes the upper of the two middle times: 900, 1200, 1500, 2000 gives
    // 1500.
    return sorted[sorted.size() / 2];
}

std::string DailySession::Summary(const GuidedPath& path) const {
    using kv::Localization;
    // 7 of 9 answers give 77.8, shown as 78.
    const int share = answers() > 0 ? static_cast<int>(std::lround(100.0 * rightInWindow_ / answers())) : 0;
    std::string text = Localization::Get("DAILY.SUMMARY", answers(), share, Seconds(medianMs()), SetNames(path));
    std::vector<std::string> changes;
    for (const int pitch : joined_)
        changes.push_back(Localization::Get("DAILY.SUMMARY.JOINED", GuidedPath::NameOf(pitch)));
    // Only start and end are compared, so a window that moved and came back counts as unchanged.
    if (path.windowMs != startWindowMs_)
        changes.push_back(Localization::Get("DAILY.SUMMARY.WINDOW", Seconds(startWindowMs_), Seconds(path.windowMs)));
    if (changes.empty()) changes.push_back(Localization::Get("DAILY.SUMMARY.NO_CHANGE"));
    for (const std::string& change : changes) text += "\n" + change;
    return text;
}

std::string DailySession::SetNames(const GuidedPath& path) {
    std::string names;
    for (const int pitch : path.set) names += (names.empty() ? "" : "  ") + GuidedPath::NameOf(pitch);
    return names;
}

std::string DailySession::Seconds(int ms) { return kv::NumberFormat::Format(ms / 1000.0, "0.0"); }
