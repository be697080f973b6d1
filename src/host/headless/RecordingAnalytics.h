// Headless analytics client: records every event sent, with the clock time.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "host/AnalyticsClient.h"

namespace kv {

class RecordingAnalytics : public AnalyticsClient {
public:
    struct Event {
        double time = 0;
        std::string name;  // "screen_visit" for the standard screen-visit event
        AnalyticsParameters parameters;
    };

    // Recorded as the event "screen_visit" with the parameter "screen_name".
    void ScreenVisit(const std::string& screenName) override;
    void CustomEvent(const std::string& name, const AnalyticsParameters& parameters) override;

    const std::vector<Event>& events() const { return events_; }
    void Clear() { events_.clear(); }
    // One event a line: the time with three decimals, the name, then key=value pairs in key order; a
    // text value is quoted ("Menu"), a number is not (87.5).
    void Write(std::ostream& out) const;

private:
    std::vector<Event> events_;
};

}  // namespace kv
