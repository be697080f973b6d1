// Analytics events as JSON lines: {"time": "...Z", "event": name, "parameters": {...}}.
#include "host/sdl/JsonLinesAnalytics.h"

#include <chrono>
#include <fstream>

#include <fmt/chrono.h>
#include <nlohmann/json.hpp>

namespace kv {

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path file) : file_(std::move(file)) {}

void JsonLinesAnalytics::ScreenVisit(const std::string& screenName) {
    CustomEvent("screen_visit", {{"screen_name", screenName}});
}

void JsonLinesAnalytics::CustomEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    const auto now = std::chrono::system_clock::now();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    const auto time = fmt::format("{:%Y-%m-%dT%H:%M:%S}.{:03}Z", fmt::gmtime(std::chrono::system_clock::to_time_t(now)), ms);
    nlohmann::json line{{"time", time}, {"event", name}, {"parameters", parameters}};
    // A lost event is no reason to disturb the player: failures to write are ignored.
    std::ofstream out(file_, std::ios::app);
    out << line.dump() << '\n';
}

}  // namespace kv
