// Headless analytics client that keeps a log of the events sent.
#include "host/headless/RecordingAnalytics.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "host/runtime/Clock.h"
#include "host/text/NumberFormat.h"

namespace kv {

namespace {
// Text as a JSON string, so that its type shows and no space or line break in it splits the line.
std::string ValueText(const AnalyticsValue& value) {
    if (const auto* number = std::get_if<float>(&value)) return NumberFormat::Shortest(*number);
    return nlohmann::json(std::get<std::string>(value)).dump();
}
}  // namespace

void RecordingAnalytics::ScreenVisit(const std::string& screenName) {
    CustomEvent("screen_visit", {{"screen_name", screenName}});
}

void RecordingAnalytics::CustomEvent(const std::string& name, const AnalyticsParameters& parameters) {
    events_.push_back({Clock::time(), name, parameters});
}

void RecordingAnalytics::Write(std::ostream& out) const {
    for (const auto& event : events_) {
        out << fmt::format("{:.3f} {}", event.time, event.name);
        for (const auto& [key, value] : event.parameters) out << ' ' << key << '=' << ValueText(value);
        out << '\n';
    }
}

}  // namespace kv
