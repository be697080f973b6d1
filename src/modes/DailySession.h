// One daily training session's figures, for the summary at its end.
#pragma once

#include <string>
#include <vector>

#include "core/GuidedPath.h"

class DailySession {
public:
    DailySession() = default;
    // A session that starts on `path` as it stands.
    explicit DailySession(const GuidedPath& path);

    // One answer, as the path judged it.
    void Add(const GuidedPath::Outcome& outcome, int responseMs);

    int answers() const { return static_cast<int>(times_.size()); }
    int rightInWindow() const { return rightInWindow_; }
    // The median answer time in milliseconds; 0 before any answer.
    int medianMs() const;
    const std::vector<int>& joined() const { return joined_; }

    // The summary: answers, the share right within the window, the median time, the set, and what
    // changed over the session (pitches that joined, the window) on `path` as it ends.
    std::string Summary(const GuidedPath& path) const;

    // The set's pitch names in the order they joined, spaced.
    static std::string SetNames(const GuidedPath& path);
    // Milliseconds as seconds with one decimal ("2.4").
    static std::string Seconds(int ms);

private:
    int startWindowMs_ = GuidedPath::kStartWindowMs;
    int rightInWindow_ = 0;
    std::vector<int> times_;
    std::vector<int> joined_;
};
