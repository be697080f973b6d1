// Headless analytics client that keeps a log of the events sent.
#include "host/headless/RecordingAnalytics.h"

#include <fmt/format.h>

#include "host/Clock.h"

namespace kv {

void RecordingAnalytics::ScreenVisit(const std::string& screenName) {
    CustomEvent("screen_visit", {{"screen_name", screenName}});
}

void RecordingAnalytics::CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    events_.push_back({Clock::time(), name, parameters});
}

void RecordingAnalytics::Write(std::ostream& out) const {
    for (const auto& event : events_) {
        out << fmt::format("{:.3f} {}", event.time, event.name);
        for (const auto& [key, value] : event.parameters) out << ' ' << key << '=' << value;
        out << '\n';
    }
}

}  // namespace kv
